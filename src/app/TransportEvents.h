// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transport's notifications and the slider's seek, driving the position, slider and
// free-space displays of the main view. All run on the user-interface thread.
//
// Which notification runs what:
// - status notification (every UpdateInterval ms while a run plays or records): StatusStep
// - a play or recording has ended: OnCommandDone, with how it ended
// - Record button, before it records: OnRecordButton; Play button, before it plays:
//   ResumeStatusUpdates
// - Pause button, after it: status notifications on while the transport still plays or records
//   (a second Pause resumes), off while paused
// - Prev, Next, Back and Step buttons, after the jump: StepAndFollowPosition
// - Record button, when the recording could not start: EnableSliderAndRefresh
// - the slider's mouse press (the window tells it): status notifications off; release: SliderSeek;
//   its keys and wheel: SliderSeek
// - the transport pauses a run: the status bar says so until the run goes on or ends
#include <QtGlobal>
#include <optional>

#include "engine/DeviceError.h"

class QObject;
class QString;
struct AppContext;

// Connects the transport's notifications for as long as receiver (the window) lives.
void ConnectTransportEvents(AppContext& c, QObject& receiver);
// Undoes ConnectTransportEvents; the window calls it before its members go, so that nothing runs
// on a window half destroyed.
void DisconnectTransportEvents(AppContext& c, QObject& receiver);

// Whether the user may seek now: the transport's state allows it (a file open, no recording under
// way) and no other command holds the file (a cut, a command letting events run).
bool SeekAllowed(const AppContext& c);
// The user presses or releases the mouse on the slider; ignored where no seek is allowed (the
// slider is then disabled too), and the status step must not move the slider under the pointer.
void onSliderPressed(AppContext& c);
void onSliderReleased(AppContext& c);
// The slider was moved by its keys or the mouse wheel: it seeks there at once, as a release does.
void onSliderStepped(AppContext& c);

// One step of the status cycle: position label, slider value, slider range 30 s ahead (while
// recording), free space and recordable time (while recording).
void StatusStep(AppContext& c);
// A play or recording has ended, with None or the device's error: a step, the slider back with a
// refreshed display once a recording is over, the error told (a box, and the status bar says the
// run stopped early), then the end of a command-line run.
void OnCommandDone(AppContext& c, DeviceError result);
// A recording is about to start: displays on, the record timer as the end, unsaved, no seeking.
void OnRecordButton(AppContext& c);
// Where the record timer (set in milliseconds) stops a recording: the frame of the open file
// nearest that time; none while the timer is off.
std::optional<qint64> RecordTimerEnd(const AppContext& c);
void ResumeStatusUpdates(AppContext& c);
void SuspendStatusUpdates(AppContext& c);
void EnableSliderAndRefresh(AppContext& c);
// A step, then the slider and the position label at the position the transport jumped to.
void StepAndFollowPosition(AppContext& c);
// Release of the mouse over the slider: seek there, and play on if it was playing; the slider and
// the position label then show where the transport went.
void SliderSeek(AppContext& c);
// A seek to a frame that the user shows elsewhere than on the slider (the overview strip), by
// the slider's rules: refused (false) where no seek is allowed (SeekAllowed;
// a beep tells of another command running); otherwise as the slider's release, and the position
// label and the slider follow.
bool SeekToPosition(AppContext& c, qint64 frame);
