/*
 * Drives a WaveDevice from text commands and from a row of buttons. setCommand() goes through
 * runCommand() and press() through buttonAction(), and several commands share the button's action.
 * Both then call settleRun(), which ends a run the device is no longer in, and updateButtons(),
 * which derives the enabled buttons from the device's mode. run_ remembers whether a play or a
 * recording is under way, which a paused mode alone does not tell. Whichever way a run ends,
 * onFinished() clears run_, keeps the result and queues done().
 */
#include "media/MediaControl.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "engine/DeviceError.h"
#include "media/TransportIcons.h"
#include "engine/WaveDevice.h"

namespace {

struct ButtonInfo {
  MediaControl::Button button;
  const char16_t* tip;
};

// The order here is the order in the row, left to right; buttons_ is indexed by the enumeration
// value instead, so the two may differ.
const ButtonInfo kButtons[MediaControl::kButtonCount] = {
    {MediaControl::Button::Prev, u"先頭へ"},     {MediaControl::Button::Next, u"末尾へ"},
    {MediaControl::Button::Play, u"再生"},       {MediaControl::Button::Pause, u"一時停止"},
    {MediaControl::Button::Back, u"戻る"},       {MediaControl::Button::Step, u"進む"},
    {MediaControl::Button::Stop, u"停止"},       {MediaControl::Button::Record, u"録音"},
};

// Hands out the value and leaves the optional empty, so a From or To serves one command and does
// not leak into the next.
template <typename T>
std::optional<T> Take(std::optional<T>& v) {
  return std::exchange(v, std::nullopt);
}

}  // namespace

MediaControl::MediaControl(AudioBackend& backend, QWidget* parent)
    : QWidget(parent), device_(std::make_unique<WaveDevice>(backend)) {
  connect(device_.get(), &WaveDevice::finished, this, &MediaControl::onFinished);
  statusTimer_ = new QTimer(this);
  statusTimer_->setObjectName(QStringLiteral("statusTimer"));
  connect(statusTimer_, &QTimer::timeout, this, &MediaControl::statusUpdate);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const ButtonInfo& info : kButtons) {
    auto* b = new QToolButton(this);
    b->setIcon(TransportIcon(info.button));
    b->setToolTip(QString::fromUtf16(info.tip));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    const Button which = info.button;
    connect(b, &QToolButton::clicked, this, [this, which] { press(which); });
    row->addWidget(b);
    buttons_[static_cast<int>(which)] = b;
  }
  // Comes last, since it sets the state of every button and needs them all created.
  updateButtons();
}

MediaControl::~MediaControl() {
  // Ending here is no news to anyone: the device goes with the window.
  device_->disconnect(this);
}

void MediaControl::setRecordEnabled(bool v) {
  recordEnabled_ = v;
  updateButtons();
}

void MediaControl::setUpdateInterval(qint32 ms) {
  updateInterval_ = std::max<qint32>(ms, 0);
  // 0, or a negative value raised to 0, turns the updates off. A timer already running at the
  // wanted interval is left alone, as a restart would delay its next tick.
  if (updateInterval_ == 0) {
    statusTimer_->stop();
  } else if (!statusTimer_->isActive() || statusTimer_->interval() != updateInterval_) {
    statusTimer_->start(updateInterval_);
  }
}

int MediaControl::Mode() const { return device_->mode(); }
qint64 MediaControl::Position() const { return device_->positionMs(); }
qint64 MediaControl::Length() const { return device_->lengthMs(); }
QString MediaControl::ErrorMessage() const { return DeviceErrorText(error_); }
WaveDevice& MediaControl::device() { return *device_; }

void MediaControl::setCommand(const QString& command) {
  const bool wait = std::exchange(wait_, false);  // Wait holds for this one command
  const QString verb = command.trimmed().toLower();
  int e = runCommand(verb);
  // Settled before the wait, so that a run already over is not waited for.
  settleRun(e);
  if (e == 0 && wait && (verb == u"play" || verb == u"record")) e = waitForEnd();
  error_ = e;
  updateButtons();
}

