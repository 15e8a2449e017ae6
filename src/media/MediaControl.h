#pragma once
// The media control: a widget with transport buttons over the program's waveaudio device, with the
// properties, commands and notifications the windows drive it by. Runs on the user-interface thread.
//
// Contract the rest of the program relies on:
// - Properties may be set at any time, also with no file open; Command "Close" always succeeds.
// - Mode is 524 (not ready) while no file is open, 525 once one is open and stopped.
// - From and To apply to the next play, record or seek only, then are forgotten.
// - Wait = true makes the next Command return only when it has finished (a play or a recording
//   at its end); it applies to that one command and is then false again.
// - "Save" writes the content to the current FileName (which may have been set after "Open") and
//   then holds that file.
// - "Record" is refused while RecordEnabled is false, and for a file that is not integer PCM.
// - statusUpdate() fires every UpdateInterval ms while UpdateInterval > 0 (32-bit milliseconds),
//   whatever the device does.
// - done(result) fires once at the end of every play and every recording: ran to its end,
//   reached To, stopped by a button or a command (Stop, Seek, Close, Open, another Play or
//   Record), or failed. result is 0 on success or the error code. It is delivered from the event
//   loop, never from inside the command that ended the run, so Mode then already reflects any
//   command given since (a "seek" followed by "PLAY" reads Playing). A play or recording that
//   fails to start (no sound card, a format the card refuses) has no done(): Error says why.
//   LastRunWasRecording tells whether the run that ended last was a recording.
// - "seek" takes To into the file: a position past the end goes to the end.
// - For each button: buttonClicked(button, cancel) before its action (set cancel to skip the
//   action and buttonCompleted) and buttonCompleted(button, error) after it. A disabled button
//   cannot be pressed. Buttons are enabled by the mode and the open file, as the control does.
// - Prev/Next go to the start/end, Back/Step move StepMs back/forward; while playing, the play
//   goes on from the new place. The Play button at the end of the file plays from the start.
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "engine/DeviceMode.h"

class AudioBackend;
class QTimer;
class QToolButton;
class WaveDevice;

class MediaControl : public QWidget {
  Q_OBJECT
 public:
  enum class Button { Prev, Next, Play, Pause, Back, Step, Stop, Record };
  Q_ENUM(Button)
  static constexpr int kButtonCount = 8;
  static constexpr qint64 kStepMs = 1000;  // what Back and Step move

  explicit MediaControl(AudioBackend& backend, QWidget* parent = nullptr);
  ~MediaControl() override;

  void setShareable(bool v) { shareable_ = v; }
  bool Shareable() const { return shareable_; }
  void setDeviceType(const QString& v) { deviceType_ = v; }
  QString DeviceType() const { return deviceType_; }
  void setNotify(bool v) { notify_ = v; }
  bool Notify() const { return notify_; }
  void setFileName(const QString& v) { fileName_ = v; }
  QString FileName() const { return fileName_; }
  void setWait(bool v) { wait_ = v; }
  bool Wait() const { return wait_; }
  void setFrom(qint64 ms) { from_ = ms; }
  void setTo(qint64 ms) { to_ = ms; }
  void setRecordEnabled(bool v);
  bool RecordEnabled() const { return recordEnabled_; }
  void setUpdateInterval(qint32 ms);
  qint32 UpdateInterval() const { return updateInterval_; }

  int Mode() const;
  qint64 Position() const;
  qint64 Length() const;
  int Error() const { return error_; }
  bool LastRunWasRecording() const { return lastRun_ == Run::Record; }
  QString ErrorMessage() const;

  // Runs a command: Open, Close, Play, Pause, Stop, Record, Save, Seek, Prev, Next, Back, Step
  // (any letter case). The result is in Error().
  void setCommand(const QString& command);

  // Presses a transport button as the user would, with its notifications.
  void press(Button button);
  QToolButton* button(Button b) const { return buttons_[static_cast<int>(b)]; }

  WaveDevice& device();

 signals:
  void statusUpdate();
  void done(int result);
  void buttonClicked(MediaControl::Button button, bool& cancel);
  void buttonCompleted(MediaControl::Button button, int error);

 private:
  enum class Run { None, Play, Record };  // what the device runs or holds paused

  int runCommand(const QString& command);
  int buttonAction(Button b);
  int startPlay(std::optional<qint64> from, std::optional<qint64> to);
  int startRecord();
  int goTo(qint64 ms);
  int waitForEnd();
  void stopRun();
  void settleRun(int result);
  void onFinished(int result);
  void updateButtons();

  std::unique_ptr<WaveDevice> device_;
  QTimer* statusTimer_ = nullptr;
  std::array<QToolButton*, kButtonCount> buttons_{};
  Run run_ = Run::None;
  Run lastRun_ = Run::None;  // the run that ended last
  int runResult_ = 0;  // how the last run ended
  bool shareable_ = false;
  QString deviceType_;
  bool notify_ = false;
  QString fileName_;
  bool wait_ = false;
  std::optional<qint64> from_;
  std::optional<qint64> to_;
  bool recordEnabled_ = false;
  qint32 updateInterval_ = 0;
  int error_ = 0;
};
