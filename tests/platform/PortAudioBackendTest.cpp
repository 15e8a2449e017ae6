// SPDX-License-Identifier: GPL-3.0-or-later
// The PortAudio backend keeps the sound libraries' probe noise off standard error without
// taking standard error away from the rest of the program while it opens a stream.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/AudioBackend.h"
#include "platform/StreamGap.h"

namespace {
class SilentClient final : public StreamClient {
 public:
  Result process(const void*, void* output, unsigned long frames) override {
    if (output) std::fill_n(static_cast<char*>(output), frames * 4, 0);
    return Complete;
  }
};

struct stat StatOf(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  return st;
}
}  // namespace

TEST(PortAudioBackend, OpeningKeepsOtherThreadsErrorsAndDropsTheProbeNoise) {
  QTemporaryDir dir;
  // ALSA's default device may be the sound server's plug-in, whose client, given no runtime
  // folder, makes one in /tmp that nobody removes: it gets the test's own.
  const QString runtime = dir.filePath(QStringLiteral("run"));
  ASSERT_TRUE(QDir().mkdir(runtime));
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
  const QString log = dir.filePath(QStringLiteral("stderr.txt"));
  const int saved = ::dup(2);
  const int file = ::open(log.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  const struct stat before = StatOf(2);

  // Another thread reports on standard error all the while the backend starts up and opens.
  std::atomic<bool> writing{true};
  std::atomic<int> lines{0};
  std::thread writer([&] {
    while (writing.load()) {
      ::dprintf(2, "line %d\n", lines.load());
      lines.fetch_add(1);
      ::usleep(100);
    }
  });
  while (lines.load() == 0) std::this_thread::yield();
  bool sameFileThroughout = true;
  {
    auto backend = CreatePortAudioBackend();
    SilentClient client;
    for (StreamDirection direction : {StreamDirection::Capture, StreamDirection::Playback}) {
      StreamError error = StreamError::None;
      auto stream = backend->openStream(direction, {44100, 2, SampleType::S16}, client, error);
      const struct stat now = StatOf(2);
      sameFileThroughout = sameFileThroughout && now.st_dev == before.st_dev && now.st_ino == before.st_ino;
    }
  }
  writing.store(false);
  writer.join();
  ::dup2(saved, 2);
  ::close(saved);
  ::close(file);
  if (savedRuntime.isNull()) qunsetenv("XDG_RUNTIME_DIR");
  else qputenv("XDG_RUNTIME_DIR", savedRuntime);

  EXPECT_TRUE(sameFileThroughout);
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  int next = 0;
  QList<QByteArray> noise;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line == "line " + QByteArray::number(next)) ++next;
    else if (!line.isEmpty()) noise.append(line);
  }
  EXPECT_EQ(next, lines.load());  // every line of the other thread, in order
  EXPECT_TRUE(noise.isEmpty()) << noise.first().toStdString();  // and nothing from ALSA or JACK
}

// An overflow counts the frames the stream clock skipped, not the block that follows it.
TEST(StreamGapTest, CountsTheFramesBetweenBlocksBeyondThePreviousOne) {
  struct Case {
    double previous;
    unsigned long previousFrames;
    double time;
    std::uint64_t missed;
  };
  const Case cases[] = {
      {10.0, 480, 10.0 + 480 / 48000.0, 0},        // back to back: nothing lost
      {10.0, 480, 10.0 + 1440 / 48000.0, 960},     // two blocks' worth skipped
      {10.0, 480, 10.0 + 481 / 48000.0, 1},        // exactly one frame
      {0.0, 480, 10.0, 0},                         // no previous block, or no clock
      {10.0, 480, 9.0, 0},                         // a clock that went back
  };
  for (const Case& c : cases) EXPECT_EQ(FramesMissedBetween(c.previous, c.previousFrames, c.time, 48000), c.missed);
}
