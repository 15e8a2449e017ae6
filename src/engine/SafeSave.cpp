// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SafeSave.h"

#include <QByteArray>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/DeviceError.h"
#include "engine/Keeping.h"
#include "engine/NewFileBeside.h"
#include "engine/SavedChunks.h"
#include "engine/SharedExtents.h"
#include "engine/TakeFile.h"
#include "wav/LittleEndian.h"
#include "wav/WavWriter.h"

namespace {

// The chunks a save copies from the opened file. The ds64 chunk is not one of them: a save writes
// its own when the new file needs one.
bool IsKept(const WavChunk& c) {
  return c.whole && std::memcmp(c.id, "fmt ", 4) != 0 && std::memcmp(c.id, "data", 4) != 0 &&
         std::memcmp(c.id, "ds64", 4) != 0;
}

qint64 Padded(qint64 n) { return n + (n & 1); }

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

bool SameFilesystem(int fd, const QString& folder) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(folder.toLocal8Bit().constData(), &b) == 0 && a.st_dev == b.st_dev;
}

DeviceError Failed() { return WriteErrorCode(errno); }

// Rewrites the sizes of the opened file for a shorter data chunk and cuts off what follows, but
// for the chunks and trailing bytes the save keeps, which are patched in place first. An RF64
// file whose rest fits in 4 GiB becomes plain RIFF again, its ds64 chunk a "JUNK" one.
DeviceError CutTailInPlace(const WavLayout& w, const SourceFile& opened, qint64 dataBytes, const SavedChunks& saved) {
  Fd f = OpenFile(opened.path, O_RDWR);
  if (!f.valid()) return Failed();
  // The form and both sizes are rewritten by one write of the header up to the data size, so
  // that a kill cannot leave one old and one new (a header within one page is written whole).
  QByteArray header(static_cast<qsizetype>(w.dataOffset), Qt::Uninitialized);
  if (!PreadAll(f.get(), header.data(), static_cast<size_t>(header.size()), 0)) return Failed();
  if (const DeviceError e = PatchChunksInPlace(f.get(), header, w, saved); e != DeviceError::None) return e;
  if (!SetWavSizes(header.data(), header.size(), w.dataOffset + Padded(dataBytes) - 8, dataBytes,
                   dataBytes / w.blockAlign))
    return DeviceError::RiffLimit;
  if (!PwriteAll(f.get(), header.constData(), static_cast<size_t>(header.size()), 0)) return Failed();
  const char zero = 0;
  if ((dataBytes & 1) && !PwriteAll(f.get(), &zero, 1, static_cast<off_t>(w.dataOffset + dataBytes))) return Failed();
  // The header is on disk before the cut: a crash in between leaves a file whose header already
  // describes the new length, with old bytes behind it that readers ignore.
  if (::fdatasync(f.get()) != 0) return Failed();
  const qint64 end = w.dataOffset + Padded(dataBytes);
  // A tag kept after the RIFF chunk moves to its new end; it stays at the file's end meanwhile,
  // where the next save finds it should this one stop here.
  const TrailingBytes& t = saved.trailing;
  if (t.bytes > 0) {
    QByteArray tag(static_cast<qsizetype>(t.bytes), Qt::Uninitialized);
    if (!PreadAll(f.get(), tag.data(), static_cast<size_t>(t.bytes), static_cast<off_t>(t.offset)) ||
        !PwriteAll(f.get(), tag.constData(), static_cast<size_t>(t.bytes), static_cast<off_t>(end)) ||
        ::fdatasync(f.get()) != 0)
      return Failed();
  }
  if (::ftruncate(f.get(), static_cast<off_t>(end + t.bytes)) != 0) return Failed();
  if (::fsync(f.get()) != 0) return Failed();
  return DeviceError::None;
}

bool IsJunk(const WavChunk& c) { return std::memcmp(c.id, "JUNK", 4) == 0; }

// How the new file takes the kept sound: copied, or with its blocks shared with the file it comes
// from behind a "JUNK" chunk of pad bytes before the data chunk (the file's only one then: the
// opened file's pads are left out, so that cut after cut adds none).
struct Sharing {
  bool on = false;
  qint64 block = 0;
  qint64 pad = 0;
};

