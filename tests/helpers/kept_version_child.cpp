// SPDX-License-Identifier: GPL-3.0-or-later
// kept_version_child WAV FROM TO: opens WAV, deletes the frames [FROM, TO), saves it keeping the
// version it replaces, prints "kept <code> <bytes kept>" and then waits, holding the version, until
// it is killed: what a killed program leaves of its undo data.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: kept_version_child WAV FROM TO\n");
    return 2;
  }
  VirtualAudioBackend audio;
  WaveDevice dev(audio);
  if (dev.open(args[1]) != DeviceError::None ||
      dev.deleteFrames(args[2].toLongLong(), args[3].toLongLong()) != DeviceError::None)
    return 2;
  KeepOutcome out;
  const DeviceError e = dev.saveKeeping(out);
  std::printf("kept %d %lld\n", DeviceErrorCode(e), static_cast<long long>(out.kept ? out.kept->bytesKept() : -1));
  std::fflush(stdout);
  for (;;) QThread::sleep(1);
}
