// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private XFS file system with shared extents (mkfs.xfs -m reflink=1) in a sparse image file,
// loop-mounted on a temporary folder of its own, for the tests and benchmarks of saves that share
// blocks. Where it cannot be made (not root, no mkfs.xfs, no loop device, the mount refused) it
// says why; it is unmounted and its image removed on every path, by the destructor.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class ScratchXfs {
 public:
  // An image of imageMib MiB (sparse) in folder.
  ScratchXfs(const QString& folder, qint64 imageMib);
  ~ScratchXfs();
  ScratchXfs(const ScratchXfs&) = delete;
  ScratchXfs& operator=(const ScratchXfs&) = delete;
  bool mounted() const { return mounted_; }
  QString failure() const { return failure_; }  // why it is not mounted
  QString path() const;                         // the mount point
  QString filePath(const QString& name) const { return path() + QLatin1Char('/') + name; }

 private:
  std::unique_ptr<QTemporaryDir> work_;  // holds the image and the mount point
  bool mounted_ = false;
  QString failure_;
};
