// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Dialogs service for tests: every box is recorded; answers come from a script queued in advance.
// A box or dialog the script did not expect is reported through onUnexpected (tests make that a
// failure) and answered with the box's default button or a cancel.
#include <QList>
#include <QString>
#include <deque>
#include <functional>

#include "platform/Dialogs.h"
#include "platform/ModalDialogs.h"

class ScriptedDialogs final : public Dialogs, public ModalDialogs {
 public:
  struct Shown {
    MessageBoxSpec box;
    MsgResult answer;
  };
  using ModalScript = std::function<int(QDialog&)>;

  // Queue answers; each box takes the next one.
  void answer(MsgResult result) { answers_.push_back(result); }
  void chooseFile(const QString& path) { files_.push_back({false, path}); }
  void cancelFileDialog() { files_.push_back({true, {}}); }
  // Queue a handler for the next modal dialog: it may fill fields and returns the exec() result.
  void handleModal(ModalScript script) { modals_.push_back(std::move(script)); }

  MsgResult message(const MessageBoxSpec& box) override;
  FileDialogResult openFile(const FileDialogSpec& spec) override;
  FileDialogResult saveFile(const FileDialogSpec& spec) override;
  int runModal(QDialog& dialog) override;

  const QList<Shown>& shown() const { return shown_; }
  const QList<FileDialogSpec>& fileDialogs() const { return fileSpecs_; }
  QStringList texts() const;
  void clear() { shown_.clear(); fileSpecs_.clear(); }
  bool scriptEmpty() const { return answers_.empty() && files_.empty() && modals_.empty(); }

  std::function<void(const QString&)> onUnexpected;

 private:
  void unexpected(const QString& what);
  std::deque<MsgResult> answers_;
  std::deque<FileDialogResult> files_;
  std::deque<ModalScript> modals_;
  QList<Shown> shown_;
  QList<FileDialogSpec> fileSpecs_;
};
