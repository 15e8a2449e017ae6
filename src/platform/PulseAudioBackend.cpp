// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PulseAudioBackend.h"

#include <pulse/pulseaudio.h>

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <atomic>

namespace {

// How long a call waits for the server's answer: a server that accepted the connection but does
// not answer must not hold up the user-interface thread for longer.
constexpr pa_usec_t kAnswerWithin = 5 * PA_USEC_PER_SEC;
// The server's buffering: a capture fragment of 20 ms, a playback buffer of 100 ms, about what
// PortAudio's high latencies give.
constexpr pa_usec_t kCaptureFragment = 20 * PA_USEC_PER_MSEC;
constexpr pa_usec_t kPlaybackBuffer = 100 * PA_USEC_PER_MSEC;

const QString kHostApi = QStringLiteral("PulseAudio");

// Holds the loop's lock for one scope, so that early returns release it too. Not for code run by a
// libpulse callback: the loop's thread already holds the lock there, and libpulse forbids taking
// it on that thread.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// The 0 lets the signalling callback carry on without waiting for the sleeper to confirm; the
// sleeper goes on once the loop's thread lets go of the lock.
void SignalLoop(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }

// Waits, with the loop's lock held, until done() holds or the server took too long to answer.
template <class Done>
bool WaitFor(pa_threaded_mainloop* loop, Done done) {
  // pa_threaded_mainloop_wait releases the lock while it sleeps, which is what lets the callbacks
  // run and change what done() looks at. Everything on this loop shares one signal, so a wake-up
  // may be meant for something else, and the condition is tested again after each one.
  if (done()) return true;
  struct Deadline {
    pa_threaded_mainloop* loop;
    bool passed = false;
  } deadline{loop};
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
  timeval when{};
  pa_timeval_add(pa_gettimeofday(&when), kAnswerWithin);
  pa_time_event* timer = api->time_new(
      api, &when,
      [](pa_mainloop_api*, pa_time_event*, const timeval*, void* d) {
        auto* dl = static_cast<Deadline*>(d);
        dl->passed = true;
        SignalLoop(dl->loop);
      },
      &deadline);
  while (!done() && !deadline.passed) pa_threaded_mainloop_wait(loop);
  // The timer points at deadline on this stack frame, so it must be gone before the return. The
  // lock is held here, so its callback cannot run in between.
  api->time_free(timer);
  // Asks done() rather than deadline.passed, so an answer that arrives together with the timeout
  // still counts.
  return done();
}

// Waits for an operation to end and lets go of it; false when it could not be started.
bool Complete(pa_threaded_mainloop* loop, pa_operation* op) {
  if (!op) return false;
  WaitFor(loop, [op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; });
  // After a timeout the operation could still call back later, with a pointer to the caller's
  // local answer or listing. Cancelling rules that out. The result is true even then, so callers
  // must judge by what the callback stored.
  if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_operation_cancel(op);
  pa_operation_unref(op);
  return true;
}

// Drops the reference without waiting; the operation itself still runs to its end. Null, from a
// request that could not be sent, is accepted.
void Forget(pa_operation* op) {
  if (op) pa_operation_unref(op);
}

StreamError ErrorOf(int pulseError) {
  switch (pulseError) {
    case PA_ERR_NOENTITY:
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_CONNECTIONTERMINATED:
      return StreamError::NoDevice;
    case PA_ERR_NOTSUPPORTED:
    case PA_ERR_INVALID:
      return StreamError::FormatRefused;
    default:
      return StreamError::Failed;
  }
}

pa_sample_format_t ToPulse(SampleType t) {
  switch (t) {
    case SampleType::U8: return PA_SAMPLE_U8;
    case SampleType::S16: return PA_SAMPLE_S16LE;
    case SampleType::S24: return PA_SAMPLE_S24LE;
    case SampleType::S32: return PA_SAMPLE_S32LE;
    case SampleType::F32: return PA_SAMPLE_FLOAT32LE;
  }
  return PA_SAMPLE_S16LE;
}

// One stream, used in the order open(), start(), stop(), with start() possible again afterwards.
// Samples pass through read() or write() on the loop's thread, and also on the caller's thread
// when start() fills the first buffer or stop() collects the last capture. The client is kept by
// reference and must outlive the stream.
class PulseStream final : public AudioStream {
 public:
  PulseStream(pa_threaded_mainloop* loop, StreamDirection direction, const StreamFormat& format, StreamClient& client)
      : loop_(loop), direction_(direction), frameBytes_(static_cast<size_t>(format.bytesPerFrame())), client_(client) {}

