#include "engine/SummaryBuilder.h"

#include <algorithm>
#include <vector>

#include "engine/FrameReaders.h"
#include "engine/SummaryWriter.h"

namespace {
// Large reads keep the summary close to the speed of reading the file; one such block is all the
// memory the reading takes, whatever the file's length.
constexpr qint64 kReadBytes = 1 << 20;
constexpr qint64 kDecodedFrames = 16384;
}  // namespace

SummaryBuilder::SummaryBuilder(std::shared_ptr<WaveSummary> summary, Job job,
                               std::function<void(const std::shared_ptr<WaveSummary>&)> onDone)
    : thread_([this, s = std::move(summary), job = std::move(job), onDone = std::move(onDone)] {
        if (!job(*s, stop_)) return;
        s->finish();
        if (onDone) onDone(s);
      }) {}

SummaryBuilder::~SummaryBuilder() {
  stop_.store(true);
  thread_.join();
}

SummaryBuilder::Job SummariseContent(Content content, SampleType type) {
  return [content = std::move(content), type](WaveSummary& s, const std::atomic<bool>& stop) {
    const qint64 frameBytes = content.blockAlign();
    s.setExpectedFrames(content.frames());
    std::vector<char> buffer(static_cast<size_t>(std::max<qint64>(kReadBytes / frameBytes, 1) * frameBytes));
    return content.forEachRun(0, content.frames(), [&](const SourceFile& src, qint64 at, qint64 bytes) {
      for (qint64 done = 0; done < bytes;) {
        if (stop.load(std::memory_order_relaxed)) return false;
        const qint64 n = std::min<qint64>(bytes - done, static_cast<qint64>(buffer.size()));
        if (!PreadAll(src.fd.get(), buffer.data(), static_cast<size_t>(n), static_cast<off_t>(at + done))) return false;
        SummaryWriter::appendSamples(s, buffer.data(), n / frameBytes, type);
        done += n;
      }
      return true;
    });
  };
}

SummaryBuilder::Job SummariseDecoded(const QString& path, qint64 frames) {
  return [path, frames](WaveSummary& s, const std::atomic<bool>& stop) {
    std::unique_ptr<FrameReader> reader = MakeDecodedReader(path, 0);
    if (!reader) return false;
    s.setExpectedFrames(frames);
    std::vector<float> buffer(static_cast<size_t>(kDecodedFrames * s.channels()));
    for (qint64 done = 0; done < frames;) {
      if (stop.load(std::memory_order_relaxed)) return false;
      const qint64 n = std::min(kDecodedFrames, frames - done);
      if (!reader->read(reinterpret_cast<char*>(buffer.data()), n)) return false;
      SummaryWriter::appendSamples(s, buffer.data(), n, SampleType::F32);
      done += n;
    }
    return true;
  };
}
