// SPDX-License-Identifier: GPL-3.0-or-later
// The level trigger frame by frame: what turns it and what does not, however the frames come in
// blocks.
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "engine/LevelTrigger.h"

namespace {
const StreamFormat kStereo16{8000, 2, SampleType::S16};

// Stereo frames: 'S' is sound in the right channel only, '.' silence in both.
QByteArray Frames(const std::string& pattern) {
  QByteArray out;
  for (const char c : pattern) {
    const std::int16_t left = 3, right = c == 'S' ? -20000 : 3;
    for (const std::int16_t v : {left, right}) out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
  }
  return out;
}

// The frames (counted from 0) at which the trigger turns, fed in blocks of `block` frames.
std::vector<qint64> Turns(const std::string& pattern, qint64 block) {
  LevelTrigger trigger({0.5f, 3, 4}, kStereo16);
  const QByteArray bytes = Frames(pattern);
  std::vector<qint64> turns;
  const qint64 count = static_cast<qint64>(pattern.size());
  for (qint64 at = 0; at < count;) {
    const qint64 n = std::min(block, count - at);
    for (qint64 done = 0; done < n;) {
      bool turned = false;
      done += trigger.scan(bytes.constData() + (at + done) * 4, n - done, &turned);
      if (turned) turns.push_back(at + done - 1);
    }
    at += n;
  }
  return turns;
}
}  // namespace

TEST(LevelTrigger, TurnsOnRunsOfSoundAndSilenceOnlyOnceTheyAreLongEnough) {
  struct Case {
    const char* pattern;
    std::vector<qint64> turns;
  } cases[] = {
      {"....SSS.....", {6, 10}},        // three frames of sound start it, four of silence pause it
      {"..SS.SS.SSSS", {10}},           // shorter bursts do not start it
      {"SSS..S...SSS.", {2}},           // a dip shorter than the silence does not pause it
      {"SSS....SSS....", {2, 6, 9, 13}},  // and it goes on at the next sound
      {"............", {}},
  };
  for (const Case& c : cases) {
    for (const qint64 block : {1, 2, 5, 64}) {
      SCOPED_TRACE(std::string(c.pattern) + " in blocks of " + std::to_string(block));
      EXPECT_EQ(Turns(c.pattern, block), c.turns);
    }
  }
}
