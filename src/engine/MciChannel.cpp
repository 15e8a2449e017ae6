/*
 * Runs command strings against a list of open wave devices, each known by its alias. A command is
 * parsed first; open and close change the list itself, while the other verbs look up their device
 * and are carried out on it. Results are error codes, with 0-style success from the device passed
 * straight through, and only status queries produce reply text. A play with "wait" blocks its
 * caller in a nested event loop until the device reports its end.
 */
#include "engine/MciChannel.h"

#include <QEventLoop>
#include <algorithm>

#include "engine/MciCommandParser.h"
#include "engine/MciErrors.h"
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

MciChannel::MciChannel(AudioBackend& backend, QObject* parent) : QObject(parent), backend_(backend) {}

MciChannel::~MciChannel() = default;

bool MciChannel::isOpen(const QString& alias) const {
  return std::any_of(elements_.begin(), elements_.end(), [&](const Element& e) { return e.named(alias); });
}

std::vector<MciChannel::Element>::iterator MciChannel::find(const QString& alias) {
  return std::find_if(elements_.begin(), elements_.end(), [&](const Element& e) { return e.named(alias); });
}

int MciChannel::send(const QString& command, QString* reply) {
  // Cleared before parsing, so a failed command never leaves the answer of an earlier one in the
  // caller's string.
  if (reply) reply->clear();
  MciCommand cmd;
  if (const int e = ParseMciCommand(command, cmd)) return e;
  if (cmd.verb == MciCommand::Verb::Open) return open(cmd);
  if (cmd.verb == MciCommand::Verb::Close) return close(cmd.device);
  const auto it = find(cmd.device);
  if (it == elements_.end()) return mci::kInvalidDeviceName;
  QString answer;
  const int e = run(cmd, *it->device, answer);
  if (reply) *reply = answer;
  return e;
}

int MciChannel::open(const MciCommand& cmd) {
  if (find(cmd.device) != elements_.end()) return mci::kDuplicateAlias;
  auto device = std::make_unique<WaveDevice>(backend_);
  // The device joins the list only after its file has opened; on failure it is destroyed here and
  // the alias stays free.
  if (const int e = device->open(cmd.file)) return e;
  connect(device.get(), &WaveDevice::progress, this, &MciChannel::progress);
  elements_.push_back({cmd.device, std::move(device)});
  return mci::kNoError;
}

int MciChannel::close(const QString& alias) {
  // Tested before the alias lookup, so "all" in either case means every device, and it succeeds
  // even when none is open.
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

int MciChannel::run(const MciCommand& cmd, WaveDevice& device, QString& reply) {
  using V = MciCommand::Verb;
  switch (cmd.verb) {
    case V::Play:
      return cmd.wait ? playAndWait(device, cmd) : device.play(cmd.from, cmd.to);
    case V::Stop:
      return device.stop();
    case V::Seek:
      switch (cmd.seekTarget) {
        case MciCommand::SeekTarget::Start: return device.seek(0);
        case MciCommand::SeekTarget::End: return device.seek(device.lengthMs());
        // cmd.to is dereferenced without a test, so a seek to a position must arrive with it set.
        case MciCommand::SeekTarget::Position: return device.seek(*cmd.to);
      }
      return mci::kInternal;
    case V::Delete:
      // Missing bounds default to the current position and the end: at 2000 ms of 5000, a plain
      // delete removes 2000 to 5000, and one with only "to 3000" removes 2000 to 3000.
      return device.deleteRange(cmd.from.value_or(device.positionMs()), cmd.to.value_or(device.lengthMs()));
    case V::Save:
      return device.save(cmd.file);
    case V::Status:
      switch (cmd.item) {
        case MciCommand::Item::Length: reply = QString::number(device.lengthMs()); break;
        case MciCommand::Item::Position: reply = QString::number(device.positionMs()); break;
        case MciCommand::Item::Mode: reply = ModeWord(device.mode()); break;
      }
      return mci::kNoError;
    case V::Open:
    case V::Close:
      break;
  }
  return mci::kInternal;
}

// "play ... wait": returns when the play has ended, with its result.
int MciChannel::playAndWait(WaveDevice& device, const MciCommand& cmd) {
  int result = mci::kNoError;
  bool ended = false;
  QEventLoop loop;
  // Connected before the play starts, so that an end reported while play() is still running is not
  // missed.
  const auto connection = QObject::connect(&device, &WaveDevice::finished, &loop, [&](int r) {
    result = r;
    ended = true;
    loop.quit();
  });
  if (const int e = device.play(cmd.from, cmd.to)) {
    QObject::disconnect(connection);
    return e;
  }
  // A quit() before exec() has no effect, so entering the loop after the end was already reported
  // would wait for a signal that has come and gone.
  if (!ended) loop.exec();
  QObject::disconnect(connection);
  return result;
}