  ~PulseStream() override {
    LoopLock lock(loop_);
    if (!stream_) return;
    // Disconnecting changes the stream's state, which would call StateChanged on an object being
    // destroyed, so the callbacks come off first.
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
  }

  // The caller must hold the loop's lock, since WaitFor sleeps on it. After an error stream_ may
  // already be set; the destructor releases it.
  StreamError open(pa_context* context, const StreamFormat& format) {
    // Checked before the casts below narrow the values: 258 channels would otherwise turn into 2
    // in the 8-bit field and pass as valid.
    if (format.channels <= 0 || format.channels > static_cast<int>(PA_CHANNELS_MAX) || format.rate <= 0) return StreamError::FormatRefused;
    const pa_sample_spec spec{ToPulse(format.sample), static_cast<std::uint32_t>(format.rate),
                              static_cast<std::uint8_t>(format.channels)};
    if (!pa_sample_spec_valid(&spec)) return StreamError::FormatRefused;
    pa_channel_map map;
    // The extending variant also finds a map for channel counts without a standard layout, by
    // filling up with auxiliary channels.
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
    const bool capture = direction_ == StreamDirection::Capture;
    // The desktop's sound settings list the stream under the file's name, as a production's.
    const QByteArray title = format.title.isEmpty() ? QByteArray(capture ? "Recording" : "Playback") : format.title.toUtf8();
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "production");
    pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, title.constData());
    stream_ = pa_stream_new_with_proplist(context, title.constData(), &spec, &map, properties);
    pa_proplist_free(properties);
    if (!stream_) return ErrorOf(pa_context_errno(context));
    pa_stream_set_state_callback(stream_, &StateChanged, this);
    pa_buffer_attr attr;
    // The value -1 leaves a field to the server; only the one that matters for the direction is
    // then set. For 48000 Hz stereo S16, at 192000 bytes a second, that is a fragsize of 3840
    // bytes or a tlength of 19200.
    attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = attr.fragsize = static_cast<std::uint32_t>(-1);
    if (capture) attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kCaptureFragment, &spec));
    else attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kPlaybackBuffer, &spec));
    // A stream on a chosen device ends when that device goes away, rather than being moved by the
    // server to another one the user did not choose; the default's stream follows the default.
    auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY |
                                                (format.device.isEmpty() ? 0 : PA_STREAM_DONT_MOVE));
    // A named variable, because name points into its bytes until the connect call below.
    const QByteArray device = format.device.toUtf8();
    const char* name = format.device.isEmpty() ? nullptr : device.constData();
    int r;
    if (capture) {
      pa_stream_set_read_callback(stream_, &ReadReady, this);
      r = pa_stream_connect_record(stream_, name, &attr, flags);
    } else {
      pa_stream_set_write_callback(stream_, &WriteRequested, this);
      r = pa_stream_connect_playback(stream_, name, &attr, flags, nullptr, nullptr);
    }
    if (r < 0) return ErrorOf(pa_context_errno(context));
    WaitFor(loop_, [this] { return pa_stream_get_state(stream_) != PA_STREAM_CREATING; });
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_CREATING) return StreamError::Failed;  // the server did not answer
    if (state != PA_STREAM_READY) return ErrorOf(pa_context_errno(context));
    // Set only now, so that StateChanged leaves a failure during opening to the return value and
    // reports later ones through failed().
    opened_ = true;
    return StreamError::None;
  }

  bool start() override {
    LoopLock lock(loop_);
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) return false;
    // Set before any samples can flow: write() does nothing and read() throws fragments away while
    // running_ is false. Clearing complete_ lets a stream that reached its end run again; lost_
    // and failed_ carry over.
    running_ = true;
    complete_ = false;
    active_.store(true);
    // The server asked for its first buffer while the stream was corked.
    if (direction_ == StreamDirection::Playback) write(pa_stream_writable_size(stream_));
    int ok = 0;
    struct Answer {
      pa_threaded_mainloop* loop;
      int* ok;
    } answer{loop_, &ok};
    const bool sent = Complete(loop_, pa_stream_cork(
                                          stream_, 0,
                                          [](pa_stream*, int success, void* a) {
                                            auto* an = static_cast<Answer*>(a);
                                            *an->ok = success;
                                            SignalLoop(an->loop);
                                          },
                                          &answer));
    // Complete() also returns true after a timeout, but ok is then still 0, so a silent server
    // counts as a failed start.
    if (!sent || !ok) {
      running_ = false;
      active_.store(false);
    }
    return sent && ok;
  }

  // Playback stops at once, dropping what the server still holds; capture first delivers what
  // the server has already captured.
  void stop() override {
    LoopLock lock(loop_);
    // Must come before running_ is cleared, or read() would discard these last fragments instead
    // of handing them to the client.
    if (running_ && direction_ == StreamDirection::Capture) read();
    running_ = false;
    active_.store(false);
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) return;
    Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
    if (direction_ == StreamDirection::Playback) Forget(pa_stream_flush(stream_, nullptr, nullptr));
  }

  bool isActive() const override { return active_.load(); }
  std::uint64_t lostFrames() const override { return lost_.load(std::memory_order_relaxed); }
  bool failed() const override { return failed_.load(); }

 private:
  // The callbacks below run on the loop's thread with its lock held, as start() and stop() do
  // on the owner's thread: running_ and complete_ need no atomics.
  static void StateChanged(pa_stream* s, void* self) {
    auto* me = static_cast<PulseStream*>(self);
    if (me->opened_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(s))) {
      me->running_ = false;
      me->failed_.store(true);
      me->active_.store(false);
    }
    SignalLoop(me->loop_);
  }

  static void ReadReady(pa_stream*, size_t, void* self) { static_cast<PulseStream*>(self)->read(); }
  static void WriteRequested(pa_stream*, size_t bytes, void* self) { static_cast<PulseStream*>(self)->write(bytes); }
  static void Drained(pa_stream*, int, void* self) {
    auto* me = static_cast<PulseStream*>(self);
    // A drain answer from an earlier run may arrive after start() has cleared complete_; it must
    // not end the new run.
    if (me->complete_) me->active_.store(false);
  }

  // Peek reports three cases: no bytes means the buffer is empty and ends the loop, bytes without
  // data mean a hole, and otherwise there is a fragment. Holes and unwanted fragments must be
  // dropped as well, or the next peek would return the same one again.
  void read() {
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_peek(stream_, &data, &bytes) == 0 && bytes > 0) {
      const auto frames = static_cast<unsigned long>(bytes / frameBytes_);
      if (!running_ || complete_) {
        // after the end: dropped
      } else if (!data) {
        lost_.fetch_add(frames, std::memory_order_relaxed);  // a hole: the server lost these
      } else if (client_.process(data, nullptr, frames) == StreamClient::Complete) {
        complete_ = true;
        active_.store(false);
        Forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
      }
      pa_stream_drop(stream_);
    }
  }

  // Fills up to the requested bytes, in several blocks if libpulse offers less at a time. A size
  // of -1 is how pa_stream_writable_size reports an error.
  void write(size_t bytes) {
    if (bytes == static_cast<size_t>(-1)) return;
    while (running_ && !complete_ && bytes >= frameBytes_) {
      void* data = nullptr;
      size_t got = bytes;
      if (pa_stream_begin_write(stream_, &data, &got) < 0 || !data) return;
      // Keeps to whole frames and never exceeds the request, so the subtraction below cannot wrap.
      // With 4-byte frames, a request of 10000 and a block of 4098, got becomes 4096 and 5904
      // bytes remain.
      got = std::min(got, bytes) / frameBytes_ * frameBytes_;
      if (got == 0) {
        pa_stream_cancel_write(stream_);
        return;
      }
      const StreamClient::Result r = client_.process(nullptr, data, static_cast<unsigned long>(got / frameBytes_));
      // The whole block goes out whatever the client returned, so a client that ends partway must
      // have filled the rest itself. The memory came from pa_stream_begin_write, hence no free
      // callback.
      pa_stream_write(stream_, data, got, nullptr, 0, PA_SEEK_RELATIVE);
      bytes -= got;
      if (r == StreamClient::Complete) {
        // Inactive once the server has played out what it was given.
        complete_ = true;
        Forget(pa_stream_drain(stream_, &Drained, this));
      }
    }
  }

  pa_threaded_mainloop* loop_;
  StreamDirection direction_;
  size_t frameBytes_;
  StreamClient& client_;
  pa_stream* stream_ = nullptr;
  bool opened_ = false;
  bool running_ = false;
  bool complete_ = false;
  std::atomic<bool> active_{false};
  std::atomic<bool> failed_{false};
  std::atomic<std::uint64_t> lost_{0};
};

