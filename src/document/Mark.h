// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mark on the open file's time line: unset, or a frame of the file. Frame 0, the very start, is
// a mark like any other. Built from a frame only explicitly, so that no time in milliseconds
// becomes a mark by mistake.
#include <QtGlobal>
#include <optional>

class Mark {
 public:
  constexpr Mark() = default;  // unset
  constexpr explicit Mark(qint64 frame) : frame_(frame) {}
  constexpr bool isSet() const { return frame_.has_value(); }
  constexpr qint64 frame() const { return frame_.value_or(0); }  // 0 when unset
  friend constexpr bool operator==(const Mark&, const Mark&) = default;

 private:
  std::optional<qint64> frame_;
};
