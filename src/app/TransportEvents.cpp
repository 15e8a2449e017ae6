// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TransportEvents.h"

#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <memory>

#include "context/AppContext.h"
#include "recording/RecordStartOptions.h"
#include "app/CommandLine.h"
#include "context/ErrorTexts.h"
#include "context/Numbers.h"
#include "context/Refresh.h"
#include "context/RunningCommand.h"
#include "context/SystemHelpers.h"
#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"
#include "recording/Dropouts.h"
#include "files/ChangedFile.h"
#include "transport/Transport.h"

namespace {

// Built before any translation is installed: translated where they are shown.
const char* const kRecordingStoppedEarly = QT_TRANSLATE_NOOP("TransportEvents", "録音は途中で停止しました。");
const char* const kPlayStoppedEarly = QT_TRANSLATE_NOOP("TransportEvents", "再生は途中で停止しました。");

const char* const kRecordingHadDropouts = QT_TRANSLATE_NOOP("TransportEvents", "録音中に音切れがありました: %1");
const char* const kPaused = QT_TRANSLATE_NOOP("TransportEvents", "一時停止中");
const char* const kWaiting = QT_TRANSLATE_NOOP("TransportEvents", "待機中");

QString Text(const char* text) { return QCoreApplication::translate("TransportEvents", text); }

// The position label: the frame's time to the millisecond (the slider keeps whole seconds).
QString PositionText(const Transport& transport, qint64 frame) {
  const qint64 ms = NearestMilliseconds(frame, transport.sampleRate());
  return QCoreApplication::translate("TransportEvents", "位置=%1").arg(SecondsToTheMillisecond(ms));
}

// A frame in whole seconds as the displays show it: tenths cut, then rounded, a half to even.
int32_t DisplaySeconds(const Transport& transport, qint64 frame) {
  return static_cast<int32_t>(RoundHalfEven(static_cast<double>(WholeTenths(frame, transport.sampleRate())) / 10.0));
}

// Seeks to frame and plays on from there if it was playing; the displays run again (unless
// switched off).
void SeekAndPlayOn(AppContext& c, qint64 frame) {
  Transport& transport = c.transport;
  const bool wasPlaying = transport.state() == Transport::State::Playing;
  transport.seek(frame);
  if (wasPlaying) transport.play();
  if (c.state.Interval > 0) transport.setUpdateInterval(c.state.Interval);
}

// Puts the slider at a position, raising its range when the position lies beyond it.
void SetSliderValue(MainView& view, int32_t seconds) {
  if (seconds > view.sliderMaximum()) view.setSliderMaximum(seconds);
  view.setSliderValue(seconds);
}

// The slider and the position label where the transport is now. Stopped, no status step shows a
// move, and a seek past the end of the file (the slider's last second) lands at the end.
void FollowPosition(AppContext& c) {
  const qint64 frame = c.transport.positionFrames();
  SetSliderValue(c.view, DisplaySeconds(c.transport, frame));
  c.view.setText(MainView::Text::Position, PositionText(c.transport, frame));
}

// How many seconds of recording pass between two questions of the disk's free space.
constexpr int kFreeSpaceAskSeconds = 5;

// The free space while recording: asked of the system every few seconds of the recording (the
// question costs a system call), and meanwhile less what the recording has written since.
FixedPoint RecordingFreeBytes(AppContext& c, qint64 frame) {
  StatusCycleState& cycle = c.statusCycle;
  const ProgramState& s = c.state;
  const qint64 since = frame - cycle.FreeAskedAtFrame;
  const qint64 rate = std::max(c.transport.sampleRate(), 1);
  if (cycle.FreeAskedAtFrame < 0 || since < 0 || since >= kFreeSpaceAskSeconds * rate) {
    cycle.FreeBytesAsked = GetFreeBytes(c.services.system, s.TempDrive);
    cycle.FreeAskedAtFrame = frame;
    return cycle.FreeBytesAsked;
  }
  const int frameBytes = c.transport.device().frameBytes();
  const double written = static_cast<double>(since) * (frameBytes > 0 ? frameBytes : s.Channels * s.BitsPerSample / 8.0);
  return std::max<FixedPoint>(cycle.FreeBytesAsked - ToFixed(written), 0);
}

}  // namespace

