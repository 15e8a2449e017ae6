// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptedDialogs.h"

// Answers dialogs from three first-in, first-out queues filled beforehand: message box answers,
// file choices shared by open and save dialogs, and handlers for modal dialogs. A request takes
// the front entry of its queue. On an empty queue it reports through onUnexpected and returns a
// fallback, so the caller still gets an answer.
void ScriptedDialogs::unexpected(const QString& what) {
  if (onUnexpected) onUnexpected(what);
}

MsgResult ScriptedDialogs::message(const MessageBoxSpec& box) {
  MsgResult result = box.defaultButton;
  if (answers_.empty()) {
    unexpected(QStringLiteral("unexpected message box: [%1] %2").arg(box.title, box.text));
  } else {
    result = answers_.front();
    answers_.pop_front();
  }
  // Unexpected boxes are recorded too, with their default button as the answer.
  shown_.append({box, result});
  return result;
}

FileDialogResult ScriptedDialogs::openFile(const FileDialogSpec& spec) {
  fileSpecs_.append(spec);
  if (files_.empty()) {
    unexpected(QStringLiteral("unexpected file dialog: %1").arg(spec.title));
    return {};
  }
  FileDialogResult r = files_.front();
  files_.pop_front();
  return r;
}

FileDialogResult ScriptedDialogs::saveFile(const FileDialogSpec& spec) { return openFile(spec); }

int ScriptedDialogs::runModal(QDialog& dialog) {
  if (modals_.empty()) {
    // The dialog is only passed on here: its title is the script's to read.
    unexpected(QStringLiteral("unexpected modal dialog"));
    return 0;  // QDialog::Rejected
  }
  // Taken off the queue before it runs, so a handler that opens another modal dialog gets the next
  // script, not itself.
  ModalScript script = std::move(modals_.front());
  modals_.pop_front();
  return script(dialog);
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const Shown& s : shown_) out << s.box.text;
  return out;
}
