// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level meter of the main window: one bar per channel, the peak in dBFS since the last poll,
// a peak-hold mark, and a clip light that stays on until the meter is clicked. It polls its
// source 20 times a second (never once per audio block); an empty answer (nothing playing
// or recording) lets the bars fall to nothing, and once they rest it polls 5 times a second.
// A caption at its left names the input it listens to before a recording (setCaption).
#include <QWidget>
#include <functional>
#include <vector>

class QTimer;

class LevelMeter : public QWidget {
  Q_OBJECT
 public:
  using Source = std::function<std::vector<float>()>;  // peaks since the last call, 0 to 1
  // 50 ms, a multiple of the status display's usual 100 ms: Qt's coarse timers then fire on the
  // same 50 ms boundaries, so that the meter, the status display and the waveform strip share
  // their wake-ups while a recording runs.
  static constexpr int kPollMs = 50;
  // With nothing playing or recording and the bars at rest: enough to see a stream start, without
  // waking the program 20 times a second while it is idle.
  static constexpr int kIdlePollMs = 200;
  static constexpr int kHoldPolls = 30;     // the hold mark stays a second and a half
  static constexpr double kFloorDb = -60;   // the left end of a bar
  static constexpr float kClipPeak = 32767.0f / 32768.0f;  // the largest 16-bit sample and above

  explicit LevelMeter(Source source, QWidget* parent = nullptr);

  // Reads the source once, as the timer does.
  void poll();
  int channels() const { return static_cast<int>(channels_.size()); }
  double levelDb(int channel) const { return channels_.at(static_cast<size_t>(channel)).levelDb; }
  double holdDb(int channel) const { return channels_.at(static_cast<size_t>(channel)).holdDb; }
  bool clipped(int channel) const { return channels_.at(static_cast<size_t>(channel)).clipped; }
  // The short text drawn at the meter's left (empty: none), such as the input it listens to.
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  // How often it polls now: kPollMs, or kIdlePollMs at rest.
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
  std::vector<Channel> channels_;
  QString caption_;
  QString shownCaption_;  // elided to its room
  int captionWidth_ = 0;
};
