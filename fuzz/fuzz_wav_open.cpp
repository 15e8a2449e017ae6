// SPDX-License-Identifier: GPL-3.0-or-later
// Opens any bytes as a WAV file in the sound device, then, where it opened for editing, deletes a
// range and saves the result beside it: neither may crash, hang or read past the file's end.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>

#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString folder = QDir::tempPath() + QStringLiteral("/vosket-fuzz-") + QString::number(::getpid());
  static const bool made = QDir().mkpath(folder);
  (void)made;
  const QString input = folder + QStringLiteral("/input.wav");
  const QString output = folder + QStringLiteral("/output.wav");
  {
    QFile f(input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  VirtualAudioBackend audio;
  WaveDevice dev(audio);
  if (dev.open(input) == DeviceError::None) {
    const qint64 length = dev.lengthFrames();
    (void)dev.positionFrames();
    if (dev.canRecord()) {
      dev.deleteFrames(length / 3, length / 2);
      dev.save(output);
    }
    dev.close();
  }
  QFile::remove(output);
  return 0;
}
