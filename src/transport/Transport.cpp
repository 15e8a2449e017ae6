// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/Transport.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "engine/DeviceMode.h"
#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"
#include "wav/RiffReader.h"

Transport::Transport(AudioBackend& backend, QObject* parent)
    : QObject(parent), device_(std::make_unique<WaveDevice>(backend)) {
  connect(device_.get(), &WaveDevice::finished, this, &Transport::onFinished);
  statusTimer_ = new QTimer(this);
  statusTimer_->setObjectName(QStringLiteral("statusTimer"));
  connect(statusTimer_, &QTimer::timeout, this, &Transport::statusUpdate);
  connect(device_.get(), &WaveDevice::monitorChanged, this, &Transport::changed);
  connect(device_.get(), &WaveDevice::waitingChanged, this, &Transport::checkWaiting);
}

DeviceError Transport::startMonitor() {
  const DeviceError e = device_->startMonitor(recordStart_, recordingTarget_);
  emit changed();
  return e;
}
void Transport::stopMonitor() {
  device_->stopMonitor();
  emit changed();
}
bool Transport::monitoring() const { return device_->monitoring(); }
QString Transport::monitorDevice() const { return device_->monitorDevice(); }
DeviceError Transport::monitorError() const { return device_->monitorError(); }
bool Transport::waitingForSound() const { return recordRun() && device_->waitingForSound(); }

// The trigger turns on the disk thread, which queues the news here (WaveDevice::waitingChanged).
void Transport::checkWaiting() {
  if (waitingForSound() == waiting_) return;
  waiting_ = !waiting_;
  emit changed();
}

// device_ is destroyed after this body, so a finished signal sent while it goes must no longer
// find this object.
Transport::~Transport() {
  // Ending here is no news to anyone: the device goes with the program.
  device_->disconnect(this);
}

void Transport::setRecordEnabled(bool v) {
  recordEnabled_ = v;
  emit changed();
}

bool Transport::statusUpdatesRunning() const { return statusTimer_->isActive(); }

void Transport::setUpdateInterval(qint32 ms) {
  updateInterval_ = std::max<qint32>(ms, 0);
  syncStatusTimer();
}

// Only a run that plays or records moves what the status step shows; stopped or paused, the
// timer sleeps, and the commands that change the display while stopped say so themselves.
void Transport::syncStatusTimer() {
  const bool moving = state_ == State::Playing || state_ == State::Recording;
  const bool wasRunning = statusTimer_->isActive();
  if (updateInterval_ == 0 || !moving) {
    statusTimer_->stop();
  } else if (!statusTimer_->isActive() || statusTimer_->interval() != updateInterval_) {
    statusTimer_->start(updateInterval_);
  }
  if (statusTimer_->isActive() != wasRunning) emit statusUpdatesToggled();
}

int Transport::mode() const {
  switch (state_) {
    case State::NoFile: return mode::kNotReady;
    case State::Stopped: return mode::kStopped;
    case State::Playing: return mode::kPlaying;
    case State::Recording: return mode::kRecording;
    case State::PlayPaused:
    case State::RecordPaused: return mode::kPaused;
  }
  return mode::kNotReady;
}
qint64 Transport::positionFrames() const { return device_->positionFrames(); }
qint64 Transport::lengthFrames() const { return device_->lengthFrames(); }
int Transport::sampleRate() const { return device_->sampleRate(); }

DeviceError Transport::refusalCode(Refusal refusal) {
  switch (refusal) {
    case Refusal::None: return DeviceError::None;
    case Refusal::NoFile: return DeviceError::DeviceNotReady;
    case Refusal::NoFileName: return DeviceError::FilenameRequired;
    case Refusal::NothingRuns:
    case Refusal::RecordNotEnabled: return DeviceError::UnsupportedFunction;
    case Refusal::Playing:
    case Refusal::Recording: return DeviceError::DeviceBusy;
    case Refusal::NotRecordable: return DeviceError::FormatNotRecordable;
  }
  return DeviceError::Internal;
}

