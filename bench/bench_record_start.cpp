// SPDX-License-Identifier: GPL-3.0-or-later
// record_start_ms: how long a recording takes to start, from the record command (WaveDevice::record)
// until the take's first frames have been written to it (the take file grows past its header), in
// milliseconds: the median of 10 starts, each the first of a program run (a backend of its own,
// which connects to the sound server at the command, as a run started with /REC does), through the
// sound server's backend on a private PulseAudio server that this measure starts and stops, whose
// source is kept delivering as a sound card's does. Measured quiet, and again with one thread per
// core spinning beside it ("loaded").
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

#include "Bench.h"
#include "PrivateSoundServer.h"
#include "engine/WaveDevice.h"
#include "platform/AudioBackend.h"
#include "wav/PcmWavWriter.h"

namespace {

constexpr int kRuns = 10;
constexpr qint64 kGiveUpMs = 10000;

// An environment variable of this process set for as long as it lives, then as it was.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Where the take's samples begin: after the head of its "data" chunk, which lies in its first page.
qint64 SamplesOffset(const QString& take) {
  QFile f(take);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray head = f.read(4096);
  const qsizetype at = head.indexOf("data");
  return at < 0 ? -1 : at + 8;
}

// One start: milliseconds from the record command to the first frames in the take, or nothing
// when the recording did not start or wrote nothing within kGiveUpMs.
std::optional<double> OneStart(const QString& file) {
  std::unique_ptr<AudioBackend> backend = MakeAudioBackend();
  WaveDevice device(*backend);
  if (device.open(file) != DeviceError::None) return std::nullopt;
  QElapsedTimer t;
  t.start();
  if (device.record() != DeviceError::None) return std::nullopt;
  const QByteArray take = QFile::encodeName(device.takeFilePath());
  const qint64 samples = SamplesOffset(device.takeFilePath());
  std::optional<double> ms;
  while (samples > 0 && t.elapsed() < kGiveUpMs) {
    struct stat st {};
    if (::stat(take.constData(), &st) == 0 && st.st_size > samples) {
      ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
      break;
    }
    ::usleep(200);
  }
  device.close();
  return ms;
}

// The median of kRuns starts, or a negative number when one failed.
double MedianStartMs(const QString& file) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const std::optional<double> ms = OneStart(file);
    if (!ms) return -1;
    times.push_back(*ms);
  }
  std::sort(times.begin(), times.end());
  std::fprintf(stderr, "record_start_ms: fastest %.1f, slowest %.1f ms\n", times.front(), times.back());
  return (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
}

// One thread per core that spins for as long as it lives.
class BusyCores {
 public:
  BusyCores() {
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i) {
      threads_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~BusyCores() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace

BENCH_MEASURE(record_start_ms) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  PrivateSoundServer server(env);
  if (!server.ready() || !server.keepSourceRunning()) {
    std::fprintf(stderr, "record_start_ms: the private sound server did not start, or its source did not run\n");
    return;
  }
  const ScopedEnv address("PULSE_SERVER", server.address().toUtf8());
  const ScopedEnv takes("TMP", QFile::encodeName(server.dir()));
  const QString file = QDir(server.dir()).filePath(QStringLiteral("start.wav"));
  if (WriteEmptyPcmWav(file, 44100, 16, 2) != PcmWavWriteError::None) {
    std::fprintf(stderr, "record_start_ms: cannot write %s\n", qPrintable(file));
    return;
  }
  const double quiet = MedianStartMs(file);
  double loaded = -1;
  {
    const BusyCores busy;
    loaded = MedianStartMs(file);
  }
  if (quiet < 0 || loaded < 0) {
    std::fprintf(stderr, "record_start_ms: a recording did not start, or wrote nothing within %lld s\n",
                 static_cast<long long>(kGiveUpMs / 1000));
    return;
  }
  std::printf("record_start_ms quiet=%.1f loaded=%.1f\n", quiet, loaded);
  std::fflush(stdout);
}
