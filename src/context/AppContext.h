// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every command of the program works with: the platform services, the program state, the
// open file (the document), the transport, the main window's view and the program's dialogs, and
// the small state the commands share between them. One instance, owned by the main window, for the whole run.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "context/MainView.h"
#include "context/ProgramState.h"
#include "context/Services.h"
#include "context/UnattendedDialogs.h"
#include "document/Document.h"
#include "platform/Dialogs.h"

class ProgramDialogs;
class Transport;
struct ListenedLostTake;

// The record of the status cycle (changed only by the status step).
struct StatusCycleState {
  uint8_t CycleStep = 0;
  int32_t PositionSeconds = 0;
  int32_t SliderMaximum = 0;
  // The disk's free space as last asked of the system, at which frame of the recording (-1: not
  // asked in this recording); between two questions it falls by what the recording wrote.
  int64_t FreeBytesAsked = 0;
  int64_t FreeAskedAtFrame = -1;
};

// The shared file dialog's settings; between uses it keeps its title, folder and last name.
struct FileDialogState {
  QString Filter;
  QString DefaultExt;
  QString InitDir;
  QString DialogTitle;
  QString FileName;
  bool CancelError = false;

  // What the dialog shows next: its title, filter, default extension, folder and last name.
  FileDialogSpec Spec() const {
    FileDialogSpec spec;
    spec.title = DialogTitle;
    spec.filter = Filter;
    spec.defaultExt = DefaultExt;
    spec.initialDir = InitDir;
    spec.fileName = FileName;
    return spec;
  }
};

struct AppContext {
  AppContext(Services& services, ProgramState& state, Transport& transport, MainView& view,
             ProgramDialogs& programDialogs, QStringList arguments);

  // Message box with the application title unless another is given.
  MsgResult message(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                    MsgResult defaultButton = MsgResult::Ok, const QString& title = QString());
  // Lets pending window events run; what starts another command meanwhile is refused.
  void letEventsRun();

  // The boxes of the run: shown, or on standard error while the run is unattended.
  UnattendedDialogs unattendedDialogs;
  // The services given, with unattendedDialogs for their dialogs.
  Services services;
  ProgramState& state;
  Document document;  // the open file: its path, marks and unsaved recording
  Transport& transport;
  MainView& view;
  ProgramDialogs& programDialogs;
  const QStringList arguments;  // command-line words, without the program's own path
  int runningCommands = 0;      // above 0 while a command runs (RunningCommand.h)
  StatusCycleState statusCycle;
  FileDialogState fileDialog;
  bool endingAtOnce = false;  // set by clearing the settings: the window closes without any clean-up
  std::shared_ptr<ListenedLostTake> listenedLostTake;  // a lost recording opened to listen to (LostTakeRecovery.h)
  QString meterInput;  // what the level meter was last told it listens to (recording/RecordStartOptions)
};
