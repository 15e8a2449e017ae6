// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transport: the program's one sound device, the typed commands the features drive it by,
// and the state of its play or recording. Qt Core only; runs on the user-interface thread. The
// transport bar (ui/TransportBar.h) is a view of it.
//
// What each command does in each state: the state it leaves, or "-" and the reason it is refused
// (refusal()). Every command checks this itself, whoever calls it (a button, a key, the command
// line); a refused command changes nothing (state, position, file, content) and ends no run.
//
//   command          NoFile     Stopped       Playing      PlayPaused   Recording     RecordPaused
//   open             Stopped a  Stopped a     Stopped a,b  Stopped a,b  -Recording    -Recording
//   close            NoFile     NoFile        NoFile b     NoFile b     NoFile b      NoFile b
//   play             -NoFile    Playing       Playing c    Playing d    -Recording    -Recording
//   Play button      -NoFile    Playing       -Playing     Playing d    -Recording    -Recording
//   record, Record   -NoFile    Recording e   -Playing     -Playing     -Recording    Recording d
//   pause, Pause     -NoFile    -NothingRuns  PlayPaused   Playing      RecordPaused  Recording
//   stop, Stop       -NoFile    -NothingRuns  Stopped b    Stopped b    Stopped b     Stopped b
//   seek             -NoFile    Stopped       Stopped b    Stopped b    -Recording    -Recording
//   previous, next,  -NoFile    Stopped       Playing c,f  Stopped b    -Recording    -Recording
//     back, step *
//   save             -NoFile    Stopped g     -Playing     Stopped b,g  -Recording    Stopped b,g
//   cut, putBack     -NoFile    Stopped h     Stopped b,h  Stopped b,h  -Recording    -Recording
//   * and their buttons
//
//   a  NoFile when the file does not open; refused (NoFileName) without a file name. A file refused
//      for where it is or for its header (WavFileRefusal) changes nothing: the file open before
//      stays, and a run goes on.
//   b  the run ends: its done() follows.
//   c  the play ends (its done() follows, with the new one already running) and a new one starts,
//      from its from frame (default: the position) or from the new place.
//   d  the paused run goes on; the typed command given a from or to frame ends it (b) and starts
//      a new one instead.
//   e  refused (RecordNotEnabled) while record is not enabled, (NotRecordable) for a file that is
//      neither integer PCM nor 32-bit float.
//   f  Stopped when the new place is the end.
//   g  refused (NoFileName) without a file name.
//   h  NoFile when the file that the device held again after a failure no longer opens.
// A run that fails to resume, or the device ending it (its end, its to frame, an error), goes to
// Stopped and gets its done(). close() is never refused: it is how every caller lets go of the file, and
// those that would lose a recording by it ask the user first.
//
// Contract the rest of the program relies on:
// - Positions, lengths and the commands' from and to are frames of the open file (64-bit); the
//   callers turn the times a person or the command line gives into frames, and back for showing.
// - Properties may be set at any time, also with no file open; close() always succeeds.
// - mode() is the state as the device's mode number (DeviceMode.h): kNotReady with no file,
//   kStopped, kPlaying, kRecording, kPaused for either pause. The state is the transport's own: the
//   device tells it of a run started (play() or record() done), paused (pause() done) and ended
//   (finished() with its result, or the error of a resume that ended it), and is never asked for a
//   mode.
// - A command's from and to apply to that command only.
// - play() and record() return once the run has started; every other command has finished when
//   it returns. waitForEnd() returns only when the run under way has finished (a play or a
//   recording at its end), with how it ended.
// - The Record button's recording stops by itself at recordTimerEnd() when that is set (the record
//   timer); a paused recording goes on with the end it started with.
// - open(path) and save(path) take the file's name; the transport keeps none of its own (the
//   document holds it). save() writes the content to path and then holds that file.
// - record() is refused while record is not enabled, and for a file that is neither integer PCM nor
//   32-bit float; a recording into the file opened from disk (no other recording target set) is refused with
//   DeviceError::FileChanged once another program has changed it or put another file under its
//   name.
// - statusUpdate() fires every update interval ms while it is above 0 (32-bit milliseconds) and a
//   run plays or records (Playing, Recording); stopped, paused or with no file it does not fire,
//   and changed() tells of every change of state.
// - done(result) fires once at the end of every run, however it ended. result is
//   DeviceError::None on success or the error. It is delivered from the event loop, never from
//   inside the command that ended the run, so state() then already reflects any command given
//   since. A run that fails to start (no sound card, a format the card refuses) has no done():
//   error() says why.
// - A new recording's input may be opened before it starts (startMonitor(): the level meter
//   shows its level, levels() answers while stopped); how its takes begin (recordStart(): a
//   pre-roll, a level trigger) applies to every record() until the next open. A recording armed
//   by its trigger, or paused by silence, is Recording in the table above (waitingForSound()
//   tells it apart; changed() follows when that turns, queued from the device): no play, no
//   seek, no cut; its stop keeps what was recorded.
// - The user's commands (the transport bar's buttons) go through perform(): commandRequested()
//   before the action (cancel skips it and commandCompleted()), commandCompleted() after it. A
//   command that is not available (isAvailable()) is refused with neither.
// - A refusal is returned as a DeviceError like the device's (refusalCode()); the texts for the
//   user are above the transport (context/ErrorTexts), which shows nothing itself: the caller
//   tells it.
// - Previous/Next go to the start/end, Back/Step move one second of the file's frames
//   (sampleRate()) back/forward, never past either end; while playing, the play goes on from the
//   new place. The Play command at the end of the file plays from the start.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/DeviceError.h"
#include "engine/RecordStart.h"

