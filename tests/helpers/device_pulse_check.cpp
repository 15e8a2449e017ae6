// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device on the real PortAudio backend, for the end-to-end test:
//   device_pulse_check record <new.wav> <ms>   records ms into a new 44.1 kHz 16-bit mono file
//   device_pulse_check play <file.wav>          plays the file to its end
//   device_pulse_check tone <file.wav>          prints "frames F hz H quiet Q": the frame count,
//                                               the frequency from zero crossings, and how many
//                                               50 ms windows after the first 200 ms are silent
// Exits 0 when the device reported success.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/WaveDevice.h"
#include "platform/AudioBackend.h"

namespace {
QByteArray Le(quint32 v, int n) {
  QByteArray b(n, 0);
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

// Runs the event loop until the device reports the end of its command; its result, or none.
std::optional<DeviceError> WaitFinished(WaveDevice& dev, int timeoutMs) {
  std::optional<DeviceError> result;
  bool done = false;
  QObject::connect(&dev, &WaveDevice::finished, [&](DeviceError r) {
    result = r;
    done = true;
  });
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return result;
}

int Tone(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return 2;
  const QByteArray all = f.readAll();
  const QByteArray data = all.mid(all.indexOf("data", 12) + 8);
  const auto* s = reinterpret_cast<const qint16*>(data.constData());
  const qsizetype n = data.size() / 2;
  qint64 crossings = 0;
  for (qsizetype i = 8820; i < n; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  const double hz = n > 8820 ? crossings / 2.0 / ((n - 8820) / 44100.0) : 0;
  int quiet = 0;
  for (qsizetype w = 8820; w + 2205 <= n; w += 2205) {
    double sum = 0;
    for (qsizetype i = w; i < w + 2205; ++i) sum += double(s[i]) * s[i];
    if (std::sqrt(sum / 2205) < 1000) ++quiet;
  }
  std::printf("frames %lld hz %.1f quiet %d\n", static_cast<long long>(n), hz, quiet);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return 2;
  if (args[1] == QLatin1String("tone")) return Tone(args[2]);
  auto backend = CreatePortAudioBackend();
  WaveDevice dev(*backend);
  if (args[1] == QLatin1String("record") && args.size() == 4) {
    const QString target = args[2];
    const QString templ = target + QStringLiteral(".template");
    QFile t(templ);
    if (!t.open(QIODevice::WriteOnly)) return 2;
    const quint32 rate = 44100;
    t.write("RIFF" + Le(36, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(rate, 4) + Le(rate * 2, 4) +
            Le(2, 2) + Le(16, 2) + "data" + Le(0, 4));
    t.close();
    DeviceError e = dev.open(templ);
    if (e == DeviceError::None && (e = dev.record(0, args[3].toLongLong() * rate / 1000)) != DeviceError::None)
      std::printf("record %d\n", DeviceErrorCode(e));
    if (e != DeviceError::None) {
      QFile::remove(templ);
      return 1;
    }
    const std::optional<DeviceError> r = WaitFinished(dev, 20000);
    std::printf("finished %d lost %llu\n", r ? DeviceErrorCode(*r) : -1, static_cast<unsigned long long>(dev.lostFrames()));
    if (r != DeviceError::None) return 1;
    e = dev.save(target);
    std::printf("save %d\n", DeviceErrorCode(e));
    dev.close();
    QFile::remove(templ);
    return e == DeviceError::None ? 0 : 1;
  }
  if (args[1] == QLatin1String("play")) {
    if (const DeviceError e = dev.open(args[2]); e != DeviceError::None) return std::printf("open %d\n", DeviceErrorCode(e)), 1;
    QElapsedTimer t;
    t.start();
    if (const DeviceError e = dev.play(); e != DeviceError::None) return std::printf("play %d\n", DeviceErrorCode(e)), 1;
    const std::optional<DeviceError> r = WaitFinished(dev, 20000);
    std::printf("finished %d after %lld ms, position %lld of %lld frames\n", r ? DeviceErrorCode(*r) : -1,
                static_cast<long long>(t.elapsed()),
                static_cast<long long>(dev.positionFrames()), static_cast<long long>(dev.lengthFrames()));
    return r == DeviceError::None && dev.positionFrames() == dev.lengthFrames() ? 0 : 1;
  }
  return 2;
}