void MediaControl::press(Button b) {
  // The enabled state set by updateButtons() is thus also the guard for presses that come from
  // code.
  if (!button(b)->isEnabled()) return;
  bool cancel = false;
  // A receiver can set cancel to keep the built-in action from running; buttonCompleted is then
  // not sent either.
  emit buttonClicked(b, cancel);
  if (cancel) return;
  error_ = buttonAction(b);
  settleRun(error_);
  updateButtons();
  emit buttonCompleted(b, error_);
}

int MediaControl::runCommand(const QString& verb) {
  if (verb == u"open") {
    stopRun();
    device_->close();
    // The old file is closed by now, so a missing name or a failed open leaves nothing open.
    return fileName_.isEmpty() ? mci::kFilenameRequired : device_->open(fileName_);
  }
  if (verb == u"close") {
    stopRun();
    device_->close();
    return mci::kNoError;
  }
  const int m = device_->mode();
  if (verb == u"play") {
    // Only a paused play without a new From or To is resumed; with either one set, or with a
    // recording paused, a new play is started.
    if (m == mode::kPaused && run_ == Run::Play && !from_ && !to_) return device_->resume();
    return startPlay(Take(from_), Take(to_));
  }
  if (verb == u"record") {
    if (m == mode::kPaused && run_ == Run::Record && !from_ && !to_) return device_->resume();
    return startRecord();
  }
  // Shares the button's toggle: a pause command while paused resumes.
  if (verb == u"pause") return buttonAction(Button::Pause);
  if (verb == u"stop") return device_->stop();
  if (verb == u"save") {
    if (!device_->isOpen()) return mci::kDeviceNotReady;
    if (fileName_.isEmpty()) return mci::kFilenameRequired;
    return device_->save(fileName_);
  }
  if (verb == u"seek") {
    // A seek uses To alone; a From left over is dropped so that it cannot shift the start of a
    // later play.
    from_.reset();
    const std::optional<qint64> to = Take(to_);
    if (!device_->isOpen()) return mci::kDeviceNotReady;
    if (!to) return mci::kMissingParameter;
    // A position past either end goes to that end, as dragging to the end of the slider means.
    return device_->seek(std::clamp<qint64>(*to, 0, device_->lengthMs()));
  }
  if (verb == u"prev") return buttonAction(Button::Prev);
  if (verb == u"next") return buttonAction(Button::Next);
  if (verb == u"back") return buttonAction(Button::Back);
  if (verb == u"step") return buttonAction(Button::Step);
  return mci::kUnrecognizedCommand;
}

int MediaControl::buttonAction(Button b) {
  const int m = device_->mode();
  const qint64 position = device_->positionMs(), length = device_->lengthMs();
  switch (b) {
    case Button::Play: {
      // Unlike the play command, the button resumes even when From or To is set, and leaves them
      // for a later command.
      if (m == mode::kPaused && run_ == Run::Play) return device_->resume();
      std::optional<qint64> from = Take(from_);
      // Play at the end starts again from the beginning rather than doing nothing.
      if (!from && length > 0 && position >= length) from = 0;
      return startPlay(from, Take(to_));
    }
    case Button::Record:
      if (m == mode::kPaused && run_ == Run::Record) return device_->resume();
      return startRecord();
    case Button::Pause:
      // Pause toggles between pausing and resuming. With the device open but nothing running it
      // does nothing and reports no error.
      if (m == mode::kPaused) return device_->resume();
      if (m == mode::kPlaying || m == mode::kRecording) return device_->pause();
      return device_->isOpen() ? mci::kNoError : mci::kDeviceNotReady;
    case Button::Stop: return device_->stop();
    case Button::Prev: return goTo(0);
    case Button::Next: return goTo(length);
    case Button::Back: return goTo(std::max<qint64>(position - kStepMs, 0));
    case Button::Step: return goTo(std::min(position + kStepMs, length));
  }
  return mci::kInternal;
}