// The replies to one device listing, gathered on the loop's thread.
struct Listing {
  pa_threaded_mainloop* loop;
  std::vector<AudioDevice> devices;
  QString defaultSource;
  QString defaultSink;
};

// A template because libpulse describes sources and sinks by separate types with the same field
// names. The strings are copied, as info is valid only during the callback.
template <class Info>
void AddDevice(Listing& l, const Info& info, bool isMonitor) {
  AudioDevice d;
  d.name = QString::fromUtf8(info.name);
  d.description = QString::fromUtf8(info.description);
  d.hostApi = kHostApi;
  d.channels = info.sample_spec.channels;
  d.defaultRate = static_cast<int>(info.sample_spec.rate);
  d.isMonitor = isMonitor;
  l.devices.push_back(d);
}

}  // namespace

PulseAudioBackend::PulseAudioBackend() = default;

PulseAudioBackend::~PulseAudioBackend() {
  if (!loop_) return;
  // Stopping joins the loop's thread, so the lock must not be held here and is not needed
  // afterwards. The loop is freed last because the context uses its API.
  pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_free(loop_);
}

// The loop is created once and kept across reconnects; only the context is replaced. If the loop
// cannot start, loop_ returns to null so that the next call tries again.
bool PulseAudioBackend::connect() {
  if (!loop_) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return false;
    if (pa_threaded_mainloop_start(loop_) < 0) {
      pa_threaded_mainloop_free(loop_);
      loop_ = nullptr;
      return false;
    }
  }
  LoopLock lock(loop_);
  if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) return true;
  if (context_) {  // the server went away since: start afresh
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  // The program as the desktop's sound settings show it: its name, and the icon and id of its
  // desktop file (packaging/vosket.desktop).
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Vosket");
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "vosket");
  pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "vosket");
  context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Vosket", properties);
  pa_proplist_free(properties);
  if (!context_) return false;
  pa_context_set_state_callback(
      context_, [](pa_context*, void* loop) { SignalLoop(static_cast<pa_threaded_mainloop*>(loop)); }, loop_);
  // Only a server that runs already: starting one is the desktop's business.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
  WaitFor(loop_, [this] {
    const pa_context_state_t s = pa_context_get_state(context_);
    return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
  });
  // After a timeout the unfinished context stays in context_; the next call finds it not ready and
  // replaces it.
  return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

