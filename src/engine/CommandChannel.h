#pragma once
// The command-string channel: runs waveaudio command strings (CommandStringParser.h) on devices of
// its own, one WaveDevice for each alias that "open" names, apart from the media control's device.
// Lives on the user-interface thread. A device stays open until "close <alias>" or "close all",
// or until the channel is destroyed.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class AudioBackend;
class WaveDevice;
struct DeviceCommand;

class CommandChannel : public QObject {
  Q_OBJECT
 public:
  explicit CommandChannel(AudioBackend& backend, QObject* parent = nullptr);
  ~CommandChannel() override;

  // Runs one command string: 0 or an mci:: error code (DeviceError.h). reply, when given, receives
  // what the command answers ("status": a number of milliseconds or a mode word), else empty.
  int send(const QString& command, QString* reply = nullptr);

  bool isOpen(const QString& alias) const;

 signals:
  // Progress of a long save or delete on any of the channel's devices, 0 to 100.
  void progress(int percent);

 private:
  struct Element {
    QString alias;
    std::unique_ptr<WaveDevice> device;
    bool named(const QString& name) const { return alias.compare(name, Qt::CaseInsensitive) == 0; }  // names ignore case
  };
  int open(const DeviceCommand& cmd);
  int close(const QString& alias);
  int run(const DeviceCommand& cmd, WaveDevice& device, QString& reply);
  static int playAndWait(WaveDevice& device, const DeviceCommand& cmd);
  std::vector<Element>::iterator find(const QString& alias);

  AudioBackend& backend_;
  std::vector<Element> elements_;
};