WaveDevice& Transport::device() { return *device_; }
std::shared_ptr<const WaveSummary> Transport::summary() const { return device_->summary(); }
std::vector<float> Transport::levels() { return device_->takePeaks(); }

DeviceError Transport::open(const QString& path, WavFileRefusal* refused) {
  // Opening drops the content: a recording must be stopped (and saved or given up) first.
  if (recordRun()) return refuse(Refusal::Recording);
  if (path.isEmpty()) return refuse(Refusal::NoFileName);
  WavFileRefusal refusal;
  // The device reads the new file before it lets go of the one it holds: a refused file leaves
  // it, and a run, as they were. Otherwise a run ends first (its finished() moves the state).
  const DeviceError e = device_->open(path, &refusal);
  if (refused) *refused = refusal;
  if (refusal.refused()) return conclude(e);
  recordingTarget_.clear();
  recordStart_ = {};
  enter(e == DeviceError::None ? State::Stopped : State::NoFile);
  return conclude(e);
}

DeviceError Transport::close() { return closeDevice(false); }
DeviceError Transport::closeLeavingTakes() { return closeDevice(true); }

DeviceError Transport::closeDevice(bool leavingTakes) {
  stopRun();
  if (leavingTakes) device_->closeLeavingTakes();
  else device_->close();
  enter(State::NoFile);
  return conclude(DeviceError::None);
}

DeviceError Transport::play(std::optional<qint64> fromFrame, std::optional<qint64> toFrame) {
  if (const Refusal r = refusalWhileRecording(); r != Refusal::None) return refuse(r);
  if (state_ == State::PlayPaused && !fromFrame && !toFrame) return conclude(resumeRun());
  return conclude(startPlay(fromFrame, toFrame));
}

DeviceError Transport::record(std::optional<qint64> fromFrame, std::optional<qint64> toFrame) {
  if (const Refusal r = refusalOf(Command::Record); r != Refusal::None) return refuse(r);
  if (state_ == State::RecordPaused && !fromFrame && !toFrame) return conclude(resumeRun());
  return conclude(startRecord(fromFrame, toFrame));
}

DeviceError Transport::pause() {
  if (const Refusal r = refusalOf(Command::Pause); r != Refusal::None) return refuse(r);
  return conclude(userAction(Command::Pause));
}

DeviceError Transport::stop() {
  if (const Refusal r = refusalOf(Command::Stop); r != Refusal::None) return refuse(r);
  return conclude(device_->stop());
}

DeviceError Transport::seek(qint64 frame) {
  if (const Refusal r = refusalWhileRecording(); r != Refusal::None) return refuse(r);
  // A position past either end goes to that end, as dragging to the end of the slider means.
  return conclude(device_->seek(std::clamp<qint64>(frame, 0, device_->lengthFrames())));
}

DeviceError Transport::save(const QString& path) {
  if (state_ == State::NoFile) return refuse(Refusal::NoFile);
  if (state_ == State::Playing) return refuse(Refusal::Playing);
  if (state_ == State::Recording) return refuse(Refusal::Recording);
  if (path.isEmpty()) return refuse(Refusal::NoFileName);
  // A paused run ends before its content is written: the saved file is then held stopped.
  stopRun();
  const DeviceError e = device_->save(path);
  // The device now holds the saved file, which a later recording is meant for; it is no new
  // recording any more, whose takes begin as its options say.
  if (e == DeviceError::None) {
    recordingTarget_.clear();
    recordStart_ = {};
  }
  return conclude(e);
}

