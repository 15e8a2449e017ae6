// SPDX-License-Identifier: GPL-3.0-or-later
// Whose a take is: a take can only be found once it is its recorder's, a take whose owner still
// runs is never offered, and a search opens only the user's own regular files, so that nothing a
// neighbour puts into a shared temporary folder can hold it up.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <QHash>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "WaveDeviceFixture.h"
#include "engine/LostTakes.h"
#include "engine/TakeFile.h"
#include "engine/TakeInfo.h"
#include "platform/PosixFile.h"
#include "support/OrdinaryUser.h"

using namespace wavtest;

namespace {
const QByteArray kFmt = Fmt(1, 2, 44100, 16);
}  // namespace

TEST_F(DeviceTest, ASearchRunningBesideNewTakesNeverFindsOneOfThem) {
  // Searches back to back while takes are created, each kept open (its recorder alive) for a
  // while: a take found while its creator holds it would be offered as lost. A name counts only
  // when its take was there before the search began: a search may still report a take that was
  // discarded meanwhile, whose freed name a newer take has taken since.
  std::mutex mutex;
  QHash<QString, int> live;  // each held take's name, with its number in order of creation
  std::atomic<int> created{0};
  std::atomic<bool> done{false};
  std::atomic<int> wronglyFound{0};
  auto search = [&] {
    while (!done.load()) {
      const int before = created.load();
      for (const LostTake& t : FindLostTakes({tmp()})) {
        std::lock_guard lock(mutex);
        const auto held = live.constFind(t.path);
        if (held != live.cend() && *held < before) ++wronglyFound;
      }
    }
  };
  std::thread a(search), b(search);
  std::deque<std::unique_ptr<TakeFile>> open;
  for (int i = 0; i < 20000 && wronglyFound.load() == 0; ++i) {
    DeviceError error = DeviceError::None;
    auto take = TakeFile::Create(tmp(), kFmt, error);
    ASSERT_TRUE(take) << DeviceErrorCode(error);
    {
      std::lock_guard lock(mutex);
      live.insert(take->path(), i);
    }
    created = i + 1;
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

TEST_F(DeviceTest, ATakeWhoseOwnerRunsIsNotOfferedEvenWithoutItsLock) {
  // A take no descriptor holds, whose side file names a process: only one that still runs, as the
  // very process that was started then, keeps it from being offered.
  QProcess owner;
  owner.start(QStringLiteral("sleep"), {QStringLiteral("300")});
  ASSERT_TRUE(owner.waitForStarted());
  const TakeOwner running = ProcessById(owner.processId());
  ASSERT_GT(running.startTicks, 0u);
  const struct {
    const char* what;
    std::optional<TakeOwner> owner;
    bool offered;
  } cases[] = {
      {"its owner runs", running, false},
      {"another process has the owner's id", TakeOwner{running.pid, running.startTicks + 1, running.bootId}, true},
      {"the owner ran before the machine started again", TakeOwner{running.pid, running.startTicks, "another-boot"}, true},
      {"no side file (an older build's take)", std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeviceError error = DeviceError::None;
    auto take = TakeFile::Create(tmp(), kFmt, error);
    ASSERT_TRUE(take);
    const QByteArray data = Pattern(400);
    ASSERT_TRUE(take->append(data.constData(), static_cast<size_t>(data.size())));
    const QString takePath = take->path();
    take.reset();  // its lock goes with its descriptor
    RemoveTakeInfo(takePath);
    if (c.owner) {
      ASSERT_TRUE(WriteTakeInfo(takePath, {*c.owner, "0123456789abcdef", 0, path("a.wav")}));
    }
    const std::vector<LostTake> found = FindLostTakes({tmp()});
    EXPECT_EQ(found.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(DiscardLostTake(takePath), c.offered ? 0 : EBUSY);
    EXPECT_EQ(QFile::exists(takePath), !c.offered);
    EXPECT_EQ(QFile::exists(TakeInfoPath(takePath)), !c.offered && c.owner);
    QFile::remove(takePath);
    RemoveTakeInfo(takePath);
  }
  owner.kill();
  owner.waitForFinished();
}

TEST_F(DeviceTest, ASideFileWhoseTakeHasGoneGoesOnceItsOwnerHasEnded) {
  // A take saved by a rename, or removed by a cleaner of the folder, leaves its side file: the
  // search removes it once no process of that owner runs, and leaves a living owner's (whose take
  // may be about to get that name).
  QProcess owner;
  owner.start(QStringLiteral("sleep"), {QStringLiteral("300")});
  ASSERT_TRUE(owner.waitForStarted());
  const TakeOwner running = ProcessById(owner.processId());
  const QString alive = tmp() + QStringLiteral("/~MCI0A01.TMP"), ended = tmp() + QStringLiteral("/~MCI0A02.TMP");
  ASSERT_TRUE(WriteTakeInfo(alive, {running, "00000000000000a1", 0, {}}));
  ASSERT_TRUE(WriteTakeInfo(ended, {{running.pid, running.startTicks + 1, running.bootId}, "00000000000000a2", 0, {}}));
  EXPECT_TRUE(FindLostTakes({tmp()}).empty());
  EXPECT_TRUE(QFile::exists(TakeInfoPath(alive)));
  EXPECT_FALSE(QFile::exists(TakeInfoPath(ended)));
  owner.kill();
  owner.waitForFinished();
}

TEST_F(DeviceTest, ASearchOpensOnlyTheUsersOwnRegularFiles) {
  // Under names of takes in a shared temporary folder: another user's named pipe (which a blocking
  // open for reading would wait on for ever), a link to a take elsewhere, another user's take.
  // Only the user's own take beside them is found, and the search ends. Run as root, the user is
  // an ordinary one and the others' files are root's.
  DeviceError error = DeviceError::None;
  auto own = TakeFile::Create(tmp(), kFmt, error);
  ASSERT_TRUE(own);
  const QByteArray data = Pattern(400);
  ASSERT_TRUE(own->append(data.constData(), static_cast<size_t>(data.size())));
  const QString ownPath = own->path();
  own.reset();
  ASSERT_TRUE(GiveToOrdinaryUser(ownPath) && GiveToOrdinaryUser(TakeInfoPath(ownPath)));
  const QByteArray fifo = QFile::encodeName(tmp() + QStringLiteral("/~MCI0F1F.TMP"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0644), 0);
  ASSERT_TRUE(WriteFile(path("elsewhere.wav"), TakeWav(kFmt, data)));
  ASSERT_TRUE(QFile::link(path("elsewhere.wav"), tmp() + QStringLiteral("/~MCI0002.TMP")));
  const QString foreign = tmp() + QStringLiteral("/~MCI0003.TMP");
  ASSERT_TRUE(WriteFile(foreign, TakeWav(kFmt, data)));
  const bool asRoot = ::geteuid() == 0;
  if (!asRoot) QFile::remove(foreign);  // no file of another user's can be made

  std::vector<LostTake> found;
  {
    const AsOrdinaryUser user(dir.path());
    if (!user.active()) GTEST_SKIP() << "root cannot take an ordinary user's id here";
    auto search = std::async(std::launch::async, [this] { return FindLostTakes({tmp()}); });
    const bool ended = search.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!ended) {
      // A writer that comes and goes (the pipe's owner's) gives the blocked reader its end of file.
      const uid_t user = ::geteuid();
      EXPECT_EQ(::seteuid(0), 0);
      Fd(::open(fifo.constData(), O_WRONLY | O_NONBLOCK)).reset();
      EXPECT_EQ(::seteuid(user), 0);
    }
    ASSERT_TRUE(ended) << "the search waited on the named pipe";
    found = search.get();
    if (asRoot) {
      EXPECT_EQ(DiscardLostTake(foreign), EPERM);
    }
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, ownPath);
  EXPECT_EQ(ReadFile(path("elsewhere.wav")), TakeWav(kFmt, data));
  if (asRoot) {
    EXPECT_EQ(ReadFile(foreign), TakeWav(kFmt, data));
  }
}
