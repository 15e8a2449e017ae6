// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a take's side file ("~MCIxxxx.TMP.vosket", beside it) tells about the take: the process that
// records into it, the recording it is a piece of, and the file that recording is meant for. The
// side file is written before the take gets its name and never changes, so that a take that can be
// found can also be told: a living owner's take is passed over even where its lock could be had,
// the pieces of a paused recording are put together again, and the name the user chose is offered
// again. The take's own bytes stay a plain WAV file; a take without a side file (an older build's)
// is known by its lock alone.
#include <QByteArray>
#include <QString>
#include <optional>

// A process, told apart from a later one that got the same id: its id, its start time (clock ticks
// after boot, field 22 of /proc/<pid>/stat) and the boot it ran in.
struct TakeOwner {
  qint64 pid = 0;
  quint64 startTicks = 0;
  QByteArray bootId;
  bool operator==(const TakeOwner&) const = default;
};

struct TakeInfo {
  TakeOwner owner;
  QByteArray recording;  // the same in every piece of one recording, empty for none
  int piece = 0;         // 0, 1, 2, ... in the order the pieces were recorded
  QString target;        // the file the recording is meant to be saved as; empty when not known
};

// This process.
const TakeOwner& CurrentProcess();
// The process of this id as it runs now (start ticks 0 when there is none).
TakeOwner ProcessById(qint64 pid);
// Whether owner is a process other than this one that still runs.
bool RunsElsewhere(const TakeOwner& owner);
// A new recording's id: random, the same for its pieces.
QByteArray NewRecordingId();

// The side file of a take.
QString TakeInfoPath(const QString& take);
// Creates the side file of take, which must not exist yet; false with errno set on failure.
bool WriteTakeInfo(const QString& take, const TakeInfo& info);
// The side file of take, when it is a small regular file of this user's that reads as one.
std::optional<TakeInfo> ReadTakeInfo(const QString& take);
// Removes the side file of take: always (a lost take's, once the take has gone), or only where
// this process wrote it (a take of its own whose name has gone or was given away).
void RemoveTakeInfo(const QString& take);
void RemoveOwnTakeInfo(const QString& take);