DeviceError Transport::cut(const std::vector<FrameRange>& ranges, KeepOutcome& keep,
                           const std::function<bool()>& makeRoom, const std::function<void(size_t index)>& beforeRange,
                           size_t* failedStep) {
  if (const Refusal r = refusalWhileRecording(); r != Refusal::None) return refuse(r);
  stopRun();
  DeviceError e = DeviceError::None;
  size_t step = 0;
  for (; step < ranges.size() && e == DeviceError::None; ++step) {
    if (step > 0 && beforeRange) beforeRange(step);
    e = device_->deleteFrames(ranges[step].from, ranges[step].to.value_or(device_->lengthFrames()));
  }
  if (e != DeviceError::None) --step;
  if (failedStep) *failedStep = step;
  // The ranges are removed from the content only; one save writes what is left.
  while (e == DeviceError::None) {
    e = device_->saveKeeping(keep);
    if (e != DeviceError::DiskFull || !makeRoom || !makeRoom()) break;
  }
  if (e != DeviceError::None) {
    // The content no longer matches the file, which the failed save left as it was.
    const QString path = device_->path();
    device_->close();
    enter(device_->open(path) == DeviceError::None ? State::Stopped : State::NoFile);
  }
  return conclude(e);
}

DeviceError Transport::putBack(KeptVersion& version) {
  if (const Refusal r = refusalWhileRecording(); r != Refusal::None) return refuse(r);
  stopRun();
  return conclude(device_->putBack(version));
}

DeviceError Transport::previous() { return navigate(Command::Previous); }
DeviceError Transport::next() { return navigate(Command::Next); }
DeviceError Transport::back() { return navigate(Command::Back); }
DeviceError Transport::step() { return navigate(Command::Step); }

DeviceError Transport::navigate(Command command) {
  if (const Refusal r = refusalOf(command); r != Refusal::None) return refuse(r);
  return conclude(userAction(command));
}

DeviceError Transport::perform(Command command) {
  if (const Refusal r = refusalOf(command); r != Refusal::None) return refuse(r);
  bool cancel = false;
  emit commandRequested(command, cancel);
  refusal_ = Refusal::None;
  if (cancel) return error_ = DeviceError::None;
  error_ = userAction(command);
  emit changed();
  emit commandCompleted(command, error_);
  return error_;
}

bool Transport::isAvailable(Command command) const { return refusalOf(command) == Refusal::None; }

// The user's commands as the state table allows them; the typed commands check the same, but a
// typed play may also start another play while one runs.
Transport::Refusal Transport::refusalOf(Command command) const {
  switch (command) {
    case Command::Previous:
    case Command::Next:
    case Command::Back:
    case Command::Step: return refusalWhileRecording();
    case Command::Play:
      if (state_ == State::Playing) return Refusal::Playing;
      return refusalWhileRecording();
    case Command::Pause:
    case Command::Stop:
      if (state_ == State::NoFile) return Refusal::NoFile;
      return state_ == State::Stopped ? Refusal::NothingRuns : Refusal::None;
    case Command::Record:
      if (state_ == State::NoFile) return Refusal::NoFile;
      if (playRun()) return Refusal::Playing;
      if (state_ == State::Recording) return Refusal::Recording;
      if (!recordEnabled_) return Refusal::RecordNotEnabled;
      if (!device_->canRecord()) return Refusal::NotRecordable;
      return Refusal::None;
  }
  return Refusal::None;
}

// What refuses the commands that play or move the position: no file, or a recording under way.
Transport::Refusal Transport::refusalWhileRecording() const {
  if (state_ == State::NoFile) return Refusal::NoFile;
  return recordRun() ? Refusal::Recording : Refusal::None;
}

// A refused command ends here: nothing has changed but what the last command reports.
DeviceError Transport::refuse(Refusal refusal) {
  refusal_ = refusal;
  error_ = refusalCode(refusal);
  return error_;
}

// Every typed command ends here: the result is kept.
DeviceError Transport::conclude(DeviceError error) {
  refusal_ = Refusal::None;
  error_ = error;
  emit changed();
  return error;
}

