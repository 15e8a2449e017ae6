// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a recording is written into: "~MCI" + four characters + ".TMP" in the temporary
// folder, a valid WAV from the first byte, whose header sizes the writer rewrites as it goes so
// that the file stays usable if the program dies. It starts with room for a ds64 chunk and turns
// into RF64 in place once it passes 4 GiB. The open file holds an exclusive flock for as long as
// the take is open in its process, so that nothing else takes it for a lost one; the lock is taken
// and the side file (TakeInfo.h) written before the take gets its name, so that no search can find
// a take that is not yet its owner's.
#include <QByteArray>
#include <QString>
#include <memory>

#include "engine/DeviceError.h"
#include "engine/TakeInfo.h"
#include "platform/PosixFile.h"

class TakeFile {
 public:
  // Creates a new take in folder with the given "fmt " chunk body, its side file telling info
  // (whose owner is set to this process). Null and error set on failure, a lock that cannot be
  // taken among them: a take without it could be taken for a lost one while it is recorded.
  // A take may start with startBytes of data already counted, a hole that reads as silence: tests
  // reach sizes past 4 GiB that way without writing them.
  static std::unique_ptr<TakeFile> Create(const QString& folder, const QByteArray& fmt, DeviceError& error,
                                          qint64 startBytes = 0, TakeInfo info = {});

  const QString& path() const { return path_; }
  const TakeInfo& info() const { return info_; }  // as its side file tells it
  int fd() const { return fd_.get(); }
  qint64 headerBytes() const { return header_.size(); }
  qint64 dataBytes() const { return data_; }

  // Appends samples. On failure errno tells why and the bytes written before stay valid.
  bool append(const char* bytes, size_t n);
  // Appends n bytes of samples from another file's range (whole frames).
  bool appendFrom(int in, off_t at, qint64 n);
  // Rewrites the RIFF and data sizes from what has been appended, in RF64 form past 4 GiB.
  bool writeSizes();
  // Hands over the open file, which holds the take even when its name has gone (a cleaner of the
  // temporary folder): the take is read and saved from it, never reopened by name.
  Fd releaseFd() { return std::move(fd_); }
  // Removes the take's name and side file, while the name is still this take's.
  void discard();

 private:
  QString path_;
  TakeInfo info_;
  Fd fd_;
  QByteArray header_;  // as on disk but for the sizes, which writeSizes brings up to date
  int blockAlign_ = 1;
  qint64 data_ = 0;
};

// The device error for a failed write with this errno: disk full, or not writable.
DeviceError WriteErrorCode(int err);
// Removes the name and side file of a take of this process, unless the name has gone or been
// given to another file meanwhile (the side file goes either way: it is this process's own).
void RemoveTakeName(const QString& path, int fd);
