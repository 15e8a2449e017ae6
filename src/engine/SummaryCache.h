// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finished summaries by the identity of the file they describe (device, inode, size, change
// times), so that a file reopened unchanged, or the file a cut has just written with its summary
// derived from the old one, is not read again. Holds the last few; any thread.
#include <QString>
#include <memory>

#include "engine/FileIdentity.h"
#include "engine/WaveSummary.h"

namespace summary_cache {
void Put(const FileIdentity& file, std::shared_ptr<const WaveSummary> summary);
std::shared_ptr<const WaveSummary> Find(const FileIdentity& file);
}  // namespace summary_cache
