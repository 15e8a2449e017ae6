// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WaveDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/CaptureSession.h"
#include "engine/Content.h"
#include "engine/FrameReaders.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "engine/Keeping.h"
#include "engine/PlaybackSession.h"
#include "engine/SafeSave.h"
#include "engine/SummaryAfterCut.h"
#include "engine/SummaryBuilder.h"
#include "engine/SummaryCache.h"
#include "engine/SummaryWriter.h"
#include "engine/TakeFile.h"
#include "engine/WaveSummary.h"
#include "wav/RiffReader.h"
#include "wav/WavWriter.h"
#include "platform/SystemQueries.h"

namespace {
enum class Paused { None, Play, Record };

// The largest file a recording may grow into: 8 PiB, so that frame counts times 1000 fit in 64 bits.
constexpr qint64 kLargestFile = qint64{1} << 53;

// The last descriptor of a file that a save replaced frees the file's blocks when it is closed,
// which takes long for a large file: that close happens on a thread of its own, so that the save
// returns once the new file is in place.
void CloseInBackground(std::shared_ptr<SourceFile> file) {
  if (!file) return;
  std::thread([f = std::move(file)]() mutable { f.reset(); }).detach();
}

// The file a save or an undo writes for path: what a symbolic link there points at.
QString DiskPath(const QString& path) {
  return QFileInfo(path).isSymLink() && QFileInfo(path).exists() ? QFileInfo(path).canonicalFilePath() : path;
}

SampleType IntegerSampleType(int bytesPerSample) {
  switch (bytesPerSample) {
    case 1: return SampleType::U8;
    case 2: return SampleType::S16;
    case 3: return SampleType::S24;
    default: return SampleType::S32;
  }
}

// The stored samples of native content (integer PCM or 32-bit float) as the streams, the meter
// and the summary take them.
SampleType NativeSampleType(const WavLayout& layout) {
  if (layout.isFloat32()) return SampleType::F32;
  return IntegerSampleType(layout.channels > 0 ? layout.blockAlign / layout.channels : 2);
}
}  // namespace

struct WaveDevice::Impl {
  Impl(AudioBackend& b, WaveDevice& self) : backend(b), self(self) {}
  AudioBackend& backend;
  WaveDevice& self;

  bool open = false;
  QString path;
  WavLayout layout;
  bool decoded = false;
  DecodedInfo decodedInfo;
  std::shared_ptr<SourceFile> opened;
  std::vector<std::shared_ptr<SourceFile>> takes;
  Content content;
  qint64 position = 0;  // frames
  int mode = mode::kNotReady;
  DeviceError lastError = DeviceError::None;
  quint64 lost = 0;
  quint64 recordDropouts = 0;  // the recording's sessions that have ended
  quint64 recordLost = 0;
  QString lastTake;

  quint64 generation = 0;  // tells a stream's end notice from an older stream's
  std::unique_ptr<TakeFile> take;
  std::unique_ptr<CaptureSession> capture;
  // The input of a new recording, open before it starts (the level meter runs) and handed to it
  // with what it has heard; reopened after each stretch of it while monitorStart is set.
  std::unique_ptr<CaptureSession> monitor;
  std::optional<RecordStart> monitorStart;
  QString monitorTarget;  // the file the monitored input is to be recorded for: the streams' title
  DeviceError monitorError = DeviceError::None;
  QString monitorDevice;
  quint64 sessionIds = 0;  // tells an input's end notice from another's: the capture's or the monitor's
  quint64 captureId = 0;
  quint64 monitorId = 0;
  RecordStart recordStart;  // how the running recording's takes begin
  qint64 recordAt = 0;
  qint64 recordMax = 0;  // frames this recording may take
  // What each take of the recording tells in its side file: the recording it is a piece of (one
  // take per stretch between pauses) and the file it is meant for.
  TakeInfo recordInfo;
  bool recordLimitedByRiff = false;
  std::unique_ptr<PlaybackSession> playback;
  qint64 playFrom = 0;
  qint64 playTo = 0;
  Paused paused = Paused::None;
  QString inputDevice;
  QString outputDevice;

