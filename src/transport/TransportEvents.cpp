#include "transport/TransportEvents.h"

#include <memory>

#include <QEvent>
#include <QLabel>
#include <QSlider>

#include "app/CommandLine.h"
#include "app/Numbers.h"
#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "engine/DeviceError.h"
#include "transport/Transport.h"

namespace {

const QString kSliderMouseFilter = QStringLiteral("SliderMouseFilter");
const QString kRecordingStoppedEarly = QStringLiteral("録音は途中で停止しました。");
const QString kPlayStoppedEarly = QStringLiteral("再生は途中で停止しました。");

QString PositionText(int32_t seconds) { return QStringLiteral("位置=") + QString::number(seconds); }

// Puts the slider at a position, raising its range when the position lies beyond it.
void SetSliderValue(QSlider& slider, int32_t seconds) {
  if (seconds > slider.maximum()) slider.setMaximum(seconds);
  slider.setValue(seconds);
}

// Watches the slider's mouse buttons: the status step must not move it under the pointer.
class SliderMouseFilter final : public QObject {
 public:
  explicit SliderMouseFilter(frmMain& f) : QObject(&f), f_(f) { setObjectName(kSliderMouseFilter); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A disabled slider (while recording) still passes its mouse events through filters.
    if (watched == f_.Slider1 && f_.Slider1->isEnabled()) {
      if (event->type() == QEvent::MouseButtonPress) SuspendStatusUpdates(f_);
      else if (event->type() == QEvent::MouseButtonRelease) SliderSeek(f_);
    }
    return false;
  }

 private:
  frmMain& f_;
};

}  // namespace

void ConnectTransportEvents(frmMain& f) {
  Transport* mc = f.transport;
  QObject::connect(mc, &Transport::statusUpdate, &f, [&f] { StatusStep(f); });
  QObject::connect(mc, &Transport::done, &f, [&f](int result) { OnCommandDone(f, result); });
  // What a press found before it acted: the unsaved mark, put back when a recording could not start, and
  // whether it resumed a paused run.
  struct BeforePress {
    bool unsaved = false;
    bool resuming = false;
  };
  auto before = std::make_shared<BeforePress>();
  QObject::connect(mc, &Transport::commandRequested, &f, [&f, before](Transport::Command b, bool&) {
    const Transport::State state = f.transport->state();
    before->resuming = state == Transport::State::PlayPaused || state == Transport::State::RecordPaused;
    if (b == Transport::Command::Record) {
      before->unsaved = f.state.unsaved;
      OnRecordButton(f);
    } else if (b == Transport::Command::Play) {
      ResumeStatusUpdates(f);
    }
  });
  QObject::connect(mc, &Transport::commandCompleted, &f, [&f, before](Transport::Command b, int error) {
    // The transport shows no boxes of its own: a play or recording that cannot start (no sound
    // card, a format the card refuses) is told here, with the device's own text. A resume that
    // fails ends the paused run instead, and the run's end tells it.
    const bool startFailed = error != 0 && !before->resuming &&
                             (b == Transport::Command::Play || b == Transport::Command::Record);
    if (startFailed) f.Msg(f.transport->errorMessage(), MsgIcon::Error);
    switch (b) {
      case Transport::Command::Previous:
      case Transport::Command::Next:
      case Transport::Command::Back:
      case Transport::Command::Step: StepAndFollowPosition(f); break;
      case Transport::Command::Pause: {
        const Transport::State state = f.transport->state();
        if (state == Transport::State::Playing || state == Transport::State::Recording) ResumeStatusUpdates(f);
        else SuspendStatusUpdates(f);
        break;
      }
      case Transport::Command::Record:
        if (error != 0 && f.transport->state() != Transport::State::Recording) {
          f.state.unsaved = before->unsaved;  // nothing was recorded
          EnableSliderAndRefresh(f);
        }
        break;
      default: break;
    }
  });
  f.Slider1->installEventFilter(new SliderMouseFilter(f));
}

void DisconnectTransportEvents(frmMain& f) {
  // The slider gets its last events when the window's base class destroys its widgets, after
  // frmMain itself has gone: the filter must not see them, nor the transport's notifications run.
  delete f.findChild<QObject*>(kSliderMouseFilter, Qt::FindDirectChildrenOnly);
  QObject::disconnect(f.transport, nullptr, &f, nullptr);
}

