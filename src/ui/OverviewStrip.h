// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The overview strip of the main window: the file's sound (each pixel column's lowest and highest
// sample of each channel, channels stacked), the whole file or a zoomed view of it with a scroll
// bar under it and a time ruler above, the play position, the two marks with their numbers, the stretch between them
// shaded lightly, and the part a cut would remove while the pointer rests on a cut command. A view of
// the transport like the transport bar: the transport's and the document's signals tell it of
// every change, and it polls only while something moves by itself (a play, a recording, the
// summary being built, the samples being read), never waiting for the summary; it
// repaints only what changed. A click or a drag seeks as the
// slider does; a mark's line can be dragged; the right button sets a mark at the point; the keys
// move the position and set the marks. Everything it does goes through the feature commands.
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "document/Mark.h"
#include "ui/OverviewColumns.h"
#include "ui/SampleSpanReader.h"

class QAction;
class QMenu;
class QScrollBar;
class QTimer;
class TimeRuler;
class WaveSummary;
struct AppContext;

class OverviewStrip : public QWidget {
  Q_OBJECT
 public:
  // What the cut command under the pointer would remove.
  enum class CutPreview { None, BeforeMark1, AfterMark2, OutsideMarks };
  // While the summary is built or the samples are read: the drawing follows closely. While playing it polls at the display interval (MovingDisplayIntervalMs).
  static constexpr int kPollMs = 50;
  // While recording, the strip spans a stretch that doubles as the recording outgrows it (see
  // GrowingSpanFrames), so that each poll draws only the columns newly recorded; the display
  // interval, but no more than four polls a second, watch it grow and keep it off the recording's cost.
  static constexpr int kRecordingPollMs = 250;
  static constexpr int kGrabPixels = 4;  // how near a mark's line a press takes the mark
  // The finest zoom drawn from the summary: a column holds a fine block of it, the finest it has.
  // Where the content is the integer PCM file on disk, the strip zooms on, drawn from the samples
  // themselves read off the user-interface thread, down to a frame across kMostColumnsPerFrame columns.
  static constexpr qint64 kLeastFramesPerColumn = 256;
  static constexpr qint64 kMostColumnsPerFrame = 8;

  explicit OverviewStrip(AppContext& c, QWidget* parent = nullptr);

  // While the pointer rests on action (a menu item or its toolbar button), the strip shades what
  // it would cut; leaving it, or its menu or button, ends the shading.
  void previewCutOn(QAction* action, CutPreview preview);
  void setCutPreview(CutPreview preview);
  CutPreview cutPreview() const { return preview_; }

  // Reads the summary, the length, the position and the marks once, as the timer does.
  void poll();
  // The frame of a column over the span (the first and last columns are its ends; the span is the
  // open file's length, or the growing recording's stretch), never past the length; and the
  // column of a frame.
  qint64 frameAt(int x) const;
  int xOfFrame(qint64 frame) const;
  // The columns as drawn now, and how many of them from the left are wholly summarised.
  const OverviewColumns& columns() const { return columns_; }
  int doneColumns() const { return doneColumns_; }
  // The percentage of the summary done, as the strip shows it while it is not.
  int percentDone() const;
  // How often it polls now, in ms: 0 while nothing moves, when only the signals update it.
  int pollInterval() const;

