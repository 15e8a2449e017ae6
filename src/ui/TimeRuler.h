// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time ruler above the waveform strip: ticks and times over the strip's view whose spacing
// follows the zoom (hours, minutes and seconds on long views, down to tenths and hundredths of a
// millisecond at single samples), and the time under the pointer at its right end, also given to
// screen readers.
#include <QString>
#include <QWidget>
#include <vector>

struct RulerTick {
  int x = 0;      // the column of the tick
  QString label;  // its time
};

// The time of ms milliseconds as the ruler writes it with ticks stepMs apart: h:mm:ss where the
// view reaches an hour (hours), else m:ss, with .mmm while the ticks are under a second apart.
QString RulerTime(qint64 ms, qint64 stepMs, bool hours);
// The ticks over frames frames from first at rate spread over width columns, at least
// labelPixels apart, at the roundest times that allow.
std::vector<RulerTick> RulerTicks(qint64 first, qint64 frames, int rate, int width, int labelPixels);

class TimeRuler : public QWidget {
  Q_OBJECT
 public:
  explicit TimeRuler(QWidget* parent = nullptr);
  void setView(qint64 first, qint64 frames, int rate);
  // The frame under the pointer, or -1 when the pointer is not over the strip.
  void setPointerFrame(qint64 frame);
  const std::vector<RulerTick>& ticks() const { return ticks_; }
  QString pointerText() const;  // the time under the pointer as shown, empty when none
  QSize sizeHint() const override;
  int labelPixels() const;  // the least room between two ticks' times

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutTicks();
  qint64 first_ = 0, frames_ = 0;
  int rate_ = 0;
  qint64 pointer_ = -1;
  std::vector<RulerTick> ticks_;
};
