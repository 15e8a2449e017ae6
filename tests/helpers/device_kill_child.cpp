// SPDX-License-Identifier: GPL-3.0-or-later
// A child process for the kill tests: records on the virtual sound card in real time, or saves an
// edit, printing how far it got, until the parent kills it.
//   device_kill_child record <wav>   records at the start of wav, printing "take <path>" and then
//                                    "recorded <ms>" after every 10 ms of sound
//   device_kill_child record-paused <wav> <stretches>   records as above, pausing and resuming
//                                    after every 300 ms of sound until it records the last of
//                                    the stretches, printing "take <path>" as each one starts
//   device_kill_child pre-record <wav>   monitors 3 s of the input, then records with 2 s of
//                                    pre-roll, printing "take <path>" and "recorded <ms>" as above
//   device_kill_child triggered <wav>   records with a level trigger over TriggerTestSignal (a
//                                    tone after a second of silence), 0.25 s of pre-roll, pausing
//                                    after 1 s of silence; prints "take <path>", then "recorded
//                                    <ms>" and "waiting <0|1>" after every 10 ms of input
//   device_kill_child save <wav> <target> <from> <to>   deletes the frames [from, to), prints "saving",
//                                    saves to target, prints "saved <code>"
//   device_kill_child save-stop <wav> <target> <from> <to> <percent>   as save, but stops itself
//                                    (SIGSTOP) once the save reports that percent of the sound
//                                    placed, printing "stopped <percent reported>", for the parent to kill
//   device_kill_child take <folder> <bytes>   records 44.1 kHz 16-bit stereo into a take in folder
//                                    that starts with <bytes> of data counted (a hole), printing
//                                    "take <path>" and then "recorded <ms>" as above
#include <signal.h>

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "engine/CaptureSession.h"
#include "engine/TakeFile.h"
#include "engine/WaveDevice.h"
#include "platform/VirtualAudioBackend.h"
#include "TriggerTestSignal.h"  // beside this file

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  VirtualAudioBackend audio;
  // Ten more milliseconds of sound, then how much was recorded.
  auto recordStep = [&](auto recordedMs) {
    audio.advance(10);
    std::printf("recorded %lld\n", static_cast<long long>(recordedMs()));
    std::fflush(stdout);
    QThread::msleep(10);
  };
  if (args.size() == 4 && args[1] == QLatin1String("take")) {
    // A take on its own, without a device, so that it can start near 4 GiB.
    const QByteArray fmt = QByteArray::fromHex("0100020044ac000010b1020004001000");
    DeviceError error = DeviceError::None;
    auto take = TakeFile::Create(args[2], fmt, error, args[3].toLongLong());
    if (!take) return 2;
    CaptureSession session(*take, {44100, 2, SampleType::S16}, qint64{1} << 40, {});
    if (session.start(audio) != DeviceError::None) return 3;
    std::printf("take %s\n", qPrintable(take->path()));
    for (;;) recordStep([&] { return session.takeFrames() * 1000 / 44100; });
  }
  WaveDevice dev(audio);
  if (args.size() < 3 || dev.open(args[2]) != DeviceError::None) return 2;
  // What the parent reads is milliseconds.
  auto positionMs = [&] { return dev.positionFrames() * 1000 / dev.sampleRate(); };
  if (args[1] == QLatin1String("record")) {
    if (dev.record() != DeviceError::None) return 3;
    std::printf("take %s\n", qPrintable(dev.takeFilePath()));
    for (;;) {
      recordStep(positionMs);
      QCoreApplication::processEvents();
    }
  }
  if (args[1] == QLatin1String("pre-record")) {
    const RecordStart start = RecordStart::withPreRoll(2 * dev.sampleRate());
    if (dev.startMonitor(start) != DeviceError::None) return 7;
    audio.advance(3000);
    if (dev.record({}, {}, {}, start) != DeviceError::None) return 3;
    std::printf("take %s\n", qPrintable(dev.takeFilePath()));
    for (;;) {
      recordStep(positionMs);
      QCoreApplication::processEvents();
    }
  }
  if (args[1] == QLatin1String("triggered")) {
    const RecordStart start = TriggerTestStart(dev.sampleRate());
    audio.captureSignal = [rate = dev.sampleRate()](std::uint64_t frame, int) { return TriggerTestSignal(frame, rate); };
    if (dev.startMonitor(start) != DeviceError::None) return 7;
    if (dev.record({}, {}, {}, start) != DeviceError::None) return 3;
    std::printf("take %s\n", qPrintable(dev.takeFilePath()));
    for (;;) {
      recordStep(positionMs);
      std::printf("waiting %d\n", dev.waitingForSound() ? 1 : 0);
      QCoreApplication::processEvents();
    }
  }
  if (args[1] == QLatin1String("record-paused") && args.size() == 4) {
    if (dev.record() != DeviceError::None) return 3;
    const int stretches = args[3].toInt();
    for (int stretch = 1;; ++stretch) {
      std::printf("take %s\n", qPrintable(dev.takeFilePath()));
      const qint64 until = positionMs() + 300;
      while (stretch == stretches || positionMs() < until) {
        recordStep(positionMs);
        QCoreApplication::processEvents();
      }
      // The card goes on meanwhile: what it delivers during the pause is not recorded.
      if (dev.pause() != DeviceError::None) return 5;
      audio.advance(100);
      if (dev.resume() != DeviceError::None) return 6;
    }
  }
  if (args[1] == QLatin1String("save") && args.size() == 6) {
    if (dev.deleteFrames(args[4].toLongLong(), args[5].toLongLong()) != DeviceError::None) return 4;
    std::printf("saving\n");
    std::fflush(stdout);
    const int e = DeviceErrorCode(dev.save(args[3]));
    std::printf("saved %d\n", e);
    std::fflush(stdout);
    return e;
  }
  if (args[1] == QLatin1String("save-stop") && args.size() == 7) {
    if (dev.deleteFrames(args[4].toLongLong(), args[5].toLongLong()) != DeviceError::None) return 4;
    const int stopAt = args[6].toInt();
    QObject::connect(&dev, &WaveDevice::progress, [stopAt](int percent) {
      if (percent < stopAt) return;
      std::printf("stopped %d\n", percent);
      std::fflush(stdout);
      ::raise(SIGSTOP);
    });
    return DeviceErrorCode(dev.save(args[3]));
  }
  return 1;
}
