// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real dialog service on Qt's message boxes and file dialogs, owned by the parent window.
#include "platform/Dialogs.h"
#include "platform/ModalDialogs.h"

class QtDialogs final : public Dialogs, public ModalDialogs {
 public:
  MsgResult message(const MessageBoxSpec& box) override;
  FileDialogResult openFile(const FileDialogSpec& spec) override;
  FileDialogResult saveFile(const FileDialogSpec& spec) override;
  int runModal(QDialog& dialog) override;
};
