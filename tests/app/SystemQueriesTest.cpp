// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary folder, its drive, and path helpers on the real system.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "context/SystemHelpers.h"
#include "platform/FileSystem.h"
#include "platform/SystemQueries.h"

namespace {
// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  // A null value removes the variable, while an empty string that is not null sets it to nothing.
  // qgetenv gives an empty array in both cases, so wasSet records which it was. The name is kept
  // as a pointer and must outlive the guard, as a literal does.
  void set(const char* name, const QString& value) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    if (value.isNull()) qunsetenv(name); else qputenv(name, value.toUtf8());
  }
  ~EnvGuard() {
    // Undone from the last change to the first, so that a variable set twice ends at its first
    // saved value. TEMP is removed and then set to /var/tmp below; going forwards would leave it
    // removed.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet) qputenv(it->name, it->value); else qunsetenv(it->name);
    }
  }
 private:
  struct Saved { const char* name; QByteArray value; bool wasSet; };
  std::vector<Saved> saved_;
};
}  // namespace

TEST(SystemQueries, TempFolderOrder) {
  LinuxSystemQueries sys;
  EnvGuard env;
  env.set("TMP", QString());
  env.set("TEMP", QString());
  env.set("TMPDIR", QString());
  EXPECT_EQ(TempFolderFromEnv(sys), "/tmp");  // neither variable: the system's folder
  EXPECT_EQ(SystemTempFolderWithSeparator(sys), "/tmp/");
  env.set("TEMP", "/var/tmp");
  EXPECT_EQ(TempFolderFromEnv(sys), "/var/tmp");
  env.set("TMP", "/srv/scratch");
  EXPECT_EQ(TempFolderFromEnv(sys), "/srv/scratch");
}

TEST(SystemQueries, DriveAndFreeSpaceOfAFolder) {
  LinuxSystemQueries sys;
  QTemporaryDir dir;
  EnvGuard env;
  env.set("TMP", dir.path());
  const QString drive = GetTempDrive(sys);
  EXPECT_FALSE(drive.isEmpty());
  // The drive is a mount point, and so a leading part of the folder's path.
  EXPECT_TRUE(dir.path().startsWith(drive));
  EXPECT_GT(GetFreeBytes(sys, drive), 0);
  // A file not yet written is on the disk of its folder.
  EXPECT_EQ(sys.MountPointOf(dir.filePath("not-yet.wav")), drive);
  // An empty drive gives 0 bytes.
  EXPECT_EQ(GetFreeBytes(sys, QString()), 0);
  EXPECT_FALSE(FreeSpaceText(sys, drive).isEmpty());
}

TEST(FileSystemService, PathsAndExistence) {
  LocalFileSystem fs;
  QTemporaryDir dir;
  EXPECT_EQ(fs.BuildPath("/data/", "a.wav"), "/data/a.wav");
  EXPECT_EQ(fs.BuildPath("/data", "a.wav"), "/data/a.wav");
  EXPECT_TRUE(fs.FolderExists(dir.path()));
  EXPECT_FALSE(fs.FileExists(dir.path()));
  EXPECT_FALSE(fs.FolderExists(QString()));
  QFile f(dir.filePath("x.wav"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_TRUE(fs.FileExists(dir.filePath("x.wav")));
  EXPECT_EQ(FolderOf(fs, dir.filePath("x.wav")), QDir(dir.path()).absolutePath());
}
