// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file that is there but may not be read: the device says so instead of "not found".
#include <sys/stat.h>

#include "WaveDeviceFixture.h"
#include "support/OrdinaryUser.h"

using namespace wavtest;

// Sets up two files that exist but are closed to an ordinary user, one by its own mode and one by
// its folder's, then opens them and two absent paths under that user's id. Each open must give its
// own error and leave the device not ready.
TEST_F(DeviceTest, AFileThatMayNotBeReadIsNotReportedAsMissing) {
  const QByteArray wav = Wav(Fmt(1, 1, 8000, 16), Pattern(160));
  ASSERT_TRUE(WriteFile(path("locked.wav"), wav));
  ASSERT_TRUE(QFile::setPermissions(path("locked.wav"), {}));
  ASSERT_TRUE(QDir(dir.path()).mkdir("shut"));
  ASSERT_TRUE(WriteFile(path("shut/inside.wav"), wav));
  // inside.wav keeps its own mode; without search permission on the folder, a lookup in it fails
  // with EACCES, not ENOENT.
  ASSERT_TRUE(QFile::setPermissions(path("shut"), QFile::ReadOwner | QFile::WriteOwner));  // no search
  const struct {
    const char* name;
    DeviceError error;
  } cases[] = {
      {"locked.wav", DeviceError::FileNotReadable},
      {"shut/inside.wav", DeviceError::FileNotReadable},
      {"missing.wav", DeviceError::FileNotFound},
      {"missing/inside.wav", DeviceError::FileNotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the block so that the result outlives the switch of user.
    DeviceError error = DeviceError::None;
    {
      const AsOrdinaryUser user(dir.path());
      if (!user.active()) GTEST_SKIP() << "root cannot take an ordinary user's id here";
      error = dev.open(path(c.name));
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(dev.mode(), mode::kNotReady);
  }
  // Deleting inside.wav needs search permission on its folder again.
  ASSERT_TRUE(QFile::setPermissions(path("shut"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}