  // The view: viewFrames() frames from viewFirstFrame() across the width; the whole span while
  // not zoomed (and always while recording).
  bool zoomed() const { return viewFrames_ > 0; }
  qint64 viewFirstFrame() const { return viewFirst_; }
  qint64 viewFrames() const;
  // Shows frames frames from first, kept inside the file and no finer than leastViewFrames();
  // as many frames as the file has or more shows the whole file.
  void setView(qint64 first, qint64 frames);
  // Zooms by factor (below 1 in, above 1 out) keeping the frame under column x where it is.
  void zoomAround(int x, double factor);
  void showWholeFile();
  // The fewest frames a view may show: a frame per kMostColumnsPerFrame columns where the samples
  // can be read from the file on disk, else kLeastFramesPerColumn frames a column.
  qint64 leastViewFrames() const;
  // Whether the view is drawn from the samples (finer than the summary), and whether they are
  // drawn now: until the read of the view's span has come, the summary's fine blocks are.
  bool atSampleLevel() const;
  bool samplesShown() const { return atSampleLevel() && span_ != nullptr; }
  void zoomToMarks();  // the stretch between the marks, a little wider
  // While playing, a zoomed view turns the page when the position leaves it.
  bool followsPlay() const;
  void setFollowsPlay(bool follow);
  QScrollBar* scrollBar() const { return scrollBar_; }
  TimeRuler* ruler() const { return ruler_; }
  int waveTop() const;     // the first row of the sound, under the ruler
  int waveHeight() const;  // its rows, down to the scroll bar
  QMenu* menu() const { return menu_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  enum class Drag { None, Seek, Mark1, Mark2 };
  int markNear(int x) const;  // the mark (1 or 2) whose line is within the grab zone, or 0
  // Recomputes the columns from first on, where the summary may have changed.
  void recomputeColumns(int first);
  void onMenuHovered(QAction* action);
  void updateColumns(int first, int end);
  void updateLine(int x);
  qint64 shownPosition() const;  // the position, or where a seek's drag has got to
  qint64 columnsSpan() const;    // the frames the columns spread over
  qint64 pointerSpan() const;    // the frames the pointer's columns stand for
  // The column of a frame in view, -1 before the view and width() past it.
  int edgeX(qint64 frame) const;
  bool inView(qint64 frame) const;
  void clampView();
  void syncScrollBar();
  qint64 scrollUnit() const;  // frames a step of the scroll bar stands for
  void zoomKeyed(double factor);  // around the position when it is in view, else the middle
  void describe();                // the accessible description with the view and the marks
  QRect percentBox() const;       // where the percentage done shows
  void pollSamples(bool& all);    // asks for the view's samples, takes in those that came
  void paintSampleDots(QPainter& p, const QRect& r);

  // What the accessible description was last built from.
  struct DescribedState {
    bool zoomed = false;
    qint64 viewFirst = 0, viewFrames = 0, position = -1, mark1 = -1, mark2 = -1;
    int rate = 0;
    bool operator==(const DescribedState&) const = default;
  };

  AppContext& c_;
  QTimer* timer_;
  int pollInterval_ = 0;
  int ticksPerPoll_ = 0;  // status ticks between polls while a recording's poll rides on them; 0: own timer
  int ticks_ = 0;         // status ticks since the last poll
  QMenu* menu_;
  QScrollBar* scrollBar_;
  TimeRuler* ruler_;
  QAction* followAction_ = nullptr;
  DescribedState described_;
  bool syncing_ = false;  // the scroll bar is being set from the view
  bool dirty_ = false;    // the view changed: every column is drawn anew
  qint64 viewFirst_ = 0;
  qint64 viewFrames_ = 0;  // 0: the whole span
  int columnsHeight_ = 0;
  QString description_;
  std::shared_ptr<const WaveSummary> summary_;
  std::optional<DiskSamples> disk_;  // where the samples lie on disk, when they can be read
  SampleSpanReader samples_;
  const SampleSpan* span_ = nullptr;  // the view's samples, once read
  qint64 summaryFrames_ = 0;
  qint64 totalFrames_ = 0;
  bool summaryDone_ = false;
  OverviewColumns columns_;
  int doneColumns_ = 0;
  qint64 lengthFrames_ = 0;
  qint64 spanFrames_ = 0;  // what the strip's width stands for: lengthFrames_, or more while growing_
  bool growing_ = false;  // a recording runs or is paused: nothing is hatched, the span steps
  qint64 positionFrame_ = 0;
  std::array<Mark, 3> marks_{};  // as the marks were when last polled; unset ones are not drawn
  CutPreview preview_ = CutPreview::None;
  // Compared, never followed: the window may destroy the menus and the toolbars before the strip.
  std::vector<std::pair<QAction*, CutPreview>> cutActions_;
  Drag drag_ = Drag::None;
  qint64 dragFrame_ = 0;
  qint64 menuFrame_ = 0;  // where the right button was pressed
  int menuX_ = 0;
};