  std::shared_ptr<const WaveSummary> summary;
  // The summary of the opened file as it is on disk, which a kept version of it takes along once
  // it is finished (edits and recordings summarise the content anew, never into it).
  std::shared_ptr<const WaveSummary> openedSummary;
  std::shared_ptr<WaveSummary> liveSummary;  // the recording's disk thread folds into it
  std::unique_ptr<SummaryBuilder> builder;
  quint64 summaryGeneration = 0;  // tells a queued start of the builder from a later one
  bool summaryQueued = false;
  bool tapWanted = false;  // what a cut kept is summarised from the save's copy
  FileIdentity openedIdentity;

  int rate() const { return decoded ? decodedInfo.rate : layout.rate; }
  qint64 frames() const { return decoded ? decodedInfo.frames : content.frames(); }
  // A frame of the content: from the start up to the very end.
  bool within(qint64 frame) const { return frame >= 0 && frame <= frames(); }
  // The stream's format on device, titled with the name of file (the open file when empty).
  StreamFormat streamFormat(const QString& device, const QString& file = {}) const {
    StreamFormat format = decoded ? StreamFormat{decodedInfo.rate, decodedInfo.channels, SampleType::F32, device}
                                  : StreamFormat{layout.rate, layout.channels, NativeSampleType(layout), device};
    format.title = QFileInfo(file.isEmpty() ? path : file).fileName();
    return format;
  }
  bool editable() const { return open && !decoded && layout.isNativeContent(); }
  // An input session whose end reaches onSessionEnded(id) on this thread.
  std::unique_ptr<CaptureSession> newCapture(qint64 heldFrames, const QString& target, quint64* id) {
    *id = ++sessionIds;
    auto session = std::make_unique<CaptureSession>(streamFormat(inputDevice, target), heldFrames, [this, id = *id] {
      QMetaObject::invokeMethod(&self, [this, id] { self.onSessionEnded(id); }, Qt::QueuedConnection);
    });
    // The trigger turns on the disk thread; the window hears of it here rather than polling.
    session->setOnWaitingChanged([this] {
      QMetaObject::invokeMethod(&self, [this] { emit self.waitingChanged(); }, Qt::QueuedConnection);
    });
    return session;
  }
  // Opens the input for monitorStart; a failure is kept for the meter to tell, never a run's error.
  DeviceError openMonitor() {
    monitor.reset();
    monitorId = 0;
    if (!monitorStart) return DeviceError::None;
    monitorDevice = inputDevice;
    auto session = newCapture(monitorStart->heldFrames(), monitorTarget, &monitorId);
    monitorError = session->start(backend);
    if (monitorError == DeviceError::None) monitor = std::move(session);
    return monitorError;
  }
  void releaseMonitor(DeviceError why = DeviceError::None) {
    monitor.reset();
    monitorId = 0;
    monitorStart.reset();
    monitorError = why;
  }
  bool busy() const { return mode == mode::kPlaying || mode == mode::kRecording; }
  SampleType sampleType() const { return NativeSampleType(layout); }
  int channels() const { return decoded ? decodedInfo.channels : layout.channels; }

  void stopSummary() {
    builder.reset();
    summaryQueued = false;
    ++summaryGeneration;
  }
  // A fresh summary of the content. Its reading starts from the event loop, once the command that
  // asked for it has returned: a window shows the file at once, and a device that is closed again
  // before (a cut's own) reads nothing. Finished, it is kept for file when that is valid.
  void restartSummary(const FileIdentity& file = {}) {
    stopSummary();
    auto s = std::make_shared<WaveSummary>(channels());
    s->setExpectedFrames(frames());
    summary = s;
    if (frames() == 0) {
      s->finish();
      return;
    }
    summaryQueued = true;
    QMetaObject::invokeMethod(&self, [this, gen = summaryGeneration, s, file] {
      if (gen != summaryGeneration || !summaryQueued) return;
      summaryQueued = false;
      SummaryBuilder::Job job = decoded ? SummariseDecoded(path, decodedInfo.frames) : SummariseContent(content, sampleType());
      std::function<void(const std::shared_ptr<WaveSummary>&)> keep;
      if (file.valid()) keep = [file](const std::shared_ptr<WaveSummary>& done) { summary_cache::Put(file, done); };
      builder = std::make_unique<SummaryBuilder>(s, std::move(job), std::move(keep));
    }, Qt::QueuedConnection);
  }

