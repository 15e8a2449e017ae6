// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device's modes, by the numbers the command strings report ("status … mode").
namespace mode {
inline constexpr int kNotReady = 524;
inline constexpr int kStopped = 525;
inline constexpr int kPlaying = 526;
inline constexpr int kRecording = 527;
inline constexpr int kSeeking = 528;
inline constexpr int kPaused = 529;
inline constexpr int kOpen = 530;
}  // namespace mode
