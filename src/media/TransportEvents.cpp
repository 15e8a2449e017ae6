#include "media/TransportEvents.h"

#include <memory>

#include <QEvent>
#include <QLabel>
#include <QSlider>

#include "app/CommandLine.h"
#include "app/Numbers.h"
#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "media/MediaControl.h"

namespace {

QString PositionText(int32_t seconds) { return QStringLiteral("位置=") + QString::number(seconds); }

// Puts the slider at a position, raising its range when the position lies beyond it.
void SetSliderValue(QSlider& slider, int32_t seconds) {
  if (seconds > slider.maximum()) slider.setMaximum(seconds);
  slider.setValue(seconds);
}

// Watches the slider's mouse buttons: the status step must not move it under the pointer.
class SliderMouseFilter final : public QObject {
 public:
  explicit SliderMouseFilter(frmMain& f) : QObject(&f), f_(f) {}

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
  QObject::connect(mc, &MediaControl::done, &f, [&f](int) { OnCommandDone(f); });
  // Unsaved as it was before a Record press, put back when the recording could not start.
  auto unsavedBeforeRecord = std::make_shared<int16_t>(0);
  QObject::connect(mc, &MediaControl::buttonClicked, &f, [&f, unsavedBeforeRecord](MediaControl::Button b, bool&) {
    if (b == MediaControl::Button::Record) {
      *unsavedBeforeRecord = f.Unsaved;
      OnRecordButton(f);
    } else if (b == MediaControl::Button::Play) {
      ResumeStatusUpdates(f);
    }
  });
  QObject::connect(mc, &MediaControl::buttonCompleted, &f, [&f, unsavedBeforeRecord](MediaControl::Button b, int error) {
    // The control shows no boxes of its own: a play or recording that cannot start (no sound
    // card, a format the card refuses) is told here, with the device's own text.
    const bool startFailed = error != 0 && (b == MediaControl::Button::Play || b == MediaControl::Button::Record);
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
          f.Unsaved = *unsavedBeforeRecord;  // nothing was recorded
          EnableSliderAndRefresh(f);
        }
        break;
      default: break;
    }
  });
  f.Slider1->installEventFilter(new SliderMouseFilter(f));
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

void OnCommandDone(frmMain& f) {
  StatusStep(f);
  // The slider is disabled exactly while a recording is set up or running.
  if (!f.Slider1->isEnabled() && f.MMControl1->Mode() != mode::kRecording) EnableSliderAndRefresh(f);
  FinishCommandLineRun(f);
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
