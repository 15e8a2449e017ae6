#pragma once
// Takes that a recording process left behind when it died (a crash, a kill, a power cut): found in
// the folders where takes are written, their headers mended from the files' real lengths, and
// saved under a name of the user's or discarded. A take whose owner still runs is never touched:
// the recording process holds a flock on it (see TakeFile), and a take that cannot be locked is
// passed over.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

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
  bool usable = false;  // false: too short or too damaged to hold sound; kept on disk all the same
};

// Whether a file name is one a take is given ("~MCIxxxx.TMP", in either case).
bool IsTakeFileName(const QString& name);

// The unowned takes in folders (each folder once), each header mended in place where the take can
// be written: both sizes from the whole frames the file holds, and a trailing part frame cut off.
// A take whose header is right already is not written to, so that its identity stays the same.
std::vector<LostTake> FindLostTakes(const QStringList& folders);

// Moves a lost take to target: a rename where both are on one filesystem, else a copy that is
// flushed before the take is removed. The saved file gets the user's normal mode (0666 less the
// umask). Returns 0, or an errno value; a take that a process owns again is refused (EBUSY).
// A take that was copied but cannot be removed (its folder may not be written) stays where it is:
// then leftBehind, when given, gets its identity; otherwise it is left invalid.
int SaveLostTake(const QString& take, const QString& target, TakeIdentity* leftBehind = nullptr);

// Removes a lost take, unless a process owns it. Returns 0 or an errno value.
int DiscardLostTake(const QString& take);