DeviceError Transport::userAction(Command command) {
  const qint64 position = device_->positionFrames(), length = device_->lengthFrames();
  const qint64 second = device_->sampleRate();
  switch (command) {
    case Command::Play:
      if (state_ == State::PlayPaused) return resumeRun();
      // Play at the end starts again from the beginning rather than doing nothing.
      return startPlay(length > 0 && position >= length ? std::optional<qint64>(0) : std::nullopt, std::nullopt);
    case Command::Record:
      if (state_ == State::RecordPaused) return resumeRun();
      return startRecord(std::nullopt, recordTimerEnd_);
    case Command::Pause:
      if (state_ == State::PlayPaused || state_ == State::RecordPaused) return resumeRun();
      if (state_ == State::Playing || state_ == State::Recording) {
        // The device pauses even when the stream it ends reports an error; it may be resumed.
        const DeviceError e = device_->pause();
        enter(state_ == State::Playing ? State::PlayPaused : State::RecordPaused);
        return e;
      }
      return DeviceError::None;
    case Command::Stop: return device_->stop();
    case Command::Previous: return goTo(0);
    case Command::Next: return goTo(length);
    case Command::Back: return goTo(std::max<qint64>(position - second, 0));
    case Command::Step: return goTo(std::min(position + second, length));
  }
  return DeviceError::Internal;
}

DeviceError Transport::startPlay(std::optional<qint64> from, std::optional<qint64> to) {
  const DeviceError e = device_->play(from, to);
  if (e == DeviceError::None) enter(State::Playing);
  return e;
}

DeviceError Transport::startRecord(std::optional<qint64> from, std::optional<qint64> to) {
  // A recording into the file opened from disk is saved over it: it starts only while that file
  // is still the one loaded, as the save checks it again.
  const bool intoOpenedFile =
      recordingTarget_.isEmpty() || QFileInfo(recordingTarget_).absoluteFilePath() == device_->path();
  if (intoOpenedFile && device_->fileChangedOnDisk()) return DeviceError::FileChanged;
  const DeviceError e = device_->record(from, to, recordingTarget_, recordStart_);
  if (e == DeviceError::None) enter(State::Recording);
  return e;
}

// A resume that the sound card refuses ends the paused run, with the device's error as its result;
// the device tells no end of its own for it.
DeviceError Transport::resumeRun() {
  const DeviceError e = device_->resume();
  if (e == DeviceError::None) enter(state_ == State::PlayPaused ? State::Playing : State::Recording);
  else onFinished(e);
  return e;
}

// Moves the position; a play goes on from there.
DeviceError Transport::goTo(qint64 frame) {
  const bool playing = state_ == State::Playing;
  if (const DeviceError e = device_->seek(frame); e != DeviceError::None) return e;
  if (playing && frame < device_->lengthFrames()) return startPlay(std::nullopt, std::nullopt);
  return DeviceError::None;
}

DeviceError Transport::waitForEnd() {
  if (!running()) return runResult_;
  QPointer<Transport> self(this);
  QEventLoop loop;
  connect(device_.get(), &WaveDevice::finished, &loop, &QEventLoop::quit);  // after onFinished
  loop.exec();
  return self ? runResult_ : DeviceError::None;
}

bool Transport::running() const { return playRun() || recordRun(); }

// The device's stop tells the run's end (finished()), which moves the state.
void Transport::stopRun() {
  if (running()) device_->stop();
}

void Transport::onFinished(DeviceError result) {
  if (!running()) return;
  lastRunWasRecording_ = recordRun();
  enter(device_->isOpen() ? State::Stopped : State::NoFile);
  runResult_ = result;
  emit changed();
  // Delivered from the event loop, never from inside the command that ended the run.
  QMetaObject::invokeMethod(this, [this, result] { emit done(result); }, Qt::QueuedConnection);
}

void Transport::enter(State state) {
  state_ = state;
  waiting_ = waitingForSound();
  syncStatusTimer();
}
