#pragma once
// The transport's notifications and the slider's seek, driving the position, slider and
// free-space displays of the main window. All run on the user-interface thread.
//
// Which notification runs what:
// - status notification (every UpdateInterval ms): StatusStep
// - a play or recording has ended: OnCommandDone, with how it ended
// - Record button, before it records: OnRecordButton; Play button, before it plays:
//   ResumeStatusUpdates
// - Pause button, after it: status notifications on while the transport still plays or records
//   (a second Pause resumes), off while paused
// - Prev, Next, Back and Step buttons, after the jump: StepAndFollowPosition
// - Record button, when the recording could not start: EnableSliderAndRefresh
// - Slider1 mouse press: status notifications off; release: SliderSeek
class frmMain;

void ConnectTransportEvents(frmMain& f);
// Undoes ConnectTransportEvents; the window calls it before its members go, so that nothing runs
// on a window half destroyed.
void DisconnectTransportEvents(frmMain& f);

// One step of the status cycle: position label, slider value, slider range 30 s ahead (while
// recording), free space and recordable time (while recording).
void StatusStep(frmMain& f);
// A play or recording has ended, with 0 or the device's error: a step, the slider back with a
// refreshed display once a recording is over, the error told (a box, and the status bar says the
// run stopped early), then the end of a command-line run.
void OnCommandDone(frmMain& f, int result);
// A recording is about to start: displays on, the record timer as the end, unsaved, no seeking.
void OnRecordButton(frmMain& f);
// A recording is set up or runs: the slider is off until it has ended.
void SetRecordingUnderWay(frmMain& f, bool underWay);
void ResumeStatusUpdates(frmMain& f);
void SuspendStatusUpdates(frmMain& f);
void EnableSliderAndRefresh(frmMain& f);
// A step, then the slider and the position label at the position the transport jumped to.
void StepAndFollowPosition(frmMain& f);
// Release of the mouse over the slider: seek there, and play on if it was playing.
void SliderSeek(frmMain& f);