// Where the data bytes of the new file start, without a pad: the head, then the chunks before the
// data chunk in the opened file's order, as the save writes them.
qint64 DataStart(const WavLayout& w, qint64 headBytes, bool addFact, bool dropJunk,
                 const std::function<qint64(size_t)>& keptSize) {
  qint64 at = headBytes;
  bool wroteFmt = false;
  for (size_t i = 0; i < w.chunks.size(); ++i) {
    const WavChunk& c = w.chunks[i];
    if (std::memcmp(c.id, "fmt ", 4) == 0 && !wroteFmt) {
      wroteFmt = true;
      at += 8 + Padded(w.fmt.size()) + (addFact ? 12 : 0);
    } else if (std::memcmp(c.id, "data", 4) == 0) {
      return at + 8;
    } else if (IsKept(c) && !(dropJunk && IsJunk(c))) {
      at += 8 + Padded(keptSize(i));
    }
  }
  return at + 8;
}

// Whether the new file out shares the kept sound's blocks, decided before anything is written:
// the longest run of the content from a file on out's file system is placed where its bytes lie
// in their blocks as in its file, and the first whole block of it is shared at once. Where the
// kernel refuses (no shared extents, another file system, ...) the file stays empty and is
// written as a copy.
Sharing PlanSharing(const SaveJob& job, int out, qint64 riffWithoutJunk, qint64 dataBytes, bool addFact,
                    const std::function<qint64(size_t)>& keptSize) {
  const qint64 block = FileSystemBlockSize(out);
  struct stat o {};
  if (block <= 0 || (block & 1) || ::fstat(out, &o) != 0) return {};
  const SourceFile* src = nullptr;
  qint64 from = 0, length = 0, runAt = 0;
  qint64 at = 0;
  job.content.forEachRun(0, job.content.frames(), [&](const SourceFile& f, qint64 byteOffset, qint64 bytes) {
    struct stat st {};
    if (bytes > length && ::fstat(f.fd.get(), &st) == 0 && st.st_dev == o.st_dev) {
      src = &f, from = byteOffset, length = bytes, runAt = at;
    }
    at += bytes;
    return true;
  });
  if (!src || length < 2 * block) return {};
  const qint64 frames = dataBytes / job.layout.blockAlign;
  // The head grows by a ds64 chunk where the pad takes the file past 4 GiB: the pad is found again.
  qint64 pad = 0, start = 0;
  for (int pass = 0; pass < 2; ++pass) {
    start = DataStart(job.layout, WavFormHead(riffWithoutJunk + pad, dataBytes, frames).size(), addFact, true, keptSize);
    pad = AlignmentPad(start + runAt, from, block);
    if (pad < 0) return {};
  }
  if (DataStart(job.layout, WavFormHead(riffWithoutJunk + pad, dataBytes, frames).size(), addFact, true, keptSize) != start)
    return {};
  if (!ShareFirstBlock(src->fd.get(), static_cast<off_t>(from), out, static_cast<off_t>(start + pad + runAt),
                       static_cast<off_t>(length), block))
    return {};
  return {true, block, pad};
}

bool IsWholeTake(const Content& content) {
  if (content.segments().size() != 1) return false;
  const Segment& s = content.segments().front();
  return s.source->take && (s.frames * content.blockAlign()) % 2 == 0 && s.byteOffset == s.source->dataOffset &&
         FileSize(s.source->fd.get()) == s.source->dataOffset + s.frames * content.blockAlign();
}

}  // namespace

bool SaveAddsFact(const WavLayout& layout) {
  if (!FmtIsFloat(layout.fmt)) return false;
  return std::none_of(layout.chunks.begin(), layout.chunks.end(),
                      [](const WavChunk& c) { return c.whole && std::memcmp(c.id, "fact", 4) == 0; });
}