void ConnectTransportEvents(AppContext& c, QObject& receiver) {
  Transport* transport = &c.transport;
  QObject::connect(transport, &Transport::statusUpdate, &receiver, [&c] { StatusStep(c); });
  QObject::connect(transport, &Transport::done, &receiver, [&c](DeviceError result) { OnCommandDone(c, result); });
  // What a press found before it acted: the unsaved mark, put back when a recording could not start, and
  // whether it resumed a paused run.
  struct BeforePress {
    bool unsaved = false;
    bool resuming = false;
  };
  auto before = std::make_shared<BeforePress>();
  // A paused run shows in the status bar; what the bar said before comes back when it goes on or
  // ends (an error at its end is told after this).
  struct PauseShown {
    bool shown = false;
    QString before;
  };
  auto pause = std::make_shared<PauseShown>();
  QObject::connect(transport, &Transport::changed, &receiver, [&c, pause] {
    const Transport::State state = c.transport.state();
    const bool paused = state == Transport::State::PlayPaused || state == Transport::State::RecordPaused;
    if (paused == pause->shown) return;
    pause->shown = paused;
    if (paused) {
      pause->before = c.view.panelText(MainView::Panel::Message);
      c.view.setPanelText(MainView::Panel::Message, Text(kPaused));
    } else if (c.view.panelText(MainView::Panel::Message) == Text(kPaused)) {
      c.view.setPanelText(MainView::Panel::Message, pause->before);
    }
  });
  // A level-triggered recording waiting for sound shows so in the status bar, as a pause does; and
  // the meter tells what it listens to as the monitor opens, closes or goes away.
  auto waiting = std::make_shared<PauseShown>();
  QObject::connect(transport, &Transport::changed, &receiver, [&c, waiting] {
    ShowInputMonitor(c);
    const bool now = c.transport.waitingForSound();
    if (now == waiting->shown) return;
    waiting->shown = now;
    if (now) {
      waiting->before = c.view.panelText(MainView::Panel::Message);
      c.view.setPanelText(MainView::Panel::Message, Text(kWaiting));
    } else if (c.view.panelText(MainView::Panel::Message) == Text(kWaiting)) {
      c.view.setPanelText(MainView::Panel::Message, waiting->before);
    }
  });
  QObject::connect(transport, &Transport::commandRequested, &receiver, [&c, before](Transport::Command b, bool&) {
    const Transport::State state = c.transport.state();
    before->resuming = state == Transport::State::PlayPaused || state == Transport::State::RecordPaused;
    if (b == Transport::Command::Record) {
      before->unsaved = c.document.isUnsaved();
      OnRecordButton(c);
    } else if (b == Transport::Command::Play) {
      ResumeStatusUpdates(c);
    }
  });
  QObject::connect(transport, &Transport::commandCompleted, &receiver, [&c, before](Transport::Command b, DeviceError error) {
    // The transport shows no boxes of its own: a play or recording that cannot start (no sound
    // card, a format the card refuses) is told here, with the device's own text. A resume that
    // fails ends the paused run instead, and the run's end tells it.
    const bool startFailed = error != DeviceError::None && !before->resuming &&
                             (b == Transport::Command::Play || b == Transport::Command::Record);
    // A recording refused because another program changed the file offers to load it again,
    // once the refusal has put the window back as it was.
    const bool fileChanged = startFailed && error == DeviceError::FileChanged;
    if (startFailed && !fileChanged) c.message(ErrorMessage(c.transport), MsgIcon::Error);
    switch (b) {
      case Transport::Command::Previous:
      case Transport::Command::Next:
      case Transport::Command::Back:
      case Transport::Command::Step: StepAndFollowPosition(c); break;
      case Transport::Command::Pause: {
        const Transport::State state = c.transport.state();
        if (state == Transport::State::Playing || state == Transport::State::Recording) ResumeStatusUpdates(c);
        else SuspendStatusUpdates(c);
        break;
      }
      case Transport::Command::Record:
        if (error != DeviceError::None && c.transport.state() != Transport::State::Recording) {
          c.document.setUnsaved(before->unsaved);  // nothing was recorded
          EnableSliderAndRefresh(c);
        }
        break;
      default: break;
    }
    if (fileChanged) OfferReloadOfChangedFile(c);
  });
}

void DisconnectTransportEvents(AppContext& c, QObject& receiver) {
  QObject::disconnect(&c.transport, nullptr, &receiver, nullptr);
}

bool SeekAllowed(const AppContext& c) { return c.transport.canSeek() && c.runningCommands == 0; }

void onSliderPressed(AppContext& c) {
  // A disabled slider (while recording) still passes its mouse events on.
  if (SeekAllowed(c)) SuspendStatusUpdates(c);
}

void onSliderReleased(AppContext& c) {
  if (SeekAllowed(c)) SliderSeek(c);
}

void onSliderStepped(AppContext& c) {
  if (SeekAllowed(c)) SliderSeek(c);
}

