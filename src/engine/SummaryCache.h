#pragma once
// Finished summaries by the identity of the file they describe (device, inode, size, change
// times), so that a file reopened unchanged, or the file a cut has just written with its summary
// derived from the old one, is not read again. Holds the last few; any thread.
#include <QString>
#include <memory>

#include "engine/WaveSummary.h"

struct FileIdentity {
  quint64 device = 0, inode = 0;
  qint64 size = -1, modified = 0, changed = 0;  // times in ns
  bool operator==(const FileIdentity&) const = default;
  bool valid() const { return size >= 0; }
};
FileIdentity IdentityOf(int fd);
FileIdentity IdentityOf(const QString& path);

namespace summary_cache {
void Put(const FileIdentity& file, std::shared_ptr<const WaveSummary> summary);
std::shared_ptr<const WaveSummary> Find(const FileIdentity& file);
}  // namespace summary_cache
