// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TimeRuler.h"

#include <QPainter>
#include <algorithm>
#include <array>

namespace {

const QColor kRulerBackground(0x2a, 0x30, 0x36);
const QColor kRulerText(0xc8, 0xcf, 0xd6);

// Tick steps in milliseconds: round numbers of each unit.
constexpr std::array<qint64, 22> kStepsMs{1,     2,     5,      10,     20,     50,     100,     200,
                                          500,   1000,  2000,   5000,   10000,  15000,  30000,   60000,
                                          120000, 300000, 600000, 900000, 1800000, 3600000};

// Below a millisecond, for views of a few samples.
constexpr std::array<qint64, 6> kFineStepsUs{10, 20, 50, 100, 200, 500};

}  // namespace

QString RulerTime(qint64 ms, qint64 stepMs, bool hours) {
  const qint64 seconds = ms / 1000;
  QString text = hours ? QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600)
                             .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                       : QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
  if (stepMs < 1000) text += QStringLiteral(".%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
  return text;
}

std::vector<RulerTick> RulerTicks(qint64 first, qint64 frames, int rate, int width, int labelPixels) {
  std::vector<RulerTick> ticks;
  if (rate <= 0 || frames <= 0 || width <= 0) return ticks;
  // In microseconds: zoomed to single samples a millisecond can be wider than the strip, and its
  // ticks steps of a tenth or a hundredth of one.
  constexpr qint64 kUs = 1000000;
  // In doubles: a long file's frames in microseconds times the label's room pass 64 bits.
  const auto roomFor = [&](qint64 stepUs) {
    return double(stepUs) * rate * width >= double(labelPixels) * double(frames) * double(kUs);
  };
  // The smallest step whose ticks lie labelPixels apart; past the largest, whole hours.
  qint64 step = 0;
  for (qint64 s : kFineStepsUs) {
    if (roomFor(s)) {
      step = s;
      break;
    }
  }
  for (qint64 s : kStepsMs) {
    if (step == 0 && roomFor(s * 1000)) step = s * 1000;
  }
  if (step == 0) {
    step = 3600 * kUs;
    while (!roomFor(step)) step *= 2;
  }
  const qint64 firstUs = first * kUs / rate, endUs = (first + frames) * kUs / rate;
  const bool hours = endUs >= 3600 * kUs;
  for (qint64 us = (firstUs + step - 1) / step * step; us <= endUs; us += step) {
    const qint64 frame = us * rate / kUs;
    const qint64 x = (frame - first) * width / frames;
    if (frame < first) continue;
    if (x >= width) break;  // the view's very end lies past its last column
    QString label = RulerTime(us / 1000, step / 1000, hours);
    // Below a millisecond, the digits the step needs.
    if (step < 100) label += QStringLiteral("%1").arg(us % 1000 / 10, 2, 10, QLatin1Char('0'));
    else if (step < 1000) label += QString::number(us % 1000 / 100);
    ticks.push_back({int(x), label});
  }
  return ticks;
}

TimeRuler::TimeRuler(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TimeRuler"));
  setAccessibleName(tr("時間の目盛り"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The strip under it takes the pointer and the keys.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

int TimeRuler::labelPixels() const { return fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.000")) + 12; }

QSize TimeRuler::sizeHint() const { return {200, fontMetrics().height() + 4}; }

void TimeRuler::setView(qint64 first, qint64 frames, int rate) {
  if (first == first_ && frames == frames_ && rate == rate_) return;
  first_ = first;
  frames_ = frames;
  rate_ = rate;
  layoutTicks();
}

void TimeRuler::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutTicks();
}

void TimeRuler::layoutTicks() {
  ticks_ = RulerTicks(first_, frames_, rate_, width(), labelPixels());
  update();
}

QString TimeRuler::pointerText() const {
  if (pointer_ < 0 || rate_ <= 0) return {};
  // To the millisecond: the pointer's time is read where the ticks may be far apart.
  return RulerTime(pointer_ * 1000 / rate_, 1, (first_ + frames_) * 1000 / rate_ >= 3600000);
}

void TimeRuler::setPointerFrame(qint64 frame) {
  if (frame == pointer_) return;
  pointer_ = frame;
  const QString text = pointerText();
  setAccessibleDescription(text.isEmpty() ? QString() : tr("ポインターの位置 %1").arg(text));
  update();
}

void TimeRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int h = height();
  p.fillRect(rect(), kRulerBackground);
  p.setPen(kRulerText);
  for (const RulerTick& t : ticks_) {
    p.fillRect(QRect(t.x, h - 4, 1, 4), kRulerText);
    p.drawText(QRect(t.x + 2, 0, labelPixels(), h - 1), Qt::AlignLeft | Qt::AlignVCenter, t.label);
  }
  const QString pointer = pointerText();
  if (!pointer.isEmpty()) {
    QRect box = fontMetrics().boundingRect(pointer).adjusted(-4, 0, 4, 0);
    box.moveTopRight(QPoint(width() - 1, 0));
    box.setHeight(h);
    p.fillRect(box, kRulerBackground.darker(140));
    p.drawText(box, Qt::AlignCenter, pointer);
  }
}
