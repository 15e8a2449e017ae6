// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Takes that a recording process left behind when it died (a crash, a kill, a power cut): found in
// the folders where takes are written, their headers mended from the files' real lengths, put
// together again where a recording was paused (one take per stretch), and saved under a name of
// the user's or discarded. A take whose owner still runs is never touched: the recording process
// holds a flock on it from before it has a name (see TakeFile), and a take whose side file names
// a process that still runs (TakeInfo.h) is passed over even where its lock could be had. Only the
// user's own regular files are opened, without blocking: a FIFO or a link of someone else's under
// a take's name is passed over.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <vector>

#include "engine/TakeInfo.h"
#include "platform/PosixFile.h"

// Which file a take is, and in what state: a take saved elsewhere that had to stay where it was is
// known by this, so that a new take reusing its name, or the same take grown, is told apart.
struct TakeIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 size = -1;
  qint64 modifiedNs = 0;  // the last change of the contents, in nanoseconds since the epoch
  bool valid() const { return size >= 0; }
  bool operator==(const TakeIdentity&) const = default;
};

struct LostTake {
  QString path;
  TakeIdentity identity;  // after the header was mended
  QDateTime started;   // the file's birth time, else its last change
  qint64 frames = 0;
  int formatTag = 0;
  int channels = 0;
  int rate = 0;
  int bitsPerSample = 0;
  bool rf64 = false;
  bool readable = false;  // a WAV header whose samples run to the end of the file
  bool usable = false;  // false: too short or too damaged to hold sound; kept on disk all same
  TakeInfo info;        // from the side file; no recording and no target for a take without one
};

// One recording as it is offered: its takes in the order they were recorded (one per stretch
// between pauses, which a save leaves out as the recording's own save would have).
struct LostRecording {
  std::vector<LostTake> takes;
  const LostTake& first() const { return takes.front(); }
  QStringList paths() const;
  qint64 frames() const;
  bool usable() const;
  QString target() const { return first().info.target; }
};

// Whether a file name is one a take is given ("~MCIxxxx.TMP", in either case).
bool IsTakeFileName(const QString& name);

// The unowned takes in folders (each folder once), each header mended in place where the take can
// be written: both sizes from the whole frames the file holds, and a trailing part frame cut off.
// A take whose header is right already is not written to, so that its identity stays the same.
// Side files whose take has gone and whose owner no longer runs are removed. A search told to
// stop ends after the take it is at.
std::vector<LostTake> FindLostTakes(const QStringList& folders, const std::atomic<bool>* stop = nullptr);

// The takes as recordings: the readable pieces of one recording (of one format) together in
// order, every other take on its own; the oldest recording first.
std::vector<LostRecording> GroupLostTakes(std::vector<LostTake> takes);

// A take this process holds: locked, so that no other program takes it meanwhile.
struct HeldTake {
  QString path;
  Fd fd;
  bool writable = false;
  TakeInfo info;  // from its side file, when it has one
};
// Takes a lost take's lock: invalid, errno EBUSY, while its owner runs.
std::optional<HeldTake> HoldLostTake(const QString& path);

// A take that was saved but had to stay in a folder that would not let it go.
struct TakeLeftBehind {
  QString path;
  TakeIdentity identity;
};

// Moves a lost take to target: a rename where both are on one filesystem, else a copy that is
// flushed before the take is removed. The saved file gets the user's normal mode (0666 less the
// umask). Returns 0, or an errno value; a take that a process owns again is refused (EBUSY).
// A take that was copied but cannot be removed (its folder may not be written) stays where it is:
// then leftBehind, when given, gets its identity; otherwise it is left invalid.
int SaveLostTake(const QString& take, const QString& target, TakeIdentity* leftBehind = nullptr);
// The same for the takes of one recording, saved as one file in their order (a copy unless there
// is only one); every take is left as it was unless the whole file was saved.
int SaveLostRecording(const QStringList& takes, const QString& target, std::vector<TakeLeftBehind>* leftBehind = nullptr);
// The same for a take this process holds, which it goes on holding while the save fails. A take
// whose name has been given to a new file meanwhile (a cut writes a new file) is saved as the file
// under its name holds it now.
int SaveHeldTake(HeldTake& take, const QString& target, TakeIdentity* leftBehind = nullptr);

// Removes a lost take, unless a process owns it. Returns 0 or an errno value.
int DiscardLostTake(const QString& take);

// Puts the takes of one recording together into one new take beside the first, held by this
// process and meant for target, then removes them. Null and errno set on failure, the takes then
// as they were.
std::optional<HeldTake> JoinLostTakes(const QStringList& takes, const QString& target);

// The lock that lets one running program of the user's at a time offer lost takes: an flock on
// "vosket-<uid>-lost-takes.lock" in folder, held by lock. Unavailable where no such lock can be
// had (a file of that name that is not the user's own).
enum class OfferLock { Taken, TakenElsewhere, Unavailable };
OfferLock LockLostTakeOffer(const QString& folder, Fd& lock);
