// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PosixFile.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

void Fd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

Fd OpenFile(const QString& path, int flags, int mode) {
  return Fd(::open(path.toLocal8Bit().constData(), flags | O_CLOEXEC, mode));
}

bool PreadAll(int fd, void* buf, size_t n, off_t at) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    const ssize_t r = ::pread(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = EIO;  // the file ended early
      return false;
    }
    p += r;
    n -= static_cast<size_t>(r);
    at += r;
  }
  return true;
}

bool PwriteAll(int fd, const void* buf, size_t n, off_t at, size_t* written) {
  const auto* p = static_cast<const char*>(buf);
  if (written) *written = 0;
  while (n > 0) {
    const ssize_t r = ::pwrite(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      if (r == 0) errno = ENOSPC;
      return false;
    }
    p += r;
    n -= static_cast<size_t>(r);
    at += r;
    if (written) *written += static_cast<size_t>(r);
  }
  return true;
}

namespace {
bool CopyByReading(int in, off_t inAt, int out, off_t outAt, off_t n, const CopyTap& tap) {
  std::vector<char> buf(1 << 20);
  while (n > 0) {
    const size_t chunk = static_cast<size_t>(std::min<off_t>(n, static_cast<off_t>(buf.size())));
    if (!PreadAll(in, buf.data(), chunk, inAt) || !PwriteAll(out, buf.data(), chunk, outAt)) return false;
    if (tap) tap(outAt, buf.data(), chunk);
    inAt += static_cast<off_t>(chunk);
    outAt += static_cast<off_t>(chunk);
    n -= static_cast<off_t>(chunk);
  }
  return true;
}

// Copies n bytes that hold data.
bool CopyExtent(int in, off_t inAt, int out, off_t outAt, off_t n, const CopyTap& tap) {
  // Ranges that sit differently within their pages (a cut that is not a multiple of 4 KiB) copy
  // faster through a buffer: the kernel's copy then moves every page in two pieces, and the file
  // system could not share blocks between them anyway.
  if (tap || (inAt - outAt) % 4096 != 0) return CopyByReading(in, inAt, out, outAt, n, tap);
  while (n > 0) {
    loff_t src = inAt, dst = outAt;
    const ssize_t r = ::copy_file_range(in, &src, out, &dst, static_cast<size_t>(n), 0);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
      return CopyByReading(in, inAt, out, outAt, n, tap);
    if (r < 0) return false;
    if (r == 0) {  // the source ended early
      errno = EIO;
      return false;
    }
    inAt += r;
    outAt += r;
    n -= r;
  }
  return true;
}
}  // namespace

bool CopyRange(int in, off_t inAt, int out, off_t outAt, off_t n, const CopyTap& tap) {
  const off_t end = inAt + n;
  if (FileSize(in) < end) {  // the source ends early
    errno = EIO;
    return false;
  }
  // The holes of a sparse source stay holes: only what holds data is copied, and the output is
  // extended over a hole at the end. Where the file system cannot tell, everything is copied.
  for (off_t at = inAt; at < end;) {
    off_t data = ::lseek(in, at, SEEK_DATA);
    if (data < 0 && errno != ENXIO) return CopyExtent(in, at, out, outAt + (at - inAt), end - at, tap);
    if (data < 0 || data > end) data = end;  // ENXIO: nothing but a hole is left
    off_t hole = data < end ? ::lseek(in, data, SEEK_HOLE) : end;
    if (hole < 0 || hole > end) hole = end;
    if (data < hole && !CopyExtent(in, data, out, outAt + (data - inAt), hole - data, tap)) return false;
    at = hole;
  }
  if (FileSize(out) < outAt + n && ::ftruncate(out, outAt + n) != 0) return false;
  return true;
}

bool CloneRange(int in, off_t inAt, int out, off_t outAt, off_t n) {
  file_clone_range range{};
  range.src_fd = in;
  range.src_offset = static_cast<__u64>(inAt);
  range.src_length = static_cast<__u64>(n);
  range.dest_offset = static_cast<__u64>(outAt);
  int r;
  do r = ::ioctl(out, FICLONERANGE, &range);
  while (r != 0 && errno == EINTR);
  return r == 0;
}

qint64 FileSystemBlockSize(int fd) {
  struct statfs fs {};
  return ::fstatfs(fd, &fs) == 0 ? static_cast<qint64>(fs.f_bsize) : -1;
}

bool SyncFolder(const QString& folder) {
  Fd d = OpenFile(folder, O_RDONLY | O_DIRECTORY);
  return d.valid() && ::fsync(d.get()) == 0;
}

off_t FileSize(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}