int MediaControl::startPlay(std::optional<qint64> from, std::optional<qint64> to) {
  const int e = device_->play(from, to);
  // run_ changes only on success; after a refusal settleRun() decides from the device's mode
  // whether an earlier run has ended.
  if (e == 0) run_ = Run::Play;
  return e;
}

int MediaControl::startRecord() {
  // Taken before the checks, so a refused recording uses up From and To as well.
  const std::optional<qint64> from = Take(from_), to = Take(to_);
  if (!device_->isOpen()) return mci::kDeviceNotReady;
  if (!recordEnabled_) return mci::kUnsupportedFunction;
  const int e = device_->record(from, to);
  if (e == 0) run_ = Run::Record;
  return e;
}

// Moves the position; a play goes on from there.
int MediaControl::goTo(qint64 ms) {
  const bool playing = device_->mode() == mode::kPlaying;
  if (const int e = device_->seek(ms)) return e;
  // At the very end nothing is left to play, so Next during a play moves there without starting
  // again.
  if (playing && ms < device_->lengthMs()) return startPlay(std::nullopt, std::nullopt);
  return mci::kNoError;
}

// For Wait: runs the event loop until the play or recording just started has ended.
int MediaControl::waitForEnd() {
  // The run may be over already; no further finished signal would come to quit the loop, so its
  // result is returned at once.
  if (run_ == Run::None) return runResult_;
  QPointer<MediaControl> self(this);
  QEventLoop loop;
  // Slots run in the order they were connected, and onFinished was connected in the constructor,
  // so runResult_ is set before the loop is told to quit.
  connect(device_.get(), &WaveDevice::finished, &loop, &QEventLoop::quit);  // after onFinished
  loop.exec();
  return self ? runResult_ : mci::kNoError;
}

void MediaControl::stopRun() {
  const int m = device_->mode();
  if (m == mode::kPlaying || m == mode::kRecording || m == mode::kPaused) device_->stop();
}

// A run that a failed command ended (a resume the sound card refused) ends without the device's
// notice; it still gets its done().
void MediaControl::settleRun(int result) {
  const int m = device_->mode();
  if (run_ != Run::None && m != mode::kPlaying && m != mode::kRecording && m != mode::kPaused) onFinished(result);
}

void MediaControl::onFinished(int result) {
  // An end can be noticed twice, by the device's signal and by settleRun(); the first clears run_,
  // so done() is sent once for a run.
  if (run_ == Run::None) return;
  // run_ is cleared before updateButtons(), which reads it.
  lastRun_ = std::exchange(run_, Run::None);
  runResult_ = result;
  updateButtons();
  // Delivered from the event loop, as a notification of the control, never from inside the
  // command that ended the run.
  QMetaObject::invokeMethod(this, [this, result] { emit done(result); }, Qt::QueuedConnection);
}

void MediaControl::updateButtons() {
  const int m = device_->mode();
  const bool playing = m == mode::kPlaying, recording = m == mode::kRecording;
  const bool paused = m == mode::kPaused;
  const bool stopped = device_->isOpen() && !playing && !recording && !paused;
  const bool pausedPlay = paused && run_ == Run::Play, pausedRecord = paused && run_ == Run::Record;
  // Moving the position is offered when stopped, playing or in a paused play, but not while a
  // recording runs or is paused. Likewise a paused play can be continued only with Play or Pause,
  // and a paused recording only with Record or Pause.
  const bool navigate = stopped || playing || pausedPlay;
  auto set = [this](Button b, bool on) { button(b)->setEnabled(on); };
  set(Button::Prev, navigate);
  set(Button::Next, navigate);
  set(Button::Back, navigate);
  set(Button::Step, navigate);
  set(Button::Play, stopped || pausedPlay);
  set(Button::Pause, playing || recording || paused);
  set(Button::Stop, playing || recording || paused);
  set(Button::Record, recordEnabled_ && device_->canRecord() && (stopped || pausedRecord));
}
