// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level meter of the main window: one bar per channel, the peak in dBFS since the last poll,
// a peak-hold mark, and a clip light that stays on until the meter is clicked. While a stream
// runs it polls its source at the display interval (never once per audio block); an empty answer
// (nothing playing, recording or monitored) lets the bars fall to nothing, and once they rest it
// stops polling until wake() tells it that a stream may have started.
// A caption at its left names the input it listens to before a recording (setCaption).
#include <QWidget>
#include <functional>
#include <vector>

class QTimer;

class LevelMeter : public QWidget {
  Q_OBJECT
 public:
  using Source = std::function<std::vector<float>()>;  // peaks since the last call, 0 to 1
  using Interval = std::function<int()>;               // ms between polls while a stream runs
  // The interval without an Interval of its own.
  static constexpr int kPollMs = 50;
  static constexpr int kHoldPolls = 30;     // at kPollMs: the hold mark stays a second and a half
  static constexpr double kFloorDb = -60;   // the left end of a bar
  static constexpr float kClipPeak = 32767.0f / 32768.0f;  // the largest 16-bit sample and above

  explicit LevelMeter(Source source, QWidget* parent = nullptr);
  // Where the interval comes from (the window's display interval), read at every poll.
  void setInterval(Interval interval) { interval_ = std::move(interval); }
  // Whether another timer at the same interval calls tick() now (the window's status tick while
  // a run plays or records): the meter's own timer then sleeps, so that one wake-up serves both.
  void setTickedElsewhere(std::function<bool()> ticked) { tickedElsewhere_ = std::move(ticked); }
  // The other timer has ticked, or stopped or started ticking: polls while shown and not at rest.
  void tick();

  // Reads the source once, as the timer does.
  void poll();
  // A stream may have started or ended (the transport changed): polls now, and on while the bars move.
  void wake();
  int channels() const { return static_cast<int>(channels_.size()); }
  double levelDb(int channel) const { return channels_.at(static_cast<size_t>(channel)).levelDb; }
  double holdDb(int channel) const { return channels_.at(static_cast<size_t>(channel)).holdDb; }
  bool clipped(int channel) const { return channels_.at(static_cast<size_t>(channel)).clipped; }
  // The short text drawn at the meter's left (empty: none), such as the input it listens to.
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  // How often it polls now, in ms; 0 at rest, when it does not poll at all.
  int pollInterval() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::vector<int> drawnState() const;
  int intervalMs() const;
  void syncTimer();
  int captionWidth() const;
  void layOutCaption();

  struct Channel {
    double levelDb;
    double holdDb;
    int holdLeft = 0;  // polls until the hold mark falls to the level
    bool clipped = false;
  };
  Source source_;
  QTimer* timer_;
  Interval interval_;
  std::function<bool()> tickedElsewhere_;
  bool resting_ = true;  // the bars rest and no stream answered: no polls
  std::vector<Channel> channels_;
  QString caption_;
  QString shownCaption_;  // elided to its room
  int captionWidth_ = 0;
};