void StatusStep(frmMain& f) {
  StatusCycleState& c = f.statusCycle;
  Transport& mc = *f.transport;
  c.CycleStep = static_cast<uint8_t>(c.CycleStep + 1);
  if (c.CycleStep >= f.state.StatusCycleLength) c.CycleStep = 0;
  c.PositionSeconds = static_cast<int32_t>(RoundHalfEven(static_cast<double>(mc.position() / 100) / 10.0));

  const Transport::State state = mc.state();
  if (state != Transport::State::Recording && state != Transport::State::Playing) return;
  if (c.CycleStep == 0) return;
  const bool recording = state == Transport::State::Recording;
  switch (c.CycleStep) {
    case 1: f.Label1[1]->setText(PositionText(c.PositionSeconds)); break;
    case 2: SetSliderValue(*f.Slider1, c.PositionSeconds); break;
    case 3:
      // The range keeps 30 seconds ahead of a growing recording.
      if (recording && c.SliderMaximum <= c.PositionSeconds + 30) {
        c.SliderMaximum = c.PositionSeconds + 30;
        f.Slider1->setMaximum(c.SliderMaximum);
      }
      break;
    case 4:
      if (recording) {
        const ProgramState& s = f.state;
        const FixedPoint free = GetFreeBytes(f.services.system, s.TempDrive);
        f.lblDiskFree->setText(FreeSpaceText(free));
        f.lblCanRecoadTime->setText(SecondsToText(RecordableSeconds(free, s.Channels, s.Frequency, s.BitsPerSample)));
      }
      break;
    default: break;
  }
}

void OnCommandDone(frmMain& f, int result) {
  StatusStep(f);
  if (f.state.recordingUnderWay && f.transport->state() != Transport::State::Recording) EnableSliderAndRefresh(f);
  if (result != 0) {
    // The device ended the run by itself (a full disk, the size limit, a read error): what it
    // took so far is kept, and the user must know that the rest is missing.
    f.setPanelText(QStringLiteral("Msg"), f.transport->lastRunWasRecording() ? kRecordingStoppedEarly : kPlayStoppedEarly);
    // Nobody need be at the window of a closing command-line run: that run tells it itself.
    if (!ClosingRunStopped(f)) f.Msg(DeviceErrorText(result), MsgIcon::Error);
  }
  FinishCommandLineRun(f, result);
}

void OnRecordButton(frmMain& f) {
  Transport& mc = *f.transport;
  mc.setUpdateInterval(f.state.Interval);
  // A paused recording resumes with the end it started with; a To left over would bound the
  // next play instead.
  if (f.state.RecTimer != 0 && mc.state() != Transport::State::RecordPaused) mc.setTo(f.state.RecTimer);
  f.state.unsaved = true;
  SetRecordingUnderWay(f, true);
  // Each recording's range grows from its own position, whatever earlier recordings reached.
  f.statusCycle.SliderMaximum = 0;
}

void SetRecordingUnderWay(frmMain& f, bool underWay) {
  f.state.recordingUnderWay = underWay;
  f.Slider1->setEnabled(!underWay);
}

void ResumeStatusUpdates(frmMain& f) { f.transport->setUpdateInterval(f.state.Interval); }

void SuspendStatusUpdates(frmMain& f) { f.transport->setUpdateInterval(0); }

void EnableSliderAndRefresh(frmMain& f) {
  SetRecordingUnderWay(f, false);
  f.PR_REFRESH();
}

void StepAndFollowPosition(frmMain& f) {
  StatusStep(f);
  SetSliderValue(*f.Slider1, f.statusCycle.PositionSeconds);
  f.Label1[1]->setText(PositionText(f.statusCycle.PositionSeconds));
}

void SliderSeek(frmMain& f) {
  Transport& mc = *f.transport;
  const bool wasPlaying = mc.state() == Transport::State::Playing;
  mc.setTo(static_cast<qint64>(f.Slider1->value()) * 1000);
  mc.seek();
  if (wasPlaying) mc.play();
  if (f.state.Interval > 0) mc.setUpdateInterval(f.state.Interval);
}
