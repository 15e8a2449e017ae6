// SPDX-License-Identifier: GPL-3.0-or-later
// A cut killed at any moment leaves the file either as it was or cut as asked, never damaged: the
// helper cut_child runs one cut of a large file and is killed at several points of it.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "support/WavFixture.h"

namespace {
// 16-bit stereo at 44.1 kHz, an odd number of frames: about 96 MiB, nine minutes.
const WavFixture kFormat{44100, 16, 2};
constexpr qint64 kFrames = 96 * 1024 * 1024 / 4 + 1;

QByteArray Hash(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1); }

QString ChildPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/cut_child"); }

// Runs the child on path; kills it `killAfterMs` after it starts cutting (negative: lets it
// finish). Returns the time from the start of the cut to the child's end. The child's temporary
// folder is the file's own: what a killed child leaves there goes with the test's folder.
qint64 RunChild(const QString& path, const char* command, qint64 mark1, qint64 mark2, qint64 killAfterMs) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), QFileInfo(path).absolutePath());
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(ChildPath(), {path, QString::fromLatin1(command), QString::number(mark1), QString::number(mark2)});
  if (!child.waitForStarted(10000)) return -1;
  QByteArray out;
  while (!out.contains("cutting\n") && child.waitForReadyRead(30000)) out += child.readAllStandardOutput();
  QElapsedTimer clock;
  clock.start();
  if (killAfterMs >= 0) {
    QThread::usleep(static_cast<unsigned long>(killAfterMs * 1000));
    child.kill();
  }
  child.waitForFinished(120000);
  return clock.elapsed();
}
}  // namespace

TEST(CutKill, AKilledCutLeavesTheFileUnchangedOrCut) {
  ASSERT_TRUE(QFile::exists(ChildPath()));
  QTemporaryDir dir;
  const QString master = dir.filePath(QStringLiteral("master.wav"));
  const QByteArray data = FixtureData(kFormat, kFrames);
  WriteFixtureWav(master, kFormat, data);
  const qint64 mark1 = kFrames / 3, mark2 = kFrames * 2 / 3;
  const qint64 f1 = mark1 * kFormat.blockAlign(), f2 = mark2 * kFormat.blockAlign();

  const QByteArray original = Hash(data);
  const QByteArray front = Hash(data.mid(f1));
  const QByteArray tail = Hash(data.left(f2));
  const QByteArray both = Hash(data.mid(f1, f2 - f1));
  const struct { const char* command; QList<QByteArray> allowed; QByteArray finished; } cases[] = {
      {"front", {original, front}, front},
      {"after", {original, tail}, tail},
      // Both ends go in one save: no kill leaves the file cut at one end only.
      {"both", {original, both}, both},
  };
  const QString work = dir.filePath(QStringLiteral("work.wav"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    QFile::remove(work);
    ASSERT_TRUE(QFile::copy(master, work));
    const qint64 fullRun = RunChild(work, c.command, mark1, mark2, -1);
    ASSERT_EQ(Hash(ReadFixtureData(work)), c.finished) << "the uninterrupted cut went wrong";

    QStringList outcomes;
    for (const double at : {0.0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 1.0}) {
      QFile::remove(work);
      ASSERT_TRUE(QFile::copy(master, work));
      RunChild(work, c.command, mark1, mark2, static_cast<qint64>(at * fullRun));
      const QByteArray left = ReadFixtureData(work);
      ASSERT_FALSE(left.isNull()) << "the file is no longer a well-formed WAV file, killed at " << at;
      const qsizetype which = c.allowed.indexOf(Hash(left));
      EXPECT_GE(which, 0) << "the data is neither the original nor a cut, killed at " << at;
      outcomes << QString::number(which);
    }
    // Which state each kill found (0 the original, 1 the cut), for the log.
    RecordProperty(c.command, outcomes.join(',').toStdString());
  }
}
