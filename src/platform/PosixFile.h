// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Thin wrappers over POSIX file calls that the device needs and Qt does not offer: positioned
// reads and writes that retry until done, the kernel's file-to-file copy, shared extents, and
// syncing a folder.
// Every failure leaves errno set.
#include <QString>
#include <sys/types.h>

#include <functional>
#include <utility>

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      reset();
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset();
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

Fd OpenFile(const QString& path, int flags, int mode = 0644);
bool PreadAll(int fd, void* buf, size_t n, off_t at);
// Writes all n bytes or fails with errno set; written (when given) holds what did reach the file.
bool PwriteAll(int fd, const void* buf, size_t n, off_t at, size_t* written = nullptr);
// Copies n bytes into a range of out that nothing was written to yet: the kernel's file-to-file
// copy (copy_file_range) where both ranges sit alike in their pages and the kernel can copy
// between these files, else through a buffer. Holes of a sparse source are left holes.
// With a tap, everything goes through the buffer, and the tap sees each piece written (at its
// offset in out), in order; the holes are the gaps between them.
using CopyTap = std::function<void(off_t outAt, const char* data, size_t n)>;
bool CopyRange(int in, off_t inAt, int out, off_t outAt, off_t n, const CopyTap& tap = {});
// Makes n bytes of out at outAt share the blocks of in at inAt (FICLONERANGE): no byte is read or
// written. Both files on one file system that shares extents, the offsets and n whole blocks of it;
// false with errno set (EOPNOTSUPP, EXDEV, EINVAL, ...) where the kernel refuses.
bool CloneRange(int in, off_t inAt, int out, off_t outAt, off_t n);
// The block size of the file system holding fd, or -1.
qint64 FileSystemBlockSize(int fd);
// Makes a rename or a new file in folder durable.
bool SyncFolder(const QString& folder);
// The file's size, or -1.
off_t FileSize(int fd);