void StatusStep(AppContext& c) {
  StatusCycleState& cycle = c.statusCycle;
  Transport& transport = c.transport;
  cycle.CycleStep = static_cast<uint8_t>(cycle.CycleStep + 1);
  if (cycle.CycleStep >= c.state.StatusCycleLength) cycle.CycleStep = 0;
  const qint64 frame = transport.positionFrames();
  cycle.PositionSeconds = DisplaySeconds(transport, frame);

  const Transport::State state = transport.state();
  if (state != Transport::State::Recording && state != Transport::State::Playing) return;
  if (cycle.CycleStep == 0) return;
  const bool recording = state == Transport::State::Recording;
  if (recording) {
    const QString dropouts = DropoutsText(c);
    if (!dropouts.isEmpty() && c.view.panelText(MainView::Panel::Message) != dropouts)
      c.view.setPanelText(MainView::Panel::Message, dropouts);
  }
  switch (cycle.CycleStep) {
    case 1: c.view.setText(MainView::Text::Position, PositionText(transport, frame)); break;
    case 2: SetSliderValue(c.view, cycle.PositionSeconds); break;
    case 3:
      // The range keeps 30 seconds ahead of a growing recording.
      if (recording && cycle.SliderMaximum <= cycle.PositionSeconds + 30) {
        cycle.SliderMaximum = cycle.PositionSeconds + 30;
        c.view.setSliderMaximum(cycle.SliderMaximum);
      }
      break;
    case 4:
      if (recording) {
        const ProgramState& s = c.state;
        const FixedPoint free = RecordingFreeBytes(c, frame);
        c.view.setText(MainView::Text::DiskFree, FreeSpaceText(free));
        c.view.setText(MainView::Text::RecordableTime, SecondsToText(RecordableSeconds(free, s.Channels, s.Frequency, s.BitsPerSample)));
      }
      break;
    default: break;
  }
}

void OnCommandDone(AppContext& c, DeviceError result) {
  StatusStep(c);
  if (c.document.recordingUnderWay() && c.transport.state() != Transport::State::Recording) EnableSliderAndRefresh(c);
  if (result != DeviceError::None) {
    // The device ended the run by itself (a full disk, the size limit, a read error): what it
    // took so far is kept, and the user must know that the rest is missing.
    c.view.setPanelText(MainView::Panel::Message,
                        Text(c.transport.lastRunWasRecording() ? kRecordingStoppedEarly : kPlayStoppedEarly));
    // Nobody need be at the window of a closing command-line run: that run tells it itself.
    if (!ClosingRunStopped(c)) c.message(DeviceErrorText(result), MsgIcon::Error);
  }
  // One message for everything the recording lost; a command-line run tells it on its own.
  const QString dropouts = c.transport.lastRunWasRecording() ? DropoutsText(c) : QString();
  if (!dropouts.isEmpty()) {
    c.view.setPanelText(MainView::Panel::Message, dropouts);
    if (!ClosingRunStopped(c)) c.message(Text(kRecordingHadDropouts).arg(dropouts), MsgIcon::Warning);
  }
  finishCommandLineRun(c, result);
}

void OnRecordButton(AppContext& c) {
  Transport& transport = c.transport;
  transport.setUpdateInterval(c.state.Interval);
  // The record timer (milliseconds of the file) is where the recording stops; a paused one
  // resumes with the end it started with.
  transport.setRecordTimerEnd(RecordTimerEnd(c));
  c.document.setUnsaved(true);
  c.document.setRecordingUnderWay(true);
  // Each recording's range grows from its own position, whatever earlier recordings reached.
  c.statusCycle.SliderMaximum = 0;
  c.statusCycle.FreeAskedAtFrame = -1;
}

std::optional<qint64> RecordTimerEnd(const AppContext& c) {
  if (c.state.RecTimer == 0) return std::nullopt;
  return NearestFrame(c.state.RecTimer, c.transport.sampleRate());
}

void ResumeStatusUpdates(AppContext& c) { c.transport.setUpdateInterval(c.state.Interval); }

void SuspendStatusUpdates(AppContext& c) { c.transport.setUpdateInterval(0); }

void EnableSliderAndRefresh(AppContext& c) {
  c.document.setRecordingUnderWay(false);
  RefreshAfterOpen(c);
}

void StepAndFollowPosition(AppContext& c) {
  StatusStep(c);
  FollowPosition(c);
}

void SliderSeek(AppContext& c) {
  // The slider counts whole seconds.
  SeekAndPlayOn(c, static_cast<qint64>(c.view.sliderValue()) * c.transport.sampleRate());
  FollowPosition(c);
}

bool SeekToPosition(AppContext& c, qint64 frame) {
  if (!c.transport.canSeek() || RefusedWhileCommandRuns(c)) return false;
  SeekAndPlayOn(c, frame);
  StepAndFollowPosition(c);
  return true;
}
