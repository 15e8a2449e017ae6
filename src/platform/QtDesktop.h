// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real desktop on Qt: the PATH, detached processes, the desktop's document handlers, the
// clipboard and the bell.
#include "platform/Desktop.h"

class QtDesktop final : public Desktop {
 public:
  QString FindProgram(const QString& name) override;
  bool StartProgram(const QString& program, const QStringList& args) override;
  bool OpenDocument(const QString& path) override;
  void SetClipboardText(const QString& text) override;
  QString ClipboardText() override;
  void Beep() override;
};