class AudioBackend;
class KeptVersion;
struct WavFileRefusal;
class QTimer;
struct KeepOutcome;
class WaveDevice;
class WaveSummary;

class Transport : public QObject {
  Q_OBJECT
 public:
  enum class State { NoFile, Stopped, Playing, PlayPaused, Recording, RecordPaused };
  Q_ENUM(State)
  // The user's commands, in the order of the transport bar's buttons.
  enum class Command { Previous, Next, Play, Pause, Back, Step, Stop, Record };
  Q_ENUM(Command)
  static constexpr int kCommandCount = 8;
  // Why a command was refused (see the table above); None when it was done or the device failed it.
  enum class Refusal { None, NoFile, NoFileName, NothingRuns, Playing, Recording, RecordNotEnabled, NotRecordable };
  Q_ENUM(Refusal)
  // The DeviceError a refusal is returned as.
  static DeviceError refusalCode(Refusal refusal);

  explicit Transport(AudioBackend& backend, QObject* parent = nullptr);
  ~Transport() override;

  // The file a recording into the open file is meant for, which its takes name for a recovery
  // (File > New opens an empty file of its own for a recording that is saved elsewhere); empty,
  // as every open and save leaves it: the open file itself.
  void setRecordingTarget(const QString& path) { recordingTarget_ = path; }
  // Where the Record button's recording stops by itself (a frame of the file), or none.
  void setRecordTimerEnd(std::optional<qint64> frame) { recordTimerEnd_ = frame; }
  std::optional<qint64> recordTimerEnd() const { return recordTimerEnd_; }
  // How the recordings into the open file begin (frames of it); open() and save() set it back to none.
  void setRecordStart(const RecordStart& start) { recordStart_ = start; }
  const RecordStart& recordStart() const { return recordStart_; }
  // Opens the input device for the level meter and the pre-roll (WaveDevice::startMonitor), in
  // the open file's format; a failure is no error of a command: monitorError() keeps it.
  DeviceError startMonitor();
  void stopMonitor();
  bool monitoring() const;
  QString monitorDevice() const;  // the device's name, empty for the default
  DeviceError monitorError() const;
  // A level-triggered recording under way waits for sound (armed, or paused by silence).
  bool waitingForSound() const;
  void setRecordEnabled(bool v);
  bool recordEnabled() const { return recordEnabled_; }
  void setUpdateInterval(qint32 ms);
  qint32 updateInterval() const { return updateInterval_; }
  // Whether statusUpdate() fires now; statusUpdatesToggled() follows each turn of it, so that
  // the displays that move with a run can follow its tick instead of waking on timers of their own.
  bool statusUpdatesRunning() const;

  State state() const { return state_; }
  // Playing or recording, not paused: the commands that change the file are refused meanwhile.
  bool busy() const { return state_ == State::Playing || state_ == State::Recording; }
  int mode() const;
  // The frame a play or a recording has reached (else the position), and the length with a
  // running recording's frames; 0 with no file.
  qint64 positionFrames() const;
  qint64 lengthFrames() const;
  int sampleRate() const;  // frames per second of the open file, 0 with none
  DeviceError error() const { return error_; }
  Refusal refusal() const { return refusal_; }  // of the last command
  bool lastRunWasRecording() const { return lastRunWasRecording_; }

