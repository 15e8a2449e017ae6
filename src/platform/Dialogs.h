// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes and file dialogs. Every box the program shows goes through this service, so that
// window tests can answer them from a script and check exactly what the user would have seen.
#include <QString>

enum class MsgIcon { None, Information, Warning, Question, Error };
// SaveDiscardCancel: the question before something unsaved is lost; Esc and the title bar cancel.
enum class MsgButtons { Ok, OkCancel, YesNo, SaveDiscardCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Save, Discard };

struct MessageBoxSpec {
  QString title;
  QString text;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  // The button that Enter presses; defaults to the first button of the set.
  MsgResult defaultButton = MsgResult::Ok;
};

struct FileDialogSpec {
  QString title;
  QString filter;      // "description|pattern" as the program stores it
  QString defaultExt;  // ".WAV": added when the typed name has no extension
  QString initialDir;
  QString fileName;    // name proposed in the dialog
  bool confirmOverwrite = false;  // save dialogs: the dialog asks before replacing a file
  bool folderMustExist = true;
};

struct FileDialogResult {
  bool cancelled = true;  // the user cancelled (the toolkit's cancel error)
  // Absolute path of the choice when not cancelled. A name that the file system holds as bytes
  // that are no UTF-8 comes back as FileNameFromBytes gives it (LocalFileNames.h).
  QString fileName;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MsgResult message(const MessageBoxSpec& box) = 0;
  virtual FileDialogResult openFile(const FileDialogSpec& spec) = 0;
  virtual FileDialogResult saveFile(const FileDialogSpec& spec) = 0;
};
