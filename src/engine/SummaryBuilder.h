// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds a WaveSummary on a thread of its own from what the device holds: the content's stored
// samples read in large blocks, or a file that only the decoder reads. Stops at once when it is
// destroyed (the file closed, the program ending); the summary itself lives on with its readers.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Content.h"
#include "engine/WaveSummary.h"
#include "platform/AudioBackend.h"

class SummaryBuilder {
 public:
  // The job folds into the summary and returns whether it got to the end; it returns early (false)
  // once stop is set, or when a read fails. The summary is finished unless stopped; onDone is
  // called there after a whole job.
  using Job = std::function<bool(WaveSummary& summary, const std::atomic<bool>& stop)>;
  SummaryBuilder(std::shared_ptr<WaveSummary> summary, Job job,
                 std::function<void(const std::shared_ptr<WaveSummary>&)> onDone = {});
  ~SummaryBuilder();
  SummaryBuilder(const SummaryBuilder&) = delete;
  SummaryBuilder& operator=(const SummaryBuilder&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The jobs: integer PCM or 32-bit float content of the given sample type, read through its segments; a file the
// decoder reads (frames of it).
SummaryBuilder::Job SummariseContent(Content content, SampleType type);
SummaryBuilder::Job SummariseDecoded(const QString& path, qint64 frames);