  // Ends the running stream on this thread: what was recorded joins the content, the position
  // moves to where the stream stopped. Returns the stream's result.
  DeviceError endStream() {
    ++generation;
    DeviceError result = DeviceError::None;
    if (playback) {
      playback->finish();
      position = playFrom + playback->playedFrames();
      lost += playback->lostFrames();
      result = playback->readError();
      if (result == DeviceError::None) result = playback->streamError();
      playback.reset();
    }
    if (capture) {
      capture->finish();
      lost += capture->lostFrames();
      recordDropouts += capture->dropouts();
      recordLost += capture->lostFrames();
      const qint64 frames = take->dataBytes() / layout.blockAlign;
      result = capture->diskError();
      if (result == DeviceError::None) result = capture->streamError();
      if (result == DeviceError::None && recordLimitedByRiff && capture->takeFrames() >= recordMax)
        result = DeviceError::RiffLimit;
      recordMax -= frames;
      capture.reset();
      captureId = 0;
      auto source = std::make_shared<SourceFile>();
      source->path = take->path();
      source->fd = take->releaseFd();
      source->take = true;
      source->dataOffset = take->headerBytes();
      content.insert(recordAt, {source, source->dataOffset, frames});
      takes.push_back(std::move(source));
      position = recordAt + frames;
      take.reset();
      releaseUnusedTakes();  // an empty take
      if (liveSummary) liveSummary->finish();
      else restartSummary();
      liveSummary.reset();
      // The input stays open for the next stretch; a failed one is let go.
      if (result == DeviceError::None) openMonitor();
      else if (monitorStart) releaseMonitor(result);
    }
    mode = mode::kStopped;
    return result;
  }

  // Deletes take files that the content no longer uses, or only lets go of them when they are
  // left for the next start.
  void releaseUnusedTakes(bool leaveNames = false) {
    std::erase_if(takes, [leaveNames](const std::shared_ptr<SourceFile>& t) {
      if (t.use_count() > 1) return false;
      if (!leaveNames) RemoveTakeName(t->path, t->fd.get());
      return true;
    });
  }
};

WaveDevice::WaveDevice(AudioBackend& backend, QObject* parent)
    : QObject(parent), d_(std::make_unique<Impl>(backend, *this)) {}

WaveDevice::~WaveDevice() { close(); }

DeviceError WaveDevice::open(const QString& path, WavFileRefusal* refused) {
  WavFileRefusal refusal;
  // A file refused for where it is or for its header changes nothing here.
  const auto refuse = [this, refused, &refusal](DeviceError error) {
    if (refused) *refused = refusal;
    return d_->lastError = error;
  };
  struct stat st {};
  const QByteArray local = path.toLocal8Bit();
  // Only a name that leads nowhere is not found; a file that is there but may not be read (or
  // hidden behind a folder that may not be searched) says so.
  const auto openFailure = [&refusal] {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    refusal.access = missing ? WavFileAccess::Missing : WavFileAccess::Unreadable;
    return missing ? DeviceError::FileNotFound : DeviceError::FileNotReadable;
  };
  if (path.isEmpty()) {
    refusal.access = WavFileAccess::Missing;
    return refuse(DeviceError::FileNotFound);
  }
  if (::stat(local.constData(), &st) != 0) return refuse(openFailure());
  if (!S_ISREG(st.st_mode)) {  // a FIFO or device would block or never end
    refusal.access = WavFileAccess::Unreadable;
    return refuse(DeviceError::InvalidFile);
  }
  auto source = std::make_shared<SourceFile>();
  source->path = QFileInfo(path).absoluteFilePath();
  source->fd = OpenFile(path, O_RDONLY);
  if (!source->fd.valid()) return refuse(openFailure());
  // The one walk of the header: its failure is the checks' message, and its layout the device's.
  WavLayout layout;
  refusal.header = WalkWavLayout(source->fd.get(), FileSize(source->fd.get()), layout);
  if (refusal.refused()) return refuse(DeviceError::InvalidFile);
  if (refused) *refused = refusal;

  if (d_->open) stop();  // a run going on ends as a stop ends it
  close();
  Impl& d = *d_;
  auto fail = [this](DeviceError error) { return d_->lastError = error; };
  if (layout.usable() && layout.isNativeContent()) {
    d.layout = std::move(layout);
    source->dataOffset = d.layout.dataOffset;
    d.content = Content(d.layout.blockAlign);
    d.content.append({source, d.layout.dataOffset, d.layout.frames()});
  } else if (ProbeDecodable(path, d.decodedInfo)) {
    d.layout = std::move(layout);
    d.decoded = true;
  } else {
    return fail(DeviceError::InvalidFile);
  }
  d.opened = std::move(source);
  d.path = d.opened->path;
  d.open = true;
  d.mode = mode::kStopped;
  d.openedIdentity = IdentityOf(d.opened->fd.get());
  std::shared_ptr<const WaveSummary> known = summary_cache::Find(d.openedIdentity);
  if (known && known->channels() == d.channels() && known->frames() == d.frames()) d.summary = std::move(known);
  else d.restartSummary(d.openedIdentity);
  d.openedSummary = d.summary;
  return fail(DeviceError::None);
}

