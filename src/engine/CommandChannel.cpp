/*
 * Runs a command string on the device its alias names. The text is first parsed into a record;
 * open and close then change the list of devices, while the other verbs look up an alias that is
 * already open and go through one switch. The first code that isn't zero ends the command and is
 * its result. A play with wait keeps the caller inside a nested event loop until the device
 * reports its end, so other events are still handled meanwhile.
 */
#include "engine/CommandChannel.h"

#include <QEventLoop>
#include <algorithm>

#include "engine/CommandStringParser.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "engine/WaveDevice.h"

namespace {

QString ModeWord(int m) {
  switch (m) {
    case mode::kStopped: return QStringLiteral("stopped");
    case mode::kPlaying: return QStringLiteral("playing");
    case mode::kRecording: return QStringLiteral("recording");
    case mode::kSeeking: return QStringLiteral("seeking");
    case mode::kPaused: return QStringLiteral("paused");
    case mode::kOpen: return QStringLiteral("open");
    default: return QStringLiteral("not ready");
  }
}

}  // namespace

CommandChannel::CommandChannel(AudioBackend& backend, QObject* parent) : QObject(parent), backend_(backend) {}

// Defined here, where WaveDevice is a complete type; the header only declares it, and the
// unique_ptr in each element needs the full type to delete it.
CommandChannel::~CommandChannel() = default;

bool CommandChannel::isOpen(const QString& alias) const {
  return std::any_of(elements_.begin(), elements_.end(), [&](const Element& e) { return e.named(alias); });
}

std::vector<CommandChannel::Element>::iterator CommandChannel::find(const QString& alias) {
  return std::find_if(elements_.begin(), elements_.end(), [&](const Element& e) { return e.named(alias); });
}

int CommandChannel::send(const QString& command, QString* reply) {
  if (reply) reply->clear();
  DeviceCommand cmd;
  if (const int e = ParseCommandString(command, cmd)) return e;
  if (cmd.verb == DeviceCommand::Verb::Open) return open(cmd);
  if (cmd.verb == DeviceCommand::Verb::Close) return close(cmd.device);
  const auto it = find(cmd.device);
  if (it == elements_.end()) return mci::kInvalidDeviceName;
  QString answer;
  const int e = run(cmd, *it->device, answer);
  // Copied on failure too; only status writes an answer, so for the other verbs this stays empty.
  if (reply) *reply = answer;
  return e;
}

int CommandChannel::open(const DeviceCommand& cmd) {
  // Checked before a device is made, so a second open under a used alias never touches the file.
  if (find(cmd.device) != elements_.end()) return mci::kDuplicateAlias;
  auto device = std::make_unique<WaveDevice>(backend_);
  // The device is still local here: if its file does not open it is destroyed on return and the
  // alias stays free.
  if (const int e = device->open(cmd.file)) return e;
  connect(device.get(), &WaveDevice::progress, this, &CommandChannel::progress);
  elements_.push_back({cmd.device, std::move(device)});
  return mci::kNoError;
}

int CommandChannel::close(const QString& alias) {
  if (alias.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
    elements_.clear();  // each device stops and lets go of its file as it is destroyed
    return mci::kNoError;
  }
  const auto it = find(alias);
  if (it == elements_.end()) return mci::kInvalidDeviceName;
  it->device->close();
  elements_.erase(it);
  return mci::kNoError;
}

int CommandChannel::run(const DeviceCommand& cmd, WaveDevice& device, QString& reply) {
  using V = DeviceCommand::Verb;
  switch (cmd.verb) {
    case V::Play:
      return cmd.wait ? playAndWait(device, cmd) : device.play(cmd.from, cmd.to);
    case V::Stop:
      return device.stop();
    case V::Seek:
      switch (cmd.seekTarget) {
        case DeviceCommand::SeekTarget::Start: return device.seek(0);
        case DeviceCommand::SeekTarget::End: return device.seek(device.lengthMs());
        // The parser leaves the target at Position only after it has stored a number in to, so the
        // optional holds a value.
        case DeviceCommand::SeekTarget::Position: return device.seek(*cmd.to);
      }
      return mci::kInternal;
    case V::Delete:
      // A missing from means the current position and a missing to the end, so a bare delete
      // removes everything after the position.
      return device.deleteRange(cmd.from.value_or(device.positionMs()), cmd.to.value_or(device.lengthMs()));
    case V::Save:
      return device.save(cmd.file);
    case V::Status:
      switch (cmd.item) {
        case DeviceCommand::Item::Length: reply = QString::number(device.lengthMs()); break;
        case DeviceCommand::Item::Position: reply = QString::number(device.positionMs()); break;
        case DeviceCommand::Item::Mode: reply = ModeWord(device.mode()); break;
      }
      return mci::kNoError;
    // send() handles these two before it looks up a device, so they don't reach this switch.
    case V::Open:
    case V::Close:
      break;
  }
  return mci::kInternal;
}

// "play ... wait": returns when the play has ended, with its result.
int CommandChannel::playAndWait(WaveDevice& device, const DeviceCommand& cmd) {
  int result = mci::kNoError;
  bool ended = false;
  QEventLoop loop;
  const auto connection = QObject::connect(&device, &WaveDevice::finished, &loop, [&](int r) {
    result = r;
    ended = true;
    loop.quit();
  });
  if (const int e = device.play(cmd.from, cmd.to)) {
    QObject::disconnect(connection);
    return e;
  }
  // If the end was reported inside play(), quit() came before the loop ran and had no effect;
  // exec() would then wait for a signal that had already passed.
  if (!ended) loop.exec();
  QObject::disconnect(connection);
  return result;
}
