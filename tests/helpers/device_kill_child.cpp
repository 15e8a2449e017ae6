// A child process for the kill tests: records on the virtual sound card in real time, or saves an
// edit, printing how far it got, until the parent kills it.
//   device_kill_child record <wav>   records at the start of wav, printing "take <path>" and then
//                                    "recorded <ms>" after every 10 ms of sound
//   device_kill_child save <wav> <target> <from> <to>   deletes [from, to) ms, prints "saving",
//                                    saves to target, prints "saved <code>"
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  VirtualAudioBackend audio;
  WaveDevice dev(audio);
  if (args.size() < 3 || dev.open(args[2]) != 0) return 2;
  if (args[1] == QLatin1String("record")) {
    if (dev.record() != 0) return 3;
    std::printf("take %s\n", qPrintable(dev.takeFilePath()));
    for (;;) {
      audio.advance(10);
      std::printf("recorded %lld\n", static_cast<long long>(dev.positionMs()));
      std::fflush(stdout);
      QThread::msleep(10);
      QCoreApplication::processEvents();
    }
  }
  if (args[1] == QLatin1String("save") && args.size() == 6) {
    if (dev.deleteRange(args[4].toLongLong(), args[5].toLongLong()) != 0) return 4;
    std::printf("saving\n");
    std::fflush(stdout);
    const int e = dev.save(args[3]);
    std::printf("saved %d\n", e);
    std::fflush(stdout);
    return e;
  }
  return 1;
}
