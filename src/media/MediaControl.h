#pragma once
// The media control: a widget with transport buttons over the program's waveaudio device, with the
// properties, commands and notifications the windows drive it by. Runs on the user-interface thread.
//
// Contract the rest of the program relies on:
// - Properties may be set at any time, also with no file open; Command "Close" always succeeds.
// - From and To apply to the next play, record or seek only, then are forgotten.
// - statusUpdate() fires every UpdateInterval ms while UpdateInterval > 0 (32-bit milliseconds).
// - done(result) fires at the end of every play and every recording: ran to its end, reached To,
//   stopped by a button or a command, or failed. result is 0 on success or the error code.
//   After done() Mode is no longer Playing/Recording.
// - For each button: buttonClicked(button, cancel) before its action (set cancel to skip it) and
//   buttonCompleted(button, error) after it.
// - Wait = true makes the next Command return only when it has finished.
#include <QString>
#include <QWidget>
#include <optional>

class AudioBackend;
class WaveDevice;

namespace mode {
inline constexpr int kNotReady = 524;
inline constexpr int kStopped = 525;
inline constexpr int kPlaying = 526;
inline constexpr int kRecording = 527;
inline constexpr int kSeeking = 528;
inline constexpr int kPaused = 529;
inline constexpr int kOpen = 530;
}  // namespace mode

class MediaControl : public QWidget {
  Q_OBJECT
 public:
  enum class Button { Prev, Next, Play, Pause, Back, Step, Stop, Record };
  Q_ENUM(Button)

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
  QString ErrorMessage() const;

  // Runs a command: Open, Close, Play, Pause, Stop, Record, Save, Seek, Prev, Next, Back, Step
  // (any letter case). The result is in Error().
  void setCommand(const QString& command);

  // Presses a transport button as the user would, with its notifications.
  void press(Button button);

  WaveDevice& device();

 signals:
  void statusUpdate();
  void done(int result);
  void buttonClicked(MediaControl::Button button, bool& cancel);
  void buttonCompleted(MediaControl::Button button, int error);

 private:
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