  // The typed commands: each returns DeviceError::None, its refusal's error or the device's, also
  // kept in error().
  // Opens path. A file refused for where it is or for its header reads into *refused (when given)
  // why, as the loader tells it, and leaves the transport as it was.
  DeviceError open(const QString& path, WavFileRefusal* refused = nullptr);
  DeviceError close();
  DeviceError closeLeavingTakes();  // close(), leaving the recording's takes for the next start to offer
  // Plays the frames from fromFrame (default: the position) to toFrame (default: the end);
  // resumes a paused play when given neither.
  DeviceError play(std::optional<qint64> fromFrame = {}, std::optional<qint64> toFrame = {});
  // Records at fromFrame (default: the position), stopping by itself at toFrame when given;
  // resumes a paused recording when given neither.
  DeviceError record(std::optional<qint64> fromFrame = {}, std::optional<qint64> toFrame = {});
  DeviceError pause();  // pauses a run, or resumes a paused one
  DeviceError stop();
  DeviceError seek(qint64 frame);  // a frame past either end goes to that end
  DeviceError save(const QString& path);
  // Runs the event loop until the play or recording under way has ended; returns how it ended
  // (with none under way, how the last one did).
  DeviceError waitForEnd();
  // A range of the open file's frames: from..to (no to: to the end).
  struct FrameRange {
    qint64 from = 0;
    std::optional<qint64> to;
  };
  // Cuts the open file in place: removes the ranges (each in the frames the one before left) and
  // saves in one step (WaveDevice::saveKeeping), keeping the version it replaces in `keep`. Where
  // the save runs out of space, makeRoom may free some (older undo data) and return true for
  // another try. beforeRange, where set, runs before each range after the first. On failure the
  // file on disk is as it was, the transport holds it again, and failedStep (where given) tells
  // the range the device refused, or ranges.size() for the save.
  DeviceError cut(const std::vector<FrameRange>& ranges, KeepOutcome& keep, const std::function<bool()>& makeRoom = {},
                  const std::function<void(size_t index)>& beforeRange = {}, size_t* failedStep = nullptr);
  // Puts a kept version of the open file back in its place (the undo or the redo of a cut; see
  // WaveDevice::putBack): `version` then keeps the file it replaced.
  DeviceError putBack(KeptVersion& version);
  DeviceError previous();
  DeviceError next();
  DeviceError back();
  DeviceError step();

  // The user's command, with its notifications; see the contract above.
  DeviceError perform(Command command);
  bool isAvailable(Command command) const;
  // Whether the state allows a seek (a file open, no recording under way), for the features that
  // let the user seek, which ask it before they take the gesture.
  bool canSeek() const { return refusalWhileRecording() == Refusal::None; }

  WaveDevice& device();
  // The current file's summary for drawing it (WaveDevice::summary()); null with no file.
  std::shared_ptr<const WaveSummary> summary() const;
  // Each channel's peak (0 to 1 of full scale) since the last call while playing, recording or
  // monitoring, for a level meter that polls it; empty otherwise.
  std::vector<float> levels();

 signals:
  void statusUpdate();
  void statusUpdatesToggled();
  void done(DeviceError result);
  // The state or what the user may command has changed.
  void changed();
  void commandRequested(Transport::Command command, bool& cancel);
  void commandCompleted(Transport::Command command, DeviceError error);

 private:
  DeviceError conclude(DeviceError error);
  DeviceError refuse(Refusal refusal);
  DeviceError navigate(Command command);
  Refusal refusalOf(Command command) const;
  Refusal refusalWhileRecording() const;
  DeviceError userAction(Command command);
  DeviceError startPlay(std::optional<qint64> from, std::optional<qint64> to);
  DeviceError startRecord(std::optional<qint64> from, std::optional<qint64> to);
  DeviceError closeDevice(bool leavingTakes);
  DeviceError resumeRun();
  DeviceError goTo(qint64 frame);
  void stopRun();
  void onFinished(DeviceError result);
  void enter(State state);
  void checkWaiting();
  void syncStatusTimer();
  bool running() const;
  bool playRun() const { return state_ == State::Playing || state_ == State::PlayPaused; }
  bool recordRun() const { return state_ == State::Recording || state_ == State::RecordPaused; }

  std::unique_ptr<WaveDevice> device_;
  QTimer* statusTimer_ = nullptr;
  State state_ = State::NoFile;
  bool lastRunWasRecording_ = false;
  DeviceError runResult_ = DeviceError::None;  // how the last run ended
  QString recordingTarget_;
  std::optional<qint64> recordTimerEnd_;
  RecordStart recordStart_;
  bool waiting_ = false;  // waitingForSound() as changed() last told it
  bool recordEnabled_ = false;
  qint32 updateInterval_ = 0;
  DeviceError error_ = DeviceError::None;
  Refusal refusal_ = Refusal::None;
};
