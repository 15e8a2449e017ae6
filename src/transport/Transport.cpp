#include "transport/Transport.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "engine/DeviceMode.h"
#include "engine/DeviceError.h"
#include "engine/WaveDevice.h"

namespace {

template <typename T>
std::optional<T> Take(std::optional<T>& v) {
  return std::exchange(v, std::nullopt);
}

}  // namespace

Transport::Transport(AudioBackend& backend, QObject* parent)
    : QObject(parent), device_(std::make_unique<WaveDevice>(backend)) {
  connect(device_.get(), &WaveDevice::finished, this, &Transport::onFinished);
  statusTimer_ = new QTimer(this);
  statusTimer_->setObjectName(QStringLiteral("statusTimer"));
  connect(statusTimer_, &QTimer::timeout, this, &Transport::statusUpdate);
}

Transport::~Transport() {
  // Ending here is no news to anyone: the device goes with the program.
  device_->disconnect(this);
}

void Transport::setRecordEnabled(bool v) {
  recordEnabled_ = v;
  emit changed();
}

void Transport::setUpdateInterval(qint32 ms) {
  updateInterval_ = std::max<qint32>(ms, 0);
  if (updateInterval_ == 0) {
    statusTimer_->stop();
  } else if (!statusTimer_->isActive() || statusTimer_->interval() != updateInterval_) {
    statusTimer_->start(updateInterval_);
  }
}

int Transport::mode() const { return device_->mode(); }
qint64 Transport::position() const { return device_->positionMs(); }
qint64 Transport::length() const { return device_->lengthMs(); }
qint64 Transport::positionFrames() const { return device_->positionFrames(); }
qint64 Transport::lengthFrames() const { return device_->lengthFrames(); }
int Transport::sampleRate() const { return device_->sampleRate(); }
QString Transport::errorMessage() const { return DeviceErrorText(error_); }
WaveDevice& Transport::device() { return *device_; }
std::shared_ptr<const WaveSummary> Transport::summary() const { return device_->summary(); }
std::vector<float> Transport::levels() { return device_->takePeaks(); }

int Transport::open() {
  stopRun();
  settleRun(mci::kNoError);
  device_->close();
  enter(State::NoFile);
  const int e = fileName_.isEmpty() ? mci::kFilenameRequired : device_->open(fileName_);
  if (e == 0) enter(State::Stopped);
  return conclude(e, false);
}

int Transport::close() { return closeDevice(false); }
int Transport::closeLeavingTakes() { return closeDevice(true); }

int Transport::closeDevice(bool leavingTakes) {
  stopRun();
  settleRun(mci::kNoError);
  if (leavingTakes) device_->closeLeavingTakes();
  else device_->close();
  enter(State::NoFile);
  return conclude(mci::kNoError, false);
}

int Transport::play() {
  if (state_ == State::PlayPaused && !from_ && !to_) return conclude(resumeRun(), true);
  return conclude(startPlay(Take(from_), Take(to_)), true);
}

int Transport::record() {
  if (state_ == State::RecordPaused && !from_ && !to_) return conclude(resumeRun(), true);
  return conclude(startRecord(), true);
}

int Transport::pause() { return conclude(userAction(Command::Pause), false); }

int Transport::stop() { return conclude(device_->stop(), false); }

int Transport::seek() {
  from_.reset();
  const std::optional<qint64> to = Take(to_);
  int e = mci::kNoError;
  if (!device_->isOpen()) e = mci::kDeviceNotReady;
  else if (!to) e = mci::kMissingParameter;
  // A position past either end goes to that end, as dragging to the end of the slider means.
  else e = device_->seek(std::clamp<qint64>(*to, 0, device_->lengthMs()));
  return conclude(e, false);
}

int Transport::save() {
  int e = mci::kNoError;
  if (!device_->isOpen()) e = mci::kDeviceNotReady;
  else if (fileName_.isEmpty()) e = mci::kFilenameRequired;
  else e = device_->save(fileName_);
  return conclude(e, false);
}

int Transport::previous() { return conclude(userAction(Command::Previous), false); }
int Transport::next() { return conclude(userAction(Command::Next), false); }
int Transport::back() { return conclude(userAction(Command::Back), false); }
int Transport::step() { return conclude(userAction(Command::Step), false); }

void Transport::perform(Command command) {
  if (!isAvailable(command)) return;
  bool cancel = false;
  emit commandRequested(command, cancel);
  if (cancel) return;
  error_ = userAction(command);
  settleRun(error_);
  emit changed();
  emit commandCompleted(command, error_);
}

