// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop around the program: starting programs, opening documents, the clipboard, the bell.
#include <QString>
#include <QStringList>

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Full path of a program found on the PATH, or empty.
  virtual QString FindProgram(const QString& name) = 0;
  // Starts a program with an argument list (no shell); false when it could not be started.
  virtual bool StartProgram(const QString& program, const QStringList& args) = 0;
  // Opens a document in the desktop's program for it; false when none could be started.
  virtual bool OpenDocument(const QString& path) = 0;
  virtual void SetClipboardText(const QString& text) = 0;
  virtual QString ClipboardText() = 0;
  virtual void Beep() = 0;
};
