// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileIdentity.h"

#include <sys/stat.h>

namespace {
// Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
qint64 Ns(const timespec& t) { return qint64{t.tv_sec} * 1000000000 + t.tv_nsec; }

FileIdentity Identity(const struct stat& st) {
  return {static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
          Ns(st.st_mtim), Ns(st.st_ctim)};
}
}  // namespace

// On failure the default identity has size -1, so valid() is false. Two failed lookups compare
// equal, so equality alone does not prove that a file exists.
FileIdentity IdentityOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? Identity(st) : FileIdentity{};
}

FileIdentity IdentityOf(const QString& path) {
  struct stat st {};
  return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? Identity(st) : FileIdentity{};
}