void WaveDevice::close() { closeDevice(false); }
void WaveDevice::closeLeavingTakes() { closeDevice(true); }

void WaveDevice::closeDevice(bool leaveTakes) {
  Impl& d = *d_;
  ++d.generation;
  if (d.capture) d.capture->finish();
  if (d.playback) d.playback->finish();
  d.releaseMonitor();
  d.capture.reset();
  d.captureId = 0;
  d.playback.reset();
  d.stopSummary();
  d.summary.reset();
  d.openedSummary.reset();
  d.liveSummary.reset();
  d.tapWanted = false;
  if (d.take && !leaveTakes) d.take->discard();
  d.take.reset();
  d.content = Content();
  d.opened.reset();
  d.releaseUnusedTakes(leaveTakes);
  d.open = false;
  d.decoded = false;
  d.layout = {};
  d.path.clear();
  d.position = 0;
  d.paused = Paused::None;
  d.mode = mode::kNotReady;
  d.lost = 0;
}

bool WaveDevice::isOpen() const { return d_->open; }
QString WaveDevice::path() const { return d_->path; }
FileIdentity WaveDevice::fileIdentity() const { return d_->open ? d_->openedIdentity : FileIdentity{}; }

bool WaveDevice::fileChangedOnDisk() const {
  if (!d_->open) return false;
  const FileIdentity now = IdentityOf(d_->path);
  return now.valid() && now != d_->openedIdentity;
}
bool WaveDevice::isDecoded() const { return d_->decoded; }
std::shared_ptr<const WaveSummary> WaveDevice::summary() const { return d_->summary; }

void WaveDevice::setDevices(const QString& input, const QString& output) {
  d_->inputDevice = input;
  d_->outputDevice = output;
}

int WaveDevice::mode() const { return d_->mode; }

qint64 WaveDevice::positionFrames() const {
  const Impl& d = *d_;
  if (d.capture) return d.recordAt + d.capture->takeFrames();
  if (d.playback) return d.playFrom + d.playback->playedFrames();
  return d.position;
}

qint64 WaveDevice::lengthFrames() const {
  const Impl& d = *d_;
  return d.frames() + (d.capture ? d.capture->takeFrames() : 0);
}

int WaveDevice::sampleRate() const { return isOpen() ? d_->rate() : 0; }

bool WaveDevice::canRecord() const { return d_->editable(); }
int WaveDevice::frameBytes() const {
  if (!isOpen() || d_->decoded) return 0;
  return d_->layout.blockAlign;
}

int WaveDevice::channelCount() const {
  if (!isOpen()) return 0;
  return d_->decoded ? d_->decodedInfo.channels : d_->layout.channels;
}

namespace {
// Signed samples of width bytes each, 8-bit ones moved to centre on 0; 32-bit float ones scaled to
// the 32-bit integer range (full scale 1.0 at 2^31, clipped there; not a number as 0).
std::vector<qint32> DecodeSamples(const std::vector<char>& bytes, int width, bool ieeeFloat = false) {
  std::vector<qint32> samples(bytes.size() / size_t(width));
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (ieeeFloat && width == 4) {
    for (size_t i = 0; i < samples.size(); ++i, b += 4) {
      float f;
      const quint32 v = quint32{b[0]} | quint32{b[1]} << 8 | quint32{b[2]} << 16 | quint32{b[3]} << 24;
      std::memcpy(&f, &v, 4);
      const double scaled = std::isnan(f) ? 0.0 : std::clamp(double(f) * 2147483648.0, -2147483648.0, 2147483647.0);
      samples[i] = static_cast<qint32>(scaled);
    }
    return samples;
  }
  for (size_t i = 0; i < samples.size(); ++i, b += width) {
    if (width == 1) {
      samples[i] = static_cast<qint32>(b[0]) - 128;  // 8-bit samples are unsigned
      continue;
    }
    // Little-endian, the top byte signed: sign-extended from its width.
    quint32 v = 0;
    for (int k = 0; k < width; ++k) v |= quint32{b[k]} << (8 * k);
    const int shift = 32 - 8 * width;
    samples[i] = static_cast<qint32>(v << shift) >> shift;
  }
  return samples;
}
}  // namespace

