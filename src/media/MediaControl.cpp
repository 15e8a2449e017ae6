#include "media/MediaControl.h"

#include "media/MciErrors.h"

// Placeholder until the sound device is wired in: holds the properties, opens nothing.
MediaControl::MediaControl(AudioBackend& backend, QWidget* parent) : QWidget(parent) {
  (void)backend;
}

MediaControl::~MediaControl() = default;

void MediaControl::setRecordEnabled(bool v) { recordEnabled_ = v; }
void MediaControl::setUpdateInterval(qint32 ms) { updateInterval_ = ms; }
int MediaControl::Mode() const { return mode::kNotReady; }
qint64 MediaControl::Position() const { return 0; }
qint64 MediaControl::Length() const { return 0; }
QString MediaControl::ErrorMessage() const { return MciErrorText(error_); }
void MediaControl::setCommand(const QString& command) {
  error_ = command.compare(QStringLiteral("close"), Qt::CaseInsensitive) == 0 ? 0 : mci::kDeviceNotReady;
}
void MediaControl::press(Button) {}
WaveDevice& MediaControl::device() { qFatal("no sound device yet"); }
