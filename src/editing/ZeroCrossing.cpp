// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ZeroCrossing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "context/Settings.h"
#include "editing/Marks.h"
#include "engine/WaveDevice.h"
#include "platform/SettingsStore.h"
#include "transport/Transport.h"

namespace {
// Whether candidate is nearer `at` than best (ties: the earlier frame).
bool Nearer(qint64 candidate, qint64 best, qint64 at) {
  const qint64 dc = std::abs(candidate - at), db = std::abs(best - at);
  return dc < db || (dc == db && candidate < best);
}
}  // namespace

qint64 NearestZeroCrossing(const std::vector<qint32>& samples, int channels, qint64 first, qint64 at) {
  if (channels <= 0) return at;
  const qint64 frames = static_cast<qint64>(samples.size()) / channels;
  if (frames == 0) return at;
  // Widened to 64 bits so that std::abs of the lowest 32-bit sample doesn't overflow.
  auto lead = [&](qint64 i) { return static_cast<qint64>(samples[static_cast<size_t>(i * channels)]); };
  std::optional<qint64> crossing;
  auto consider = [&](qint64 i) {
    if (!crossing || Nearer(first + i, *crossing, at)) crossing = first + i;
  };
  for (qint64 i = 0; i < frames; ++i) {
    if (lead(i) == 0) consider(i);
    // Zero samples are left out because the line above already took them. For neighbours -3 and 5
    // the frame of -3 is considered; equal magnitudes pick the later frame.
    if (i > 0 && (lead(i - 1) < 0) != (lead(i) < 0) && lead(i - 1) != 0 && lead(i) != 0)
      consider(std::abs(lead(i - 1)) < std::abs(lead(i)) ? i - 1 : i);
  }
  if (crossing) return *crossing;
  qint64 quietest = first;
  // -1 means no frame has been measured yet, since a real sum is never negative.
  qint64 least = -1;
  for (qint64 i = 0; i < frames; ++i) {
    qint64 sum = 0;
    for (int ch = 0; ch < channels; ++ch)
      sum += std::abs(static_cast<qint64>(samples[static_cast<size_t>(i * channels + ch)]));
    if (least < 0 || sum < least || (sum == least && Nearer(first + i, quietest, at))) {
      least = sum;
      quietest = first + i;
    }
  }
  return quietest;
}

bool SnapToZeroOn(const AppContext& c) {
  return c.services.settings.GetSetting(settings::kApp, settings::kSection, settings::kSnapMarks, QStringLiteral("0")) ==
         QStringLiteral("1");
}

qint64 SnappedMarkFrame(AppContext& c, qint64 frame, int direction) {
  if (!SnapToZeroOn(c)) return frame;
  // At 48000 the reach is 240 frames: a mark asked for at 1000 searches 760 to 1240, or only 1000
  // to 1240 when direction is above 0.
  const qint64 reach = NearestFrame(kSnapMilliseconds, MarkRate(c));
  const qint64 last = c.transport.lengthFrames() - 1;
  const qint64 from = std::max<qint64>(0, direction > 0 ? frame : frame - reach);
  const qint64 to = std::min(last, direction < 0 ? frame : frame + reach);
  // The range is empty for a file without frames, where last is -1, and for a forward nudge that
  // landed on the length, one past the last frame.
  if (from > to) return frame;
  const WaveDevice& device = c.transport.device();
  const std::vector<qint32> samples = device.readFrames(from, to - from + 1);
  if (samples.empty()) return frame;
  // Passing from as the first frame makes the result a frame of the file, not an index into the
  // samples. With no crossing in reach the mark still moves, to the quietest frame there.
  return NearestZeroCrossing(samples, device.channelCount(), from, frame);
}

bool onOptionsSnapToZero(AppContext& c) {
  // Anything stored other than "1", or nothing at all, reads as off, so the first toggle turns the
  // option on.
  const bool on = !SnapToZeroOn(c);
  c.services.settings.SaveSetting(settings::kApp, settings::kSection, settings::kSnapMarks,
                                  on ? QStringLiteral("1") : QStringLiteral("0"));
  return on;
}