std::vector<qint32> WaveDevice::readFrames(qint64 from, qint64 count) const {
  const Impl& d = *d_;
  const bool recording = d.capture || d.paused == Paused::Record;
  if (!d.editable() || recording || from < 0 || count <= 0 || from + count > d.content.frames()) return {};
  std::vector<char> bytes(static_cast<size_t>(count * d.layout.blockAlign));
  if (!MakeContentReader(d.content, from)->read(bytes.data(), count)) return {};
  return DecodeSamples(bytes, d.layout.blockAlign / d.layout.channels, d.layout.isFloat32());
}

std::optional<DiskSamples> WaveDevice::diskSamples() const {
  const Impl& d = *d_;
  const bool recording = d.capture || d.paused == Paused::Record;
  const auto& segments = d.content.segments();
  if (!d.editable() || recording || !d.opened || segments.size() != 1) return {};
  const Segment& s = segments.front();
  if (s.source != d.opened || s.source->take) return {};
  return DiskSamples{d.opened->path, s.byteOffset, d.layout.blockAlign, d.layout.channels, s.frames, d.layout.isFloat32()};
}

std::vector<qint32> ReadDiskSamples(const DiskSamples& source, qint64 from, qint64 count) {
  if (source.blockAlign <= 0 || source.channels <= 0 || from < 0 || count <= 0 || from + count > source.frames) return {};
  QFile file(source.path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(source.dataOffset + from * source.blockAlign)) return {};
  std::vector<char> bytes(static_cast<size_t>(count * source.blockAlign));
  if (file.read(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) return {};
  return DecodeSamples(bytes, source.blockAlign / source.channels, source.ieeeFloat);
}

DeviceError WaveDevice::lastError() const { return d_->lastError; }
QString WaveDevice::takeFilePath() const { return d_->take ? d_->take->path() : d_->lastTake; }

quint64 WaveDevice::lostFrames() const {
  const Impl& d = *d_;
  return d.lost + (d.capture ? d.capture->lostFrames() : 0) + (d.playback ? d.playback->lostFrames() : 0);
}

WaveDevice::Dropouts WaveDevice::recordingDropouts() const {
  const Impl& d = *d_;
  Dropouts out{d.recordDropouts, d.recordLost};
  if (d.capture) {
    out.count += d.capture->dropouts();
    out.frames += d.capture->lostFrames();
  }
  return out;
}

std::vector<float> WaveDevice::takePeaks() {
  Impl& d = *d_;
  // No stream, no format to ask: with nothing open the layout has no channels to divide by.
  if (!d.capture && !d.playback && !d.monitor) return {};
  // The meter polls this many times a second: the channels alone, not the whole stream format.
  const int channels = d.channels();
  if (d.capture) return d.capture->meter().take(channels);
  if (d.playback) return d.playback->meter().take(channels);
  return d.monitor->meter().take(channels);
}

DeviceError WaveDevice::startMonitor(const RecordStart& start, const QString& target) {
  Impl& d = *d_;
  if (!d.open) return DeviceError::DeviceNotReady;
  if (!d.editable()) return DeviceError::FormatNotRecordable;
  d.monitorStart = start;
  d.monitorTarget = target;
  if (d.capture) return DeviceError::None;  // the running recording's input is reopened after it
  if (d.openMonitor() != DeviceError::None) {
    const DeviceError e = d.monitorError;
    d.releaseMonitor(e);
    return e;
  }
  return DeviceError::None;
}

void WaveDevice::stopMonitor() { d_->releaseMonitor(); }

bool WaveDevice::monitoring() const {
  const Impl& d = *d_;
  return d.monitor || (d.capture && d.monitorStart);
}
QString WaveDevice::monitorDevice() const { return d_->monitorDevice; }
DeviceError WaveDevice::monitorError() const { return d_->monitorError; }
bool WaveDevice::waitingForSound() const { return d_->capture && d_->capture->waitingForSound(); }

DeviceError WaveDevice::play(std::optional<qint64> fromFrame, std::optional<qint64> toFrame) {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (d.busy() || d.paused != Paused::None) stop();
  const qint64 from = fromFrame.value_or(d.position), to = toFrame.value_or(d.frames());
  if (!d.within(from) || !d.within(to) || from > to) return d.lastError = DeviceError::OutOfRange;
  return startPlay(from, to);
}

DeviceError WaveDevice::startPlay(qint64 from, qint64 to) {
  Impl& d = *d_;
  d.playFrom = from;
  d.playTo = to;
  d.position = from;
  std::unique_ptr<FrameReader> reader =
      d.decoded ? MakeDecodedReader(d.path, from) : MakeContentReader(d.content, from);
  if (!reader) return d.lastError = DeviceError::FileRead;
  const quint64 gen = ++d.generation;
  auto session = std::make_unique<PlaybackSession>(std::move(reader), d.streamFormat(d.outputDevice), to - from, [this, gen] {
    QMetaObject::invokeMethod(this, [this, gen] { onStreamEnded(gen); }, Qt::QueuedConnection);
  });
  if (const DeviceError e = session->start(d.backend); e != DeviceError::None) return d.lastError = e;
  d.playback = std::move(session);
  d.mode = mode::kPlaying;
  return d.lastError = DeviceError::None;
}

DeviceError WaveDevice::record(std::optional<qint64> fromFrame, std::optional<qint64> toFrame, const QString& target,
                               const RecordStart& start) {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (!d.editable()) return d.lastError = DeviceError::FormatNotRecordable;
  if (d.busy() || d.paused != Paused::None) stop();
  const qint64 at = fromFrame.value_or(d.position);
  if (!d.within(at)) return d.lastError = DeviceError::OutOfRange;
  d.recordDropouts = 0;
  d.recordLost = 0;
  d.recordStart = start;
  d.recordInfo = {{}, NewRecordingId(), 0, target.isEmpty() ? d.path : QFileInfo(target).absoluteFilePath()};
  // A recording into a file of sound opened from disk as plain RIFF keeps it plain RIFF: the saved
  // file must stay within the RIFF size limit. New recordings and RF64 files grow as RF64, within
  // a bound no disk reaches and at which times in milliseconds still fit in 64 bits. The header,
  // the chunks kept from the opened file and the content so far leave this many whole frames.
  const bool riffOnly = !d.layout.rf64 && d.layout.dataBytes > 0;
  const qint64 ds64 = riffOnly ? 0 : 8 + 28;
  qint64 overhead = 12 + ds64 + 8 + d.layout.fmt.size() + (d.layout.fmt.size() & 1) + 8 + 1;
  if (SaveAddsFact(d.layout)) overhead += 12;
  for (const WavChunk& c : d.layout.chunks) {
    if (std::memcmp(c.id, "fmt ", 4) != 0 && std::memcmp(c.id, "data", 4) != 0 &&
        std::memcmp(c.id, "ds64", 4) != 0 && c.whole)
      overhead += 8 + c.size + (c.size & 1);
  }
  const qint64 limit = riffOnly ? kRiffMax + 8 : kLargestFile;
  const qint64 room = (limit - overhead) / d.layout.blockAlign - d.content.frames();
  if (room <= 0) return d.lastError = DeviceError::RiffLimit;
  if (toFrame && *toFrame <= at) return d.lastError = DeviceError::OutOfRange;
  if (toFrame && *toFrame - at <= room) return startRecord(at, *toFrame - at, false, false);  // else it ends at the limit
  return startRecord(at, room, riffOnly, false);
}

DeviceError WaveDevice::startRecord(qint64 at, qint64 max, bool limitedByRiff, bool resuming) {
  Impl& d = *d_;
  LinuxSystemQueries system;
  DeviceError error = DeviceError::None;
  auto take = TakeFile::Create(TempFolderFromEnv(system), d.layout.fmt, error, 0, d.recordInfo);
  if (!take) return d.lastError = error;
  ++d.recordInfo.piece;  // a resume after a pause goes on in the next piece
  // A recording at the end of a finished summary grows a copy of it as the take is written.
  std::shared_ptr<WaveSummary> live;
  if (d.summary && d.summary->done() && at == d.content.frames()) live = SummaryWriter::continuing(*d.summary);
  ++d.generation;
  // The monitor's input goes on as the recording's, with what it has heard; a resume after the
  // user's pause takes nothing heard during it. Without one (or on another device, or one whose
  // device went away) a new input opens.
  RecordStart start = d.recordStart;
  if (resuming) start.preRollFrames = 0;
  std::unique_ptr<CaptureSession> session;
  quint64 id = 0;
  const StreamFormat format = d.streamFormat(d.inputDevice, d.recordInfo.target);
  if (d.monitor && d.monitor->format().device == format.device && d.monitor->streamError() == DeviceError::None) {
    session = std::move(d.monitor);
    id = std::exchange(d.monitorId, 0);
    session->beginTake(*take, max, start, live);
  } else {
    d.monitor.reset();
    // Nothing was heard before it: only a trigger's resumes hold frames back.
    session = d.newCapture(start.triggered ? start.heldFrames() : 0, d.recordInfo.target, &id);
    session->beginTake(*take, max, start, live);
    if (const DeviceError e = session->start(d.backend); e != DeviceError::None) {
      session.reset();
      take->discard();
      return d.lastError = e;
    }
  }
  d.captureId = id;
  d.take = std::move(take);
  d.capture = std::move(session);
  if (live) d.summary = d.liveSummary = std::move(live);
  d.recordAt = at;
  d.recordMax = max;
  d.recordLimitedByRiff = limitedByRiff;
  d.lastTake = d.take->path();
  d.mode = mode::kRecording;
  return d.lastError = DeviceError::None;
}

void WaveDevice::onSessionEnded(quint64 id) {
  Impl& d = *d_;
  if (id != 0 && id == d.captureId) {
    if (!d.busy()) return;
    const DeviceError result = d.endStream();
    d.lastError = result;
    emit finished(result);
  } else if (id != 0 && id == d.monitorId) {
    // The monitor's input went away (an unplugged card, a sound server that ended): the meter
    // tells it; a recording started later opens an input of its own.
    d.releaseMonitor(DeviceError::Hardware);
    emit monitorChanged();
  }
}

void WaveDevice::onStreamEnded(quint64 generation) {
  Impl& d = *d_;
  if (generation != d.generation || !d.busy()) return;
  const DeviceError result = d.endStream();
  d.lastError = result;
  emit finished(result);
}

DeviceError WaveDevice::pause() {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (!d.busy()) return d.lastError = DeviceError::None;
  d.paused = d.mode == mode::kRecording ? Paused::Record : Paused::Play;
  const DeviceError result = d.endStream();
  d.mode = mode::kPaused;
  return d.lastError = result;
}

DeviceError WaveDevice::resume() {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  const Paused kind = std::exchange(d.paused, Paused::None);
  if (kind == Paused::None) return d.lastError = DeviceError::None;
  d.mode = mode::kStopped;
  if (kind == Paused::Play) return startPlay(d.position, d.playTo);
  return startRecord(d.position, d.recordMax, d.recordLimitedByRiff, true);
}

DeviceError WaveDevice::stop() {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  const bool wasRunning = d.busy() || d.paused != Paused::None;
  d.paused = Paused::None;
  const DeviceError result = d.busy() ? d.endStream() : DeviceError::None;
  d.mode = mode::kStopped;
  d.lastError = result;
  if (wasRunning) emit finished(result);
  return result;
}

DeviceError WaveDevice::seek(qint64 frame) {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (!d.within(frame)) return d.lastError = DeviceError::OutOfRange;
  stop();
  d.position = frame;
  return d.lastError = DeviceError::None;
}

DeviceError WaveDevice::deleteFrames(qint64 from, qint64 to) {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (d.busy()) return d.lastError = DeviceError::DeviceBusy;
  if (!d.editable()) return d.lastError = DeviceError::FormatNotEditable;
  if (from < 0 || from > to || to > d.frames()) return d.lastError = DeviceError::OutOfRange;
  // A paused command would go on over content that is no longer there: it ends first, as at a seek.
  if (d.paused != Paused::None) stop();
  d.content.erase(from, to);
  if (d.position >= to) d.position -= to - from;
  else if (d.position > from) d.position = from;
  d.releaseUnusedTakes();
  const std::shared_ptr<const WaveSummary> old = d.summary && d.summary->done() ? d.summary : nullptr;
  std::shared_ptr<WaveSummary> kept = old ? DeriveKept(old, d.content, *d.opened, d.sampleType()) : nullptr;
  d.tapWanted = false;
  if (kept) {
    d.stopSummary();
    d.summary = std::move(kept);
  } else {
    d.restartSummary();
    d.tapWanted = old && std::all_of(d.content.segments().begin(), d.content.segments().end(),
                                     [&](const Segment& s) { return s.source == d.opened; });
  }
  return d.lastError = DeviceError::None;
}

DeviceError WaveDevice::save(const QString& target) {
  const DeviceError e = saveTo(target, nullptr);
  if (e == DeviceError::None) d_->releaseMonitor();  // a saved recording is no longer a new one
  return e;
}

DeviceError WaveDevice::saveKeeping(KeepOutcome& out) {
  out.kept.reset();
  out.noRoom = false;
  const std::shared_ptr<const WaveSummary> old = d_->openedSummary;
  const DeviceError e = saveTo({}, &out);
  if (e != DeviceError::None) {
    out.kept.reset();
    return e;
  }
  if (out.kept) {
    out.kept->d_->summary = old && old->done() ? old : nullptr;
    out.kept->d_->expected = d_->openedIdentity;
  }
  return e;
}

DeviceError WaveDevice::putBack(KeptVersion& version) {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (d.busy()) return d.lastError = DeviceError::DeviceBusy;
  if (fileChangedOnDisk() || !version.d_ || !BelongsTo(*version.d_, DiskPath(d.path), d.openedIdentity))
    return d.lastError = DeviceError::FileChanged;
  if (d.paused != Paused::None) stop();
  if (const DeviceError e = SwapWithFile(*version.d_); e != DeviceError::None) return d.lastError = e;
  // The version put back opens with its summary; the one it replaced keeps its own.
  const std::shared_ptr<const WaveSummary> back = version.d_->summary;
  version.d_->summary = d.openedSummary && d.openedSummary->done() ? d.openedSummary : nullptr;
  const QString path = d.path;  // open() clears it
  if (back) summary_cache::Put(IdentityOf(path), back);
  const qint64 position = d.position;
  std::shared_ptr<SourceFile> replaced = d.opened;
  const DeviceError e = open(path);
  CloseInBackground(std::move(replaced));
  if (e != DeviceError::None) return e;
  d.position = std::min(position, d.frames());
  version.d_->expected = d.openedIdentity;
  return d.lastError = DeviceError::None;
}

DeviceError WaveDevice::saveTo(const QString& target, KeepOutcome* keep) {
  Impl& d = *d_;
  if (!d.open) return d.lastError = DeviceError::DeviceNotReady;
  if (d.busy()) return d.lastError = DeviceError::DeviceBusy;
  QString to = target.isEmpty() ? d.path : QFileInfo(target).absoluteFilePath();
  // What the content holds of the opened file belongs to the file as it was opened: written over
  // another file now under its name, or over it changed, it would mix sound that never belonged
  // together or cut away what was never looked at.
  if (to == d.path && fileChangedOnDisk()) return d.lastError = DeviceError::FileChanged;
  to = DiskPath(to);
  DeviceError error = DeviceError::None;
  if (d.decoded || !d.layout.isNativeContent()) {
    error = SaveFileCopy(*d.opened, to);
  } else {
    SaveJob job{d.layout, *d.opened, d.content, to, [this](int p) { emit progress(p); }};
    job.keep = keep;
    // What a cut kept that its summary could not be derived for is folded as the save copies it.
    std::shared_ptr<WaveSummary> tapped;
    std::optional<SummaryTap> tap;
    if (d.tapWanted && d.summaryQueued) {
      d.stopSummary();
      tapped = std::make_shared<WaveSummary>(d.channels());
      tapped->setExpectedFrames(d.content.frames());
      tap.emplace(tapped, d.sampleType(), d.layout.blockAlign);
      job.dataTap = [&tap](qint64 offset, const char* data, qint64 bytes) { (*tap)(offset, data, bytes); };
    }
    const SaveOutcome out = SaveContent(job);
    error = out.error;
    if (tapped && error == DeviceError::None && out.dataCopied) {
      tap->finish(d.content.frames() * d.layout.blockAlign);
      d.summary = tapped;
    } else if (tapped) {
      d.restartSummary();
    }
  }
  if (error != DeviceError::None) return d.lastError = error;
  // The file just written opens with the summary of what was saved, when that is done.
  if (d.summary && d.summary->done()) summary_cache::Put(IdentityOf(to), d.summary);
  const qint64 position = d.position;
  std::shared_ptr<SourceFile> replaced = d.opened;
  const DeviceError e = open(to);
  CloseInBackground(std::move(replaced));
  if (e != DeviceError::None) return e;
  d.position = std::min(position, d.frames());
  return d.lastError = DeviceError::None;
}