std::unique_ptr<AudioStream> PulseAudioBackend::openStream(StreamDirection direction, const StreamFormat& format,
                                                           StreamClient& client, StreamError& error) {
  if (!connect()) {
    error = StreamError::NoDevice;
    return nullptr;
  }
  auto stream = std::make_unique<PulseStream>(loop_, direction, format, client);
  {
    // Taken only after connect() has released its own lock, and released before a stream that
    // failed to open is destroyed, since the destructor locks for itself.
    LoopLock lock(loop_);
    error = stream->open(context_, format);
  }
  if (error != StreamError::None) return nullptr;
  return stream;
}

std::vector<AudioDevice> PulseAudioBackend::devices(StreamDirection direction) {
  if (!connect()) return {};
  LoopLock lock(loop_);
  // Both requests below fill this one object in turn. If the server stops answering, what has
  // arrived so far is returned.
  Listing listing{loop_, {}, {}, {}};
  Complete(loop_, pa_context_get_server_info(
                      context_,
                      [](pa_context*, const pa_server_info* info, void* l) {
                        auto* listing = static_cast<Listing*>(l);
                        if (info) {
                          listing->defaultSource = QString::fromUtf8(info->default_source_name);
                          listing->defaultSink = QString::fromUtf8(info->default_sink_name);
                        }
                        SignalLoop(listing->loop);
                      },
                      &listing));
  const bool capture = direction == StreamDirection::Capture;
  if (capture) {
    Complete(loop_, pa_context_get_source_info_list(
                        context_,
                        [](pa_context*, const pa_source_info* info, int, void* l) {
                          auto* listing = static_cast<Listing*>(l);
                          // Called once for each source, then once more with a null info at the
                          // end of the list or on an error.
                          if (info) AddDevice(*listing, *info, info->monitor_of_sink != PA_INVALID_INDEX);
                          SignalLoop(listing->loop);
                        },
                        &listing));
  } else {
    Complete(loop_, pa_context_get_sink_info_list(
                        context_,
                        [](pa_context*, const pa_sink_info* info, int, void* l) {
                          auto* listing = static_cast<Listing*>(l);
                          if (info) AddDevice(*listing, *info, false);
                          SignalLoop(listing->loop);
                        },
                        &listing));
  }
  const QString& defaultName = capture ? listing.defaultSource : listing.defaultSink;
  for (AudioDevice& d : listing.devices) d.isDefault = d.name == defaultName;
  return listing.devices;
}

AudioLibrary PulseAudioBackend::library() const {
  // "16.1" or "16.1.0": the major and minor parts.
  const QStringList parts = QString::fromLatin1(pa_get_library_version()).split(QLatin1Char('.'));
  // A part that is missing or not a plain number becomes 0: "17" gives 17 and 0.
  return {QStringLiteral("libpulse"), parts.value(0).toInt(), parts.value(1).toInt()};
}
