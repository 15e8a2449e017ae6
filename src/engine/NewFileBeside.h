// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a whole new file in place of a target so that a crash leaves the old file or the new one:
// the file is written beside the target (unnamed while it is written, where the file system
// allows), flushed, then renamed over it; private to this user until then, it gets the owner,
// group and mode the target should have as it is put in place.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

#include "platform/PosixFile.h"

// A hidden name in folder for a file being saved: ".~vosket-", this process's id, "-", the time
// it started (clock ticks since boot, as /proc gives it), "-", six random characters, ".saving".
// The id and the start time tell a leftover of a process that died from a save going on, also
// once the id has been given to another process.
QByteArray HiddenName(const QString& folder);

// The mode a saved file gets: that of the file it replaces, else what a new file gets (0666 less
// the umask).
mode_t ModeFor(const QString& target);

// Gives the file fd the owner, group and mode that a file replacing target should have: those
// of target where it exists (the owner and group where this process may set them, else the group
// alone where it may set that), else what a new file gets.
void TakeOwnerAndModeOf(int fd, const QString& target);

// Removes the hidden files that saves of processes no longer running left in folder: only files
// that are provably such leftovers, with a name of exactly HiddenName's form, regular files of
// this user, empty or holding the start of a WAV file. Anything else of a like name stays.
void RemoveDeadLeftovers(const QString& folder);

// A new file in the target's folder that only commit() puts in place, renamed over the target.
// It is unnamed while written, so that a save killed half way leaves nothing behind; where the
// file system has no unnamed files it is a hidden named one, which RemoveDeadLeftovers removes
// if the process dies.
class NewFileBeside {
 public:
  explicit NewFileBeside(const QString& target);
  ~NewFileBeside();
  NewFileBeside(const NewFileBeside&) = delete;
  NewFileBeside& operator=(const NewFileBeside&) = delete;
  int fd() const { return fd_.get(); }
  bool valid() const { return fd_.valid(); }
  // Flushes the file and renames it over the target; false (errno set) when that failed.
  bool commit();

 private:
  QString target_;
  QString folder_;
  QByteArray path_;  // the file's name while it has one that is not the target's
  Fd fd_;
};
