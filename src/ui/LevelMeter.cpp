// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LevelMeter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "engine/PeakMeter.h"

LevelMeter::LevelMeter(Source source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("LevelMeter"));
  setToolTip(tr("クリックでクリップ表示を消します"));
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &LevelMeter::poll);
}

int LevelMeter::intervalMs() const { return std::max(interval_ ? interval_() : kPollMs, 1); }

// The timer runs while the meter is shown and not at rest.
void LevelMeter::syncTimer() {
  if (resting_ || !isVisible() || (tickedElsewhere_ && tickedElsewhere_())) {
    timer_->stop();
    return;
  }
  if (timer_->interval() != intervalMs()) timer_->setInterval(intervalMs());
  if (!timer_->isActive()) timer_->start();
}

void LevelMeter::wake() {
  if (isVisible()) poll();
}

void LevelMeter::tick() {
  if (isVisible() && !resting_) poll();
  else syncTimer();
}

// What paintEvent draws of each channel, in pixels: a poll that changes none of it (a steady tone,
// silence, no stream) repaints nothing.
std::vector<int> LevelMeter::drawnState() const {
  std::vector<int> drawn;
  const int barWidth =
      std::max(width() - captionWidth() - height() / std::max<int>(static_cast<int>(channels_.size()), 1) - 2, 1);
  auto x = [&](double db) { return static_cast<int>((db - kFloorDb) / -kFloorDb * barWidth); };
  for (const Channel& ch : channels_) {
    drawn.push_back(x(ch.levelDb));
    drawn.push_back(ch.holdDb > kFloorDb ? x(ch.holdDb) : -1);
    drawn.push_back(ch.clipped ? 1 : 0);
  }
  return drawn;
}

void LevelMeter::poll() {
  const std::vector<int> before = drawnState();
  const std::vector<float> peaks = source_();
  // A new stream with another channel count starts afresh; no stream keeps the bars (at silence).
  if (!peaks.empty() && peaks.size() != channels_.size()) channels_.assign(peaks.size(), Channel{kFloorDb, kFloorDb});
  for (size_t c = 0; c < channels_.size(); ++c) {
    Channel& ch = channels_[c];
    const float peak = c < peaks.size() ? peaks[c] : 0.0f;
    ch.levelDb = std::max(PeakToDbfs(peak), kFloorDb);
    if (peak >= kClipPeak) ch.clipped = true;
    if (ch.levelDb >= ch.holdDb) {
      ch.holdDb = ch.levelDb;
      // A second and a half, whatever the interval.
      ch.holdLeft = std::max((kHoldPolls * kPollMs + intervalMs() - 1) / intervalMs(), 1);
    } else if (--ch.holdLeft <= 0) {
      ch.holdDb = ch.levelDb;
    }
  }
  // The caption stays as it is: only the bars are painted again.
  if (drawnState() != before) update(QRect(captionWidth(), 0, width() - captionWidth(), height()));
  resting_ = peaks.empty() && std::all_of(channels_.begin(), channels_.end(), [](const Channel& ch) {
               return ch.levelDb <= kFloorDb && ch.holdDb <= kFloorDb;
             });
  syncTimer();
}

int LevelMeter::pollInterval() const { return resting_ ? 0 : intervalMs(); }

void LevelMeter::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  layOutCaption();
}

int LevelMeter::captionWidth() const { return captionWidth_; }

// The caption's room at the left: its text and a gap, at most a third of the meter (the tooltip
// tells the whole of a longer one). Worked out when the text, the size or the font changes, not
// at every poll.
void LevelMeter::layOutCaption() {
  const QFontMetrics metrics = fontMetrics();
  captionWidth_ = caption_.isEmpty() ? 0 : std::min(metrics.horizontalAdvance(caption_) + metrics.averageCharWidth(), width() / 3);
  shownCaption_ = metrics.elidedText(caption_, Qt::ElideRight, std::max(captionWidth_ - metrics.averageCharWidth(), 0));
  update();
}

void LevelMeter::resizeEvent(QResizeEvent*) { layOutCaption(); }

void LevelMeter::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) layOutCaption();
  QWidget::changeEvent(event);
}

void LevelMeter::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), palette().color(QPalette::Window));
  const int left = captionWidth();
  if (left > 0 && event->rect().left() < left) {
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 0, left, height()), Qt::AlignLeft | Qt::AlignVCenter, shownCaption_);
  }
  if (channels_.empty()) return;
  p.translate(left, 0);
  const int n = static_cast<int>(channels_.size());
  const int lightWidth = height() / n;
  const int barWidth = std::max(width() - left - lightWidth - 2, 1);
  auto x = [&](double db) { return static_cast<int>((db - kFloorDb) / -kFloorDb * barWidth); };
  for (int c = 0; c < n; ++c) {
    const Channel& ch = channels_[static_cast<size_t>(c)];
    const QRect row(0, c * height() / n, barWidth, height() / n - 1);
    p.fillRect(row, Qt::black);
    const int level = x(ch.levelDb);
    const int yellow = x(-12), red = x(-3);
    p.fillRect(row.left(), row.top(), std::min(level, yellow), row.height(), Qt::green);
    if (level > yellow) p.fillRect(row.left() + yellow, row.top(), std::min(level, red) - yellow, row.height(), Qt::yellow);
    if (level > red) p.fillRect(row.left() + red, row.top(), level - red, row.height(), Qt::red);
    if (ch.holdDb > kFloorDb) p.fillRect(row.left() + std::min(x(ch.holdDb), barWidth - 2), row.top(), 2, row.height(), Qt::white);
    p.fillRect(barWidth + 2, row.top(), lightWidth, row.height(), ch.clipped ? Qt::red : Qt::darkGray);
  }
}

void LevelMeter::mousePressEvent(QMouseEvent* event) {
  for (Channel& ch : channels_) ch.clipped = false;
  update();
  event->accept();
}

void LevelMeter::showEvent(QShowEvent*) { poll(); }
void LevelMeter::hideEvent(QHideEvent*) { timer_->stop(); }