bool Transport::isAvailable(Command command) const {
  const bool stopped = state_ == State::Stopped;
  const bool running = state_ == State::Playing || state_ == State::Recording;
  const bool paused = state_ == State::PlayPaused || state_ == State::RecordPaused;
  switch (command) {
    case Command::Previous:
    case Command::Next:
    case Command::Back:
    case Command::Step: return stopped || state_ == State::Playing || state_ == State::PlayPaused;
    case Command::Play: return stopped || state_ == State::PlayPaused;
    case Command::Pause:
    case Command::Stop: return running || paused;
    case Command::Record:
      return recordEnabled_ && device_->canRecord() && (stopped || state_ == State::RecordPaused);
  }
  return false;
}

// Every typed command ends here: a run that the command ended gets its done(), Wait applies to
// this one command, and the result is kept.
int Transport::conclude(int error, bool waitable) {
  const bool wait = std::exchange(wait_, false);
  settleRun(error);
  if (error == 0 && wait && waitable) error = waitForEnd();
  error_ = error;
  emit changed();
  return error;
}

int Transport::userAction(Command command) {
  const qint64 position = device_->positionMs(), length = device_->lengthMs();
  switch (command) {
    case Command::Play: {
      if (state_ == State::PlayPaused) return resumeRun();
      std::optional<qint64> from = Take(from_);
      // Play at the end starts again from the beginning rather than doing nothing.
      if (!from && length > 0 && position >= length) from = 0;
      return startPlay(from, Take(to_));
    }
    case Command::Record:
      if (state_ == State::RecordPaused) return resumeRun();
      return startRecord();
    case Command::Pause:
      if (state_ == State::PlayPaused || state_ == State::RecordPaused) return resumeRun();
      if (state_ == State::Playing || state_ == State::Recording) {
        const int e = device_->pause();
        if (e == 0) enter(state_ == State::Playing ? State::PlayPaused : State::RecordPaused);
        return e;
      }
      return device_->isOpen() ? mci::kNoError : mci::kDeviceNotReady;
    case Command::Stop: return device_->stop();
    case Command::Previous: return goTo(0);
    case Command::Next: return goTo(length);
    case Command::Back: return goTo(std::max<qint64>(position - kStepMs, 0));
    case Command::Step: return goTo(std::min(position + kStepMs, length));
  }
  return mci::kInternal;
}

int Transport::startPlay(std::optional<qint64> from, std::optional<qint64> to) {
  const int e = device_->play(from, to);
  if (e == 0) enter(State::Playing);
  return e;
}

int Transport::startRecord() {
  const std::optional<qint64> from = Take(from_), to = Take(to_);
  if (!device_->isOpen()) return mci::kDeviceNotReady;
  if (!recordEnabled_) return mci::kUnsupportedFunction;
  // A recording into the file opened from disk is saved over it: it starts only while that file
  // is still the one loaded, as the save checks it again.
  if (QFileInfo(fileName_).absoluteFilePath() == device_->path() && device_->fileChangedOnDisk()) return mci::kFileChanged;
  const int e = device_->record(from, to, fileName_);
  if (e == 0) enter(State::Recording);
  return e;
}

int Transport::resumeRun() {
  const int e = device_->resume();
  if (e == 0) enter(state_ == State::PlayPaused ? State::Playing : State::Recording);
  return e;
}

// Moves the position; a play goes on from there.
int Transport::goTo(qint64 ms) {
  const bool playing = state_ == State::Playing;
  if (const int e = device_->seek(ms)) return e;
  if (playing && ms < device_->lengthMs()) return startPlay(std::nullopt, std::nullopt);
  return mci::kNoError;
}

// For Wait: runs the event loop until the run just started has ended.
int Transport::waitForEnd() {
  if (!running()) return runResult_;
  QPointer<Transport> self(this);
  QEventLoop loop;
  connect(device_.get(), &WaveDevice::finished, &loop, &QEventLoop::quit);  // after onFinished
  loop.exec();
  return self ? runResult_ : mci::kNoError;
}

bool Transport::running() const { return playRun() || recordRun(); }

void Transport::stopRun() {
  const int m = device_->mode();
  if (m == mode::kPlaying || m == mode::kRecording || m == mode::kPaused) device_->stop();
}

// A run that a failed command ended (a resume the sound card refused) ends without the device's
// notice; it still gets its done().
void Transport::settleRun(int result) {
  const int m = device_->mode();
  if (running() && m != mode::kPlaying && m != mode::kRecording && m != mode::kPaused) onFinished(result);
}

void Transport::onFinished(int result) {
  if (!running()) return;
  lastRunWasRecording_ = recordRun();
  enter(device_->isOpen() ? State::Stopped : State::NoFile);
  runResult_ = result;
  emit changed();
  // Delivered from the event loop, never from inside the command that ended the run.
  QMetaObject::invokeMethod(this, [this, result] { emit done(result); }, Qt::QueuedConnection);
}

void Transport::enter(State state) { state_ = state; }