bool SameFile(const QString& a, int fdB) {
  struct stat sa {}, sb {};
  return ::stat(a.toLocal8Bit().constData(), &sa) == 0 && ::fstat(fdB, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

SaveOutcome SaveContent(const SaveJob& job) {
  RemoveDeadLeftovers(FolderOf(job.target));
  const WavLayout& w = job.layout;
  const Content& content = job.content;
  const qint64 dataBytes = content.frames() * w.blockAlign;
  SavedChunks saved;
  if (const DeviceError e = PlanSavedChunks(w, job.opened, content, saved); e != DeviceError::None) return {e};
  // The size of a kept chunk as the new file holds it.
  auto keptSize = [&](size_t i) { return saved.bodies[i] ? saved.bodies[i]->size() : w.chunks[i].size; };
  const bool addFact = SaveAddsFact(w);
  qint64 riff = 4 + 8 + Padded(w.fmt.size()) + (addFact ? 12 : 0) + 8 + Padded(dataBytes);
  bool anyKept = saved.trailing.bytes > 0;  // anything of the opened file besides its format
  for (size_t i = 0; i < w.chunks.size(); ++i) {
    if (IsKept(w.chunks[i])) {
      riff += 8 + Padded(keptSize(i));
      // A "fact" chunk alone does not keep a whole take from being renamed: a float take carries
      // its own, in step with its data, and one of integer PCM needs none.
      if (std::memcmp(w.chunks[i].id, "fact", 4) != 0) anyKept = true;
    }
  }

  const bool inPlace = SameFile(job.target, job.opened.fd.get());
  const auto& segs = content.segments();
  const bool headOfOpened = segs.size() == 1 && segs[0].source.get() == &job.opened &&
                            segs[0].byteOffset == w.dataOffset;
  const qint64 cutEnd = w.dataOffset + Padded(dataBytes);  // where the RIFF chunk of a tail cut ends
  if (inPlace && w.dataIsLast && (headOfOpened || segs.empty())) {
    if (dataBytes == w.dataBytes && w.dataSizeExact && saved.trailing.offset == cutEnd)
      return {};  // nothing changed
    // Else the file is written anew, as after any other edit (and so where it gains a "fact" chunk).
    if (!addFact && FitsInPlace(w, saved, cutEnd)) {
      if (!job.keep) return {CutTailInPlace(w, job.opened, dataBytes, saved)};
      KeepBeforeCut(job.opened, job.target, w.dataOffset, w.dataOffset + dataBytes, cutEnd + saved.trailing.bytes,
                    *job.keep);
      return {FinishCut(*job.keep, CutTailInPlace(w, job.opened, dataBytes, saved))};
    }
  }

  // The take is renamed only while its name still holds it; a take whose name was removed is
  // copied from its open file instead.
  if (!anyKept && IsWholeTake(content) && SameFile(segs[0].source->path, segs[0].source->fd.get()) &&
      SameFilesystem(segs[0].source->fd.get(), FolderOf(job.target))) {
    const SourceFile& take = *segs[0].source;
    // The take is private to its user in the temporary folder; as the target it gets the target's
    // owner, group and mode.
    TakeOwnerAndModeOf(take.fd.get(), job.target);
    if (job.keep) KeepWholeFile(job.opened, job.target, *job.keep);
    if (::fsync(take.fd.get()) != 0 ||
        ::rename(take.path.toLocal8Bit().constData(), job.target.toLocal8Bit().constData()) != 0) {
      const int err = errno;
      if (job.keep) job.keep->kept.reset();
      if (::fchown(take.fd.get(), ::geteuid(), ::getegid()) != 0) {
        // Best effort, as the owner given above was: the save has failed either way.
      }
      ::fchmod(take.fd.get(), 0600);
      errno = err;
      return {Failed()};
    }
    SyncFolder(FolderOf(job.target));
    return {DeviceError::None, true};
  }

  NewFileBeside out(job.target);
  if (!out.valid()) return {Failed()};
  qint64 riffWithoutJunk = riff;
  for (size_t i = 0; i < w.chunks.size(); ++i)
    if (IsKept(w.chunks[i]) && IsJunk(w.chunks[i])) riffWithoutJunk -= 8 + Padded(keptSize(i));
  // A cut or other edit of the opened file may share its sound's blocks rather than copy them.
  const Sharing sharing = inPlace ? PlanSharing(job, out.fd(), riffWithoutJunk, dataBytes, addFact, keptSize) : Sharing{};
  if (sharing.on) riff = riffWithoutJunk + sharing.pad;
  bool share = sharing.on, shared = false;
  qint64 at = 0;
  auto put = [&](const void* p, qint64 n) {
    if (!PwriteAll(out.fd(), p, static_cast<size_t>(n), static_cast<off_t>(at))) return false;
    at += n;
    return true;
  };
  auto putHead = [&](const char (&id)[5], qint64 size) {
    char b[8];
    PutChunkHead(b, id, static_cast<quint32>(size));
    return put(b, 8);
  };
  const char zero = 0;
  // Plain RIFF while the sizes fit in 32 bits, else RF64.
  const QByteArray head = WavFormHead(riff, dataBytes, dataBytes / w.blockAlign);
  const bool rf64 = riff > kRiffMax;
  if (!put(head.constData(), head.size())) return {Failed()};
  bool wroteFmt = false, wroteData = false;
  for (size_t i = 0; i < w.chunks.size(); ++i) {
    const WavChunk& c = w.chunks[i];
    if (std::memcmp(c.id, "fmt ", 4) == 0 && !wroteFmt) {
      wroteFmt = true;
      if (!putHead("fmt ", w.fmt.size()) || !put(w.fmt.constData(), w.fmt.size()) ||
          ((w.fmt.size() & 1) && !put(&zero, 1)))
        return {Failed()};
      char frames[4];
      le::Write32(frames, static_cast<quint32>(std::min(kRiffMax, dataBytes / w.blockAlign)));
      if (addFact && (!putHead("fact", 4) || !put(frames, 4))) return {Failed()};
    } else if (std::memcmp(c.id, "data", 4) == 0 && !wroteData) {
      wroteData = true;
      if (sharing.pad > 0) {
        const QByteArray junk(static_cast<qsizetype>(sharing.pad - 8), '\0');
        if (!putHead("JUNK", junk.size()) || !put(junk.constData(), junk.size())) return {Failed()};
      }
      if (!putHead("data", rf64 ? kRiffMax : dataBytes)) return {Failed()};
      qint64 done = 0;
      const qint64 dataStart = at;
      CopyTap tap;
      if (job.dataTap)
        tap = [&](off_t o, const char* p, size_t n) { job.dataTap(o - dataStart, p, static_cast<qint64>(n)); };
      const bool ok = content.forEachRun(0, content.frames(), [&](const SourceFile& src, qint64 from, qint64 n) {
        constexpr qint64 kStep = 64 << 20;
        for (qint64 k = 0, len = 0; k < n; k += len) {
          len = std::min(kStep, n - k);
          // A step that shares ends on a block of the source, so that no block is split between two.
          if (share && k + len < n) len -= (from + k + len) % sharing.block;
          const bool moved = share ? ShareOrCopyRange(src.fd.get(), static_cast<off_t>(from + k), out.fd(),
                                                    static_cast<off_t>(at), static_cast<off_t>(len), sharing.block,
                                                    share, shared, tap)
                                 : CopyRange(src.fd.get(), static_cast<off_t>(from + k), out.fd(),
                                             static_cast<off_t>(at), static_cast<off_t>(len), tap);
          if (!moved) return false;
          at += len;
          done += len;
          if (job.progress && dataBytes > 0) job.progress(static_cast<int>(done * 100 / dataBytes));
        }
        return true;
      });
      if (!ok || ((dataBytes & 1) && !put(&zero, 1))) return {Failed()};
    } else if (IsKept(c) && sharing.on && IsJunk(c)) {
      // Left out: the pad before the data chunk stands for every pad the opened file had.
    } else if (IsKept(c) && saved.bodies[i]) {
      const QByteArray& body = *saved.bodies[i];
      char h[8];
      std::memcpy(h, c.id, 4);
      le::Write32(h + 4, static_cast<quint32>(body.size()));
      if (!put(h, 8) || !put(body.constData(), body.size()) || ((body.size() & 1) && !put(&zero, 1)))
        return {Failed()};
    } else if (IsKept(c)) {
      if (!CopyRange(job.opened.fd.get(), static_cast<off_t>(c.offset), out.fd(), static_cast<off_t>(at),
                     static_cast<off_t>(8 + c.size)))
        return {Failed()};
      at += 8 + c.size;
      if ((c.size & 1) && !put(&zero, 1)) return {Failed()};
    }
  }
  // What followed the old RIFF chunk follows the new one.
  const TrailingBytes& t = saved.trailing;
  if (t.bytes > 0 && !CopyRange(job.opened.fd.get(), static_cast<off_t>(t.offset), out.fd(), static_cast<off_t>(at),
                                static_cast<off_t>(t.bytes)))
    return {Failed()};
  if (job.keep) KeepWholeFile(job.opened, job.target, *job.keep);
  if (!out.commit()) {
    const DeviceError error = Failed();
    if (job.keep) job.keep->kept.reset();
    return {error};
  }
  return {DeviceError::None, false, !shared, shared};
}

DeviceError SaveFileCopy(const SourceFile& opened, const QString& target) {
  if (SameFile(target, opened.fd.get())) return DeviceError::None;
  RemoveDeadLeftovers(FolderOf(target));
  NewFileBeside out(target);
  const off_t size = FileSize(opened.fd.get());
  if (!out.valid() || size < 0 || !CopyRange(opened.fd.get(), 0, out.fd(), 0, size) || !out.commit()) return Failed();
  return DeviceError::None;
}
