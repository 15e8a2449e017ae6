// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wall clock, in local time. The scheduled start of a recording reads it at every tick, so
// that a suspended machine or a changed system clock is noticed; tests set a ManualClock instead.
#include <QDateTime>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
};

// The system's clock.
class SystemClock final : public Clock {
 public:
  QDateTime now() const override;
};

// A clock that stands still until it is set or advanced.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(QDateTime start) : now_(std::move(start)) {}
  QDateTime now() const override { return now_; }
  void set(const QDateTime& t) { now_ = t; }
  void advanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }

 private:
  QDateTime now_;
};
