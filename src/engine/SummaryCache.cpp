// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SummaryCache.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {
// Two: the file open in the window, and the one a cut has just written.
constexpr size_t kKept = 2;
std::mutex mutex;
std::deque<std::pair<FileIdentity, std::shared_ptr<const WaveSummary>>> entries;
}  // namespace

namespace summary_cache {
void Put(const FileIdentity& file, std::shared_ptr<const WaveSummary> summary) {
  // A summary still being built would pass for the whole file, so it is refused.
  if (!file.valid() || !summary || !summary->done()) return;
  std::lock_guard lock(mutex);
  // Without this a file stored twice would fill both places and push out the other one.
  std::erase_if(entries, [&](const auto& e) { return e.first == file; });
  entries.emplace_front(file, std::move(summary));
  while (entries.size() > kKept) entries.pop_back();
}

std::shared_ptr<const WaveSummary> Find(const FileIdentity& file) {
  if (!file.valid()) return nullptr;
  std::lock_guard lock(mutex);
  for (const auto& e : entries) {
    // A hit does not move the entry forward, so the oldest Put goes first; the caller's pointer
    // outlives that removal.
    if (e.first == file) return e.second;
  }
  return nullptr;
}
}  // namespace summary_cache
