// Whose a take is: a take can only be found once it is its recorder's, a take whose owner still
// runs is never offered, and a search opens only the user's own regular files, so that nothing a
// neighbour puts into a shared temporary folder can hold it up.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSet>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "WaveDeviceFixture.h"
#include "engine/LostTakes.h"
#include "engine/TakeFile.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 2, 44100, 16);
}  // namespace

TEST_F(DeviceTest, ASearchRunningBesideNewTakesNeverFindsOneOfThem) {
  // Searches back to back while takes are created, each kept open (its recorder alive) for a
  // while: a take found while its creator holds it would be offered as lost.
  std::mutex mutex;
  QSet<QString> live;
  std::atomic<bool> done{false};
  std::atomic<int> wronglyFound{0};
  auto search = [&] {
    while (!done.load()) {
      for (const LostTake& t : FindLostTakes({tmp()})) {
        std::lock_guard lock(mutex);
        if (live.contains(t.path)) ++wronglyFound;
      }
    }
  };
  std::thread a(search), b(search);
  std::deque<std::unique_ptr<TakeFile>> open;
  for (int i = 0; i < 20000 && wronglyFound.load() == 0; ++i) {
    int error = 0;
    auto take = TakeFile::Create(tmp(), kFmt, error);
    ASSERT_TRUE(take) << error;
    {
      std::lock_guard lock(mutex);
      live.insert(take->path());
    }
    open.push_back(std::move(take));
    if (open.size() > 8) {
      std::unique_ptr<TakeFile> old = std::move(open.front());
      open.pop_front();
      {
        std::lock_guard lock(mutex);
        live.remove(old->path());
      }
      old->discard();
    }
  }
  done = true;
  a.join();
  b.join();
  EXPECT_EQ(wronglyFound.load(), 0);
}
