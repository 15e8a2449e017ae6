#include "media/TransportEvents.h"

#include <memory>

#include <QEvent>
#include <QLabel>
#include <QSlider>

#include "app/CommandLine.h"
#include "app/Numbers.h"
#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "engine/DeviceError.h"
#include "media/MediaControl.h"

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
  MediaControl* mc = f.MMControl1;
  QObject::connect(mc, &MediaControl::statusUpdate, &f, [&f] { StatusStep(f); });
  QObject::connect(mc, &MediaControl::done, &f, [&f](int result) { OnCommandDone(f, result); });
  // What a press found before it acted: Unsaved, put back when a recording could not start, and
  // whether it resumed a paused run.
  struct BeforePress {
    int16_t unsaved = 0;
    bool resuming = false;
  };
  auto before = std::make_shared<BeforePress>();
  QObject::connect(mc, &MediaControl::buttonClicked, &f, [&f, before](MediaControl::Button b, bool&) {
    before->resuming = f.MMControl1->Mode() == mode::kPaused;
    if (b == MediaControl::Button::Record) {
      before->unsaved = f.Unsaved;
      OnRecordButton(f);
    } else if (b == MediaControl::Button::Play) {
      ResumeStatusUpdates(f);
    }
  });
  QObject::connect(mc, &MediaControl::buttonCompleted, &f, [&f, before](MediaControl::Button b, int error) {
    // The control shows no boxes of its own: a play or recording that cannot start (no sound
    // card, a format the card refuses) is told here, with the device's own text. A resume that
    // fails ends the paused run instead, and the run's end tells it.
    const bool startFailed = error != 0 && !before->resuming &&
                             (b == MediaControl::Button::Play || b == MediaControl::Button::Record);
    if (startFailed) f.Msg(f.MMControl1->ErrorMessage(), MsgIcon::Error);
    switch (b) {
      case MediaControl::Button::Prev:
      case MediaControl::Button::Next:
      case MediaControl::Button::Back:
      case MediaControl::Button::Step: StepAndFollowPosition(f); break;
      case MediaControl::Button::Pause: {
        const int m = f.MMControl1->Mode();
        if (m == mode::kPlaying || m == mode::kRecording) ResumeStatusUpdates(f);
        else SuspendStatusUpdates(f);
        break;
      }
      case MediaControl::Button::Record:
        if (error != 0 && f.MMControl1->Mode() != mode::kRecording) {
          f.Unsaved = before->unsaved;  // nothing was recorded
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
  // frmMain itself has gone: the filter must not see them, nor the control's notifications run.
  delete f.findChild<QObject*>(kSliderMouseFilter, Qt::FindDirectChildrenOnly);
  QObject::disconnect(f.MMControl1, nullptr, &f, nullptr);
}

void StatusStep(frmMain& f) {
  StatusCycleState& c = f.statusCycle;
  MediaControl& mc = *f.MMControl1;
  c.CycleStep = static_cast<uint8_t>(c.CycleStep + 1);
  if (c.CycleStep >= f.state.StatusCycleLength) c.CycleStep = 0;
  c.PositionSeconds = static_cast<int32_t>(RoundHalfEven(static_cast<double>(mc.Position() / 100) / 10.0));

  const int m = mc.Mode();
  if (m != mode::kRecording && m != mode::kPlaying) return;
  if (c.CycleStep == 0) return;
  const bool recording = m == mode::kRecording;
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
  // The slider is disabled exactly while a recording is set up or running.
  if (!f.Slider1->isEnabled() && f.MMControl1->Mode() != mode::kRecording) EnableSliderAndRefresh(f);
  if (result != 0) {
    // The device ended the run by itself (a full disk, the size limit, a read error): what it
    // took so far is kept, and the user must know that the rest is missing.
    f.setPanelText(QStringLiteral("Msg"), f.MMControl1->LastRunWasRecording() ? kRecordingStoppedEarly : kPlayStoppedEarly);
    // Nobody need be at the window of a closing command-line run: that run tells it itself.
    if (!ClosingRunStopped(f)) f.Msg(DeviceErrorText(result), MsgIcon::Error);
  }
  FinishCommandLineRun(f, result);
}

void OnRecordButton(frmMain& f) {
  MediaControl& mc = *f.MMControl1;
  mc.setUpdateInterval(f.state.Interval);
  // A paused recording resumes with the end it started with; a To left over would bound the
  // next play instead.
  if (f.state.RecTimer != 0 && mc.Mode() != mode::kPaused) mc.setTo(f.state.RecTimer);
  f.Unsaved = -1;
  f.Slider1->setEnabled(false);
  // Each recording's range grows from its own position, whatever earlier recordings reached.
  f.statusCycle.SliderMaximum = 0;
}

void ResumeStatusUpdates(frmMain& f) { f.MMControl1->setUpdateInterval(f.state.Interval); }

void SuspendStatusUpdates(frmMain& f) { f.MMControl1->setUpdateInterval(0); }

void EnableSliderAndRefresh(frmMain& f) {
  f.Slider1->setEnabled(true);
  f.PR_REFRESH();
}

void StepAndFollowPosition(frmMain& f) {
  StatusStep(f);
  SetSliderValue(*f.Slider1, f.statusCycle.PositionSeconds);
  f.Label1[1]->setText(PositionText(f.statusCycle.PositionSeconds));
}

void SliderSeek(frmMain& f) {
  MediaControl& mc = *f.MMControl1;
  const int before = mc.Mode();
  mc.setTo(static_cast<qint64>(f.Slider1->value()) * 1000);
  mc.setCommand(QStringLiteral("seek"));
  if (before == mode::kPlaying) mc.setCommand(QStringLiteral("PLAY"));
  if (f.state.Interval > 0) mc.setUpdateInterval(f.state.Interval);
}
