// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that are there but may not be read. Mode 000 keeps an ordinary user out but not root, so a
// test running as root looks at such files with an ordinary user's id while AsOrdinaryUser lives.
#include <QFile>
#include <QString>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

class AsOrdinaryUser {
 public:
  // folder: where the files are; others may search it meanwhile, so that only the files' own
  // modes keep the ordinary user out.
  explicit AsOrdinaryUser(const QString& folder) : folder_(QFile::encodeName(folder)) {
    if (::geteuid() != 0) {
      active_ = true;
      return;
    }
    struct stat st {};
    if (::stat(folder_.constData(), &st) != 0) return;
    folderMode_ = st.st_mode & 07777;
    ::chmod(folder_.constData(), *folderMode_ | 0111);
    active_ = switched_ = ::seteuid(kNobody) == 0;
  }
  ~AsOrdinaryUser() {
    // A test run that stayed nobody would fail on after this for no reason of its own.
    if (switched_ && ::seteuid(0) != 0) std::abort();
    if (folderMode_) ::chmod(folder_.constData(), *folderMode_);
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  // False when root could not take another id: the test cannot show what it checks.
  bool active() const { return active_; }

  static constexpr uid_t kNobody = 65534;

 private:
  QByteArray folder_;
  std::optional<mode_t> folderMode_;
  bool active_ = false;
  bool switched_ = false;
};

// Makes a file or folder the ordinary user's own, as what that user records or saves into is; a
// test not running as root is that user already. False when it could not.
inline bool GiveToOrdinaryUser(const QString& path) {
  return ::geteuid() != 0 || ::chown(QFile::encodeName(path).constData(), AsOrdinaryUser::kNobody, AsOrdinaryUser::kNobody) == 0;
}
