// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/OverviewStrip.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "context/AppContext.h"
#include "context/Refresh.h"
#include "context/RunningCommand.h"
#include "editing/Marks.h"
#include "engine/WaveSummary.h"
#include "transport/Transport.h"
#include "ui/TimeRuler.h"
#include "app/TransportEvents.h"

namespace {

const QColor kBackground(0x1d, 0x22, 0x27);
const QColor kCentreLine(0x3b, 0x43, 0x4b);
const QColor kWave(0x5c, 0xc8, 0x7a);
const QColor kHatch(0x6c, 0x75, 0x7d);
const QColor kPosition(0xff, 0xff, 0xff);
const QColor kCutShade(0xe0, 0x3c, 0x3c, 110);
const QColor kSelectionShade(0xff, 0xff, 0xff, 28);
const std::array<QColor, 3> kMarkColour{QColor(), QColor(0x4d, 0x9b, 0xff), QColor(0xff, 0xa3, 0x1a)};

// The keys the strip keeps for itself while it has the focus, also where the window has
// shortcuts on them.
bool OwnKey(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  // "+" takes the shift key on many keyboards.
  if (mods && !(mods == Qt::ShiftModifier && e.key() == Qt::Key_Plus)) return false;
  switch (e.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
    case Qt::Key_M:
    case Qt::Key_F:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_1:
    case Qt::Key_2: return true;
    default: return false;
  }
}

}  // namespace

OverviewStrip::OverviewStrip(AppContext& c, QWidget* parent)
    : QWidget(parent), c_(c), timer_(new QTimer(this)), menu_(new QMenu(this)),
      scrollBar_(new QScrollBar(Qt::Horizontal, this)), ruler_(new TimeRuler(this)) {
  setObjectName(QStringLiteral("Overview"));
  setAccessibleName(tr("波形"));
  description_ = tr(
      "ファイルの波形、再生位置、マーク１とマーク２。クリックかドラッグで位置を移し、マークの線はドラッグで動かせます。"
      "左右の矢印キーで１秒ずつ、Home と End で先頭と末尾へ移り、1 と 2 で今の位置にマークを付けます。"
      "+ と - か Ctrl とホイールで拡大と縮小、0 でファイル全体、M でマークの間を表示し、"
      "ホイールか PageUp と PageDown で表示を送ります。F で再生に合わせて表示を送るかを切り替えます。");
  setAccessibleDescription(description_);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the cursor tells where a mark's line can be taken
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &OverviewStrip::poll);
  // What the strip shows changes by the transport's commands and runs (a file opened, closed, cut
  // or put back, a seek, a play, a recording, its end) and the document's marks: each tells it,
  // and the timer runs only while something moves by itself (see poll()).
  auto follow = [this] {
    if (isVisible()) poll();
  };
  connect(&c_.transport, &Transport::changed, this, follow);
  connect(&c_.document, &Document::marksChanged, this, follow);
  connect(&c_.document, &Document::pathChanged, this, follow);
  // While recording the strip polls on every few of the status ticks rather than on a timer of
  // its own, so that one wake-up serves both.
  connect(&c_.transport, &Transport::statusUpdate, this, [this] {
    if (ticksPerPoll_ > 0 && ++ticks_ >= ticksPerPoll_ && isVisible()) poll();
  });
  connect(&c_.transport, &Transport::statusUpdatesToggled, this, follow);

  menu_->setObjectName(QStringLiteral("OverviewMenu"));
  menu_->setAccessibleName(tr("波形のメニュー"));
  for (int mark : {1, 2}) {
    QAction* a = menu_->addAction(mark == 1 ? tr("マーク１をここに") : tr("マーク２をここに"));
    a->setObjectName(QStringLiteral("mnuOverviewMark%1").arg(mark));
    connect(a, &QAction::triggered, this, [this, mark] {
      if (RefusedWhileCommandRuns(c_)) return;
      SetMarkAt(c_, static_cast<int16_t>(mark), menuFrame_);
      poll();
    });
  }
  menu_->addSeparator();
  // The keys beside the items are the strip's own while it has the focus (see keyPressEvent).
  auto item = [this](const char* name, const QString& text, const QString& key, auto slot) {
    QAction* a = menu_->addAction(text + QLatin1Char('\t') + key);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  item("mnuOverviewZoomIn", tr("拡大"), QStringLiteral("+"), [this] { zoomAround(menuX_, 0.5); });
  item("mnuOverviewZoomOut", tr("縮小"), QStringLiteral("-"), [this] { zoomAround(menuX_, 2.0); });
  item("mnuOverviewWhole", tr("ファイル全体を表示"), QStringLiteral("0"), [this] { showWholeFile(); });
  item("mnuOverviewMarks", tr("マークの間を表示"), QStringLiteral("M"), [this] { zoomToMarks(); });
  followAction_ = menu_->addAction(tr("再生に合わせて表示を送る") + QStringLiteral("\tF"));
  followAction_->setObjectName(QStringLiteral("mnuOverviewFollow"));
  followAction_->setCheckable(true);
  followAction_->setChecked(true);

  // The scroll bar under the strip while it is zoomed. The strip keeps the focus and the keys.
  scrollBar_->setObjectName(QStringLiteral("OverviewScroll"));
  scrollBar_->setAccessibleName(tr("波形の表示位置"));
  scrollBar_->setAccessibleDescription(tr("拡大した波形のどこを表示するか。波形で PageUp と PageDown で送れます。"));
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->hide();
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
    if (syncing_ || !zoomed()) return;
    setView(std::min(qint64(value) * scrollUnit(), spanFrames_ - viewFrames_), viewFrames_);
  });
}

qint64 OverviewStrip::viewFrames() const { return zoomed() ? viewFrames_ : spanFrames_; }
qint64 OverviewStrip::columnsSpan() const { return zoomed() ? viewFrames_ : totalFrames_; }
qint64 OverviewStrip::pointerSpan() const { return zoomed() ? viewFrames_ : spanFrames_; }
int OverviewStrip::waveTop() const { return ruler_->sizeHint().height(); }
int OverviewStrip::waveHeight() const {
  return std::max(height() - waveTop() - (zoomed() ? scrollBar_->sizeHint().height() : 0), 1);
}
bool OverviewStrip::followsPlay() const { return followAction_->isChecked(); }
void OverviewStrip::setFollowsPlay(bool follow) { followAction_->setChecked(follow); }

bool OverviewStrip::inView(qint64 frame) const {
  return !zoomed() || (frame >= viewFirst_ && frame <= viewFirst_ + viewFrames_);
}

int OverviewStrip::edgeX(qint64 frame) const {
  if (!zoomed()) return xOfFrame(frame);
  return frame < viewFirst_ ? -1 : frame > viewFirst_ + viewFrames_ ? width() : xOfFrame(frame);
}

qint64 OverviewStrip::scrollUnit() const {
  // A column's frames, or coarser where the file's length in them would not fit an int.
  return std::max({viewFrames_ / std::max(width(), 1), spanFrames_ >> 30, qint64(1)});
}

qint64 OverviewStrip::leastViewFrames() const {
  const qint64 w = std::max(width(), 1);
  const qint64 least = disk_ ? (w + kMostColumnsPerFrame - 1) / kMostColumnsPerFrame : kLeastFramesPerColumn * w;
  return std::min(least, spanFrames_);
}

bool OverviewStrip::atSampleLevel() const {
  return disk_ && zoomed() && viewFrames_ < kLeastFramesPerColumn * std::max(width(), 1);
}

void OverviewStrip::clampView() {
  // A view finer than the summary gets wider once the samples can no longer be read from the disk
  // (a recording into the file, not yet saved).
  if (zoomed()) viewFrames_ = std::max(viewFrames_, leastViewFrames());
  if (growing_ || viewFrames_ >= spanFrames_) viewFrames_ = 0;
  viewFirst_ = zoomed() ? std::clamp<qint64>(viewFirst_, 0, spanFrames_ - viewFrames_) : 0;
}

void OverviewStrip::setView(qint64 first, qint64 frames) {
  if (growing_ || spanFrames_ <= 0) return;
  frames = std::clamp(frames, leastViewFrames(), spanFrames_);
  const qint64 oldFirst = viewFirst_, oldFrames = viewFrames_;
  viewFrames_ = frames >= spanFrames_ ? 0 : frames;
  viewFirst_ = first;
  clampView();
  if (viewFirst_ == oldFirst && viewFrames_ == oldFrames) return;
  dirty_ = true;
  syncScrollBar();
  poll();
}

void OverviewStrip::zoomAround(int x, double factor) {
  const int w = std::max(width(), 1);
  x = std::clamp(x, 0, w);
  const qint64 span = pointerSpan();
  const qint64 anchor = viewFirst_ + span * x / w;
  const qint64 frames = std::max<qint64>(std::llround(double(span) * factor), 1);
  setView(anchor - frames * x / w, frames);
}

void OverviewStrip::zoomKeyed(double factor) {
  const qint64 position = shownPosition();
  zoomAround(inView(position) ? xOfFrame(position) : width() / 2, factor);
}

void OverviewStrip::showWholeFile() { setView(0, spanFrames_); }

void OverviewStrip::zoomToMarks() {
  const Mark m1 = c_.document.mark(1), m2 = c_.document.mark(2);
  if (!m1.isSet() || !m2.isSet() || m1.frame() == m2.frame()) return;
  const qint64 from = std::min(m1.frame(), m2.frame()), to = std::max(m1.frame(), m2.frame());
  // A twentieth to either side, so that both lines show inside the strip.
  const qint64 margin = (to - from) / 20 + 1;
  setView(from - margin, to - from + 2 * margin);
}

void OverviewStrip::syncScrollBar() {
  const bool shown = zoomed();
  if (shown != scrollBar_->isVisible() && isVisible()) scrollBar_->setVisible(shown);
  if (!shown) return;
  const qint64 unit = scrollUnit();
  syncing_ = true;
  scrollBar_->setRange(0, int((spanFrames_ - viewFrames_ + unit - 1) / unit));
  scrollBar_->setPageStep(int(std::max<qint64>(viewFrames_ / unit, 1)));
  scrollBar_->setSingleStep(std::max(scrollBar_->pageStep() / 10, 1));
  scrollBar_->setValue(int(viewFirst_ / unit));
  syncing_ = false;
}

void OverviewStrip::describe() {
  // The position only at rest: read out while playing or recording it would change every poll.
  const Transport::State state = c_.transport.state();
  const bool moving = state == Transport::State::Playing || state == Transport::State::Recording;
  const int rate = std::max(c_.transport.sampleRate(), 1);
  // What the text is made of: unchanged, the text is not built again (the strip polls while recording).
  const DescribedState described{zoomed(), viewFirst_, viewFrames_, moving ? -1 : positionFrame_,
                                 marks_[1].isSet() ? marks_[1].frame() : -1,
                                 marks_[2].isSet() ? marks_[2].frame() : -1, rate};
  if (described == described_ && !accessibleDescription().isEmpty()) return;
  described_ = described;
  auto time = [rate](qint64 frame) { return QString::number(double(frame) / rate, 'f', 3); };
  QString text = description_ + QLatin1Char(' ');
  text += zoomed() ? tr("表示 %1 秒から %2 秒。").arg(time(viewFirst_), time(viewFirst_ + viewFrames_))
                   : tr("ファイル全体を表示。");
  if (!moving) text += tr("位置 %1 秒。").arg(time(positionFrame_));
  for (int i : {1, 2}) {
    if (marks_[size_t(i)].isSet()) text += tr("マーク%1 %2 秒。").arg(i).arg(time(marks_[size_t(i)].frame()));
  }
  if (text != accessibleDescription()) setAccessibleDescription(text);
}

// Call this once the action is in its menus and toolbars: the objects that show it are looked up
// here a single time, and one added later gets no event filter.
void OverviewStrip::previewCutOn(QAction* action, CutPreview preview) {
  cutActions_.emplace_back(action, preview);
  connect(action, &QAction::hovered, this, [this, preview] { setCutPreview(preview); });
  for (QObject* o : action->associatedObjects()) {
    // Two cut actions in one menu bring it here twice; Qt keeps a single installation of the same
    // filter, as the unique connection below does for the signal.
    o->installEventFilter(this);
    // Another item of the same menu under the pointer ends the shading.
    if (auto* menu = qobject_cast<QMenu*>(o)) connect(menu, &QMenu::hovered, this, &OverviewStrip::onMenuHovered, Qt::UniqueConnection);
  }
}

void OverviewStrip::onMenuHovered(QAction* action) {
  // Stays None for an item that is not a registered cut, which is what ends the shading.
  CutPreview preview = CutPreview::None;
  for (const auto& [a, p] : cutActions_) {
    if (a == action) preview = p;
  }
  setCutPreview(preview);
}

void OverviewStrip::setCutPreview(CutPreview preview) {
  if (preview == preview_) return;
  preview_ = preview;
  update();
}

bool OverviewStrip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
      // A toolbar button of a cut command: its own action tells which.
      if (auto* button = qobject_cast<QToolButton*>(watched)) {
        for (const auto& [a, p] : cutActions_) {
          if (a == button->defaultAction()) setCutPreview(p);
        }
      }
      break;
    case QEvent::Leave:
    // Hide is handled too, because a menu can close while the pointer is still over it.
    case QEvent::Hide: setCutPreview(CutPreview::None); break;
    default: break;
  }
  // The base class lets the event through, so watching a menu or button does not change how it
  // behaves.
  return QWidget::eventFilter(watched, event);
}

namespace {
// The frame of column x of w columns spanning span, at most length: the middle of the column's
// stretch, so that the column of the frame found is x again.
qint64 ValueAtColumn(int x, int w, qint64 span, qint64 length) {
  if (w <= 1 || span <= 0 || x <= 0) return 0;
  // Where a frame spans several columns the last column is that frame's, not the view's end.
  if (x >= w - 1 && span >= w) return std::min(span, length);
  return std::min((2 * qint64(x) + 1) * span / (2 * qint64(w)), length);
}

// The column of value among w columns spanning span. Past the range where value x width fits in
// 64 bits the value is far outside the strip anyway.
int ColumnOfValue(qint64 value, int w, qint64 span) {
  if (w <= 0 || span <= 0) return 0;
  const qint64 limit = std::numeric_limits<qint64>::max() / w;
  return int(std::clamp<qint64>(std::clamp(value, -limit, limit) * w / span, 0, w - 1));
}
}  // namespace

qint64 OverviewStrip::frameAt(int x) const {
  return std::min(viewFirst_ + ValueAtColumn(x, width(), pointerSpan(), lengthFrames_), lengthFrames_);
}
int OverviewStrip::xOfFrame(qint64 frame) const { return ColumnOfValue(frame - viewFirst_, width(), pointerSpan()); }

int OverviewStrip::percentDone() const {
  if (!summary_ || summaryDone_ || growing_ || totalFrames_ <= 0) return 100;
  // Held at 99 until the summary itself reports that it is done, even if the frames read have
  // already reached the total.
  return int(std::min<qint64>(summaryFrames_ * 100 / totalFrames_, 99));
}

QRect OverviewStrip::percentBox() const {
  QRect box = fontMetrics().boundingRect(QStringLiteral("100%")).adjusted(-4, -1, 4, 1);
  box.moveTopRight(QPoint(width() - 3, 2));  // in the sound's rows, as paintEvent draws
  return box;
}

qint64 OverviewStrip::shownPosition() const { return drag_ == Drag::Seek ? dragFrame_ : positionFrame_; }

void OverviewStrip::recomputeColumns(int first) {
  if (!summary_) {
    columns_ = {};
    doneColumns_ = 0;
    return;
  }
  const int w = width();
  const qint64 span = columnsSpan();
  columns_.width = w;
  columns_.channels = summary_->channels();
  columnsHeight_ = waveHeight();
  // Past the column that holds the last frame summarised there is nothing to read yet.
  const int end = summaryDone_ || span <= 0
                      ? w
                      : int(std::clamp<qint64>((summaryFrames_ - viewFirst_) * w / span + 2, 0, w));
  ComputeColumns(*summary_, span, w, columnsHeight_, first, end, columns_.extents, viewFirst_);
  if (span_ && atSampleLevel()) ComputeSampleColumns(*span_, span, w, columnsHeight_, first, end, columns_.extents, viewFirst_);
  std::fill(columns_.extents.begin() + std::min(end, w) * columns_.channels, columns_.extents.end(), ColumnExtent{});
  // Columns wholly summarised: their picture is final.
  int done = w;
  if (!summaryDone_) {
    done = std::max(end - 2, 0);
    while (done < w && ColumnFirstFrame(span, w, done + 1, viewFirst_) <= summaryFrames_) ++done;
    while (done > 0 && ColumnFirstFrame(span, w, done, viewFirst_) > summaryFrames_) --done;
  }
  doneColumns_ = done;
}

void OverviewStrip::updateColumns(int first, int end) { update(QRect(first, waveTop(), end - first, waveHeight())); }

void OverviewStrip::updateLine(int x) { update(QRect(x - 2, waveTop(), 5, waveHeight())); }

void OverviewStrip::poll() {
  const Transport::State state = c_.transport.state();
  bool all = false;
  std::shared_ptr<const WaveSummary> summary = c_.transport.summary();
  const qint64 length = summary ? c_.transport.lengthFrames() : 0;
  const int rate = summary ? c_.transport.sampleRate() : 0;
  const bool growing = rate > 0 && (state == Transport::State::Recording || state == Transport::State::RecordPaused);
  // Read once: the recording goes on growing it meanwhile.
  const qint64 frames = summary ? summary->frames() : 0;
  const qint64 span = growing ? GrowingSpanFrames(std::max(frames, length), rate) : length;
  lengthFrames_ = length;
  disk_ = summary ? c_.transport.device().diskSamples() : std::nullopt;
  if (summary != summary_ || span != spanFrames_ || growing != growing_ || dirty_ ||
      (summary && (columns_.width != width() || columnsHeight_ != waveHeight()))) {
    if (summary != summary_) {
      // Another file, or the file changed by a cut or an undo: its samples are read again, and it
      // is shown whole.
      samples_.clear();
      span_ = nullptr;
      viewFrames_ = 0;
    }
    summary_ = std::move(summary);
    spanFrames_ = span;
    growing_ = growing;
    dirty_ = false;
    clampView();
    syncScrollBar();
    all = true;
  }
  // While playing, a zoomed view turns to the page the position has gone on to.
  if (zoomed() && followsPlay() && state == Transport::State::Playing && drag_ == Drag::None) {
    const qint64 position = c_.transport.positionFrames();
    if (position < viewFirst_ || position >= viewFirst_ + viewFrames_) {
      viewFirst_ = position;
      clampView();
      syncScrollBar();
      all = true;
    }
  }
  pollSamples(all);
  if (summary_) {
    const bool done = summary_->done();
    const qint64 total = growing_ ? span : std::max(summary_->expectedFrames(), frames);
    if (total != totalFrames_) all = true;
    if (all || frames != summaryFrames_ || done != summaryDone_) {
      const int first = all ? 0 : doneColumns_;  // the columns before are final
      const int oldPercent = percentDone();
      summaryFrames_ = frames;
      summaryDone_ = done;
      totalFrames_ = total;
      recomputeColumns(first);
      if (!all) {
        // The newly summarised columns with the edge of the hatching, and the percentage.
        updateColumns(first, std::min(doneColumns_ + 2, width()));
        if (oldPercent != percentDone()) update(percentBox().translated(0, waveTop()));
      }
    }
  } else if (columns_.width != 0 || !columns_.extents.empty()) {
    recomputeColumns(0);
    all = true;
  }

  if (const std::array<Mark, 3> marks{Mark(), c_.document.mark(1), c_.document.mark(2)}; marks != marks_) {
    marks_ = marks;
    all = true;
  }

  const qint64 position = summary_ ? c_.transport.positionFrames() : 0;
  if (position != positionFrame_) {
    const int before = xOfFrame(shownPosition());
    positionFrame_ = position;
    if (drag_ != Drag::Seek && xOfFrame(position) != before) {
      updateLine(before);
      updateLine(xOfFrame(position));
    }
  }
  if (all) update();
  ruler_->setView(viewFirst_, pointerSpan(), summary_ ? rate : 0);
  describe();

  // Only a recording, a play, a summary being built and a read of samples move by themselves: a
  // recording (whose summary grows with it) at the display interval but no faster than
  // kRecordingPollMs, a play at the display interval. Otherwise the timer sleeps: the signals
  // above and the pointer's events bring every change.
  const int display = MovingDisplayIntervalMs(c_.state);
  const bool building = (summary_ && !summaryDone_) || samples_.reading();
  int interval = 0;
  if (growing_ && (state == Transport::State::Recording || building)) interval = std::max(display, kRecordingPollMs);
  else if (building) interval = kPollMs;
  else if (state == Transport::State::Playing) interval = display;
  // A recording's poll rides on the status tick when that runs at the display interval.
  ticks_ = 0;
  ticksPerPoll_ = 0;
  if (growing_ && state == Transport::State::Recording && StatusTickAtDisplayInterval(c_.transport, c_.state)) {
    ticksPerPoll_ = (interval + display - 1) / display;
    interval = ticksPerPoll_ * display;
  }
  pollInterval_ = interval;
  if (interval == 0 || !isVisible() || ticksPerPoll_ > 0) {
    timer_->stop();
  } else {
    if (timer_->interval() != interval) timer_->setInterval(interval);
    if (!timer_->isActive()) timer_->start();
  }
}

void OverviewStrip::pollSamples(bool& all) {
  const bool came = samples_.collect();
  const SampleSpan* span = nullptr;
  if (atSampleLevel()) {
    // A frame either side, for the line's ends at the view's edges.
    const qint64 from = std::max<qint64>(viewFirst_ - 1, 0);
    const qint64 to = std::min(viewFirst_ + viewFrames_ + 1, disk_->frames);
    span = samples_.request(*disk_, from, to - from);
  }
  if (span != span_ || (came && span)) all = true;
  span_ = span;
}

void OverviewStrip::paintSampleDots(QPainter& p, const QRect& r) {
  // A dot on each sample where a frame is several columns wide.
  const int w = width(), h = waveHeight();
  if (!samplesShown() || viewFrames_ * 4 > w) return;
  for (qint64 f = viewFirst_; f < viewFirst_ + viewFrames_; ++f) {
    if (!span_->holds(f, f + 1)) continue;
    const int x = int(((f - viewFirst_) * 2 + 1) * w / (2 * viewFrames_));
    if (x + 1 < r.left() || x - 1 > r.right()) continue;
    for (int ch = 0; ch < span_->channels; ++ch) {
      const int top = ChannelBandTop(h, span_->channels, ch), bottom = ChannelBandTop(h, span_->channels, ch + 1);
      p.fillRect(QRect(x - 1, SampleRow(span_->at(f, ch), top, bottom) - 1, 3, 3), kWave);
    }
  }
}

int OverviewStrip::pollInterval() const { return pollInterval_; }

void OverviewStrip::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Every line is a filled rectangle of whole pixels, so that at any screen scale a column's
  // drawing stays in its own column. A pen's line straddles two columns on a scaled screen, and a
  // repaint of a few columns (the moving position line's) then left its last device column
  // without the next column's half line: a dark line beside the position.
  const int w = width(), h = waveHeight();
  // The sound's rows from 0, under the ruler.
  const QRect r = event->rect().translated(0, -waveTop()) & QRect(0, 0, w, h);
  p.translate(0, waveTop());
  p.setClipRect(r);
  p.fillRect(r, kBackground);
  if (!summary_) return;

  const int channels = columns_.channels;
  for (int ch = 0; ch < channels; ++ch) {
    const int top = ChannelBandTop(h, channels, ch), bottom = ChannelBandTop(h, channels, ch + 1);
    const int middle = (SampleRow(0, top, bottom) + SampleRow(-1, top, bottom)) / 2;
    p.fillRect(QRect(r.left(), middle, r.width(), 1), kCentreLine);
  }
  const int last = std::min(r.right(), columns_.width - 1);
  for (int x = std::max(r.left(), 0); x <= last; ++x) {
    for (int ch = 0; ch < channels; ++ch) {
      const ColumnExtent& e = columns_.at(x, ch);
      if (!e.empty) p.fillRect(QRect(x, e.top, 1, e.bottom - e.top + 1), kWave);
    }
  }
  paintSampleDots(p, r);
  // What is not summarised yet is hatched, with how far the summary has come; a recording's
  // stretch ahead is not waited for.
  if (!summaryDone_ && !growing_) {
    p.fillRect(QRect(doneColumns_, 0, w - doneColumns_, h) & r, QBrush(kHatch, Qt::BDiagPattern));
    const QRect box = percentBox();
    p.fillRect(box, kBackground);
    p.setPen(kPosition);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("%1%").arg(percentDone()));
  }

  // The part the cut under the pointer would remove.
  const bool m1 = marks_[1].isSet(), m2 = marks_[2].isSet();
  const bool ordered = m1 && m2 && marks_[1].frame() < marks_[2].frame();
  // The selection between the marks, lightly.
  if (ordered) {
    const int from = std::max(edgeX(marks_[1].frame()), 0), to = std::min(edgeX(marks_[2].frame()), w);
    if (to > from) p.fillRect(QRect(from, 0, to - from, h), kSelectionShade);
  }
  const bool before = (preview_ == CutPreview::BeforeMark1 && m1) || (preview_ == CutPreview::OutsideMarks && ordered);
  const bool after = (preview_ == CutPreview::AfterMark2 && m2) || (preview_ == CutPreview::OutsideMarks && ordered);
  if (before) p.fillRect(QRect(0, 0, std::clamp(edgeX(marks_[1].frame()), 0, w), h), kCutShade);
  if (after) {
    const int from = std::clamp(edgeX(marks_[2].frame()), 0, w);
    p.fillRect(QRect(from, 0, w - from, h), kCutShade);
  }

  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  for (int i : {1, 2}) {
    if (!marks_[size_t(i)].isSet() || !inView(marks_[size_t(i)].frame())) continue;
    const int x = xOfFrame(marks_[size_t(i)].frame());
    p.fillRect(QRect(x, 0, 1, h), kMarkColour[size_t(i)]);
    // The number beside the line, inside the strip at either end.
    const QString number = QString::number(i);
    QRect tag = p.fontMetrics().boundingRect(number).adjusted(-2, 0, 2, 0);
    tag.moveTop(i == 1 ? 1 : h - tag.height() - 1);
    if (x + 1 + tag.width() <= w) tag.moveLeft(x + 1);
    else tag.moveRight(x - 1);
    p.fillRect(tag, kMarkColour[size_t(i)]);
    p.setPen(kBackground);
    p.drawText(tag, Qt::AlignCenter, number);
  }

  if (inView(shownPosition())) p.fillRect(QRect(xOfFrame(shownPosition()), 0, 1, h), kPosition);

  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, w, h).adjusted(0, 0, -1, -1));
  }
}

void OverviewStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar = scrollBar_->sizeHint().height();
  scrollBar_->setGeometry(0, height() - bar, width(), bar);
  ruler_->setGeometry(0, 0, width(), waveTop());
  clampView();
  syncScrollBar();
  poll();
}

void OverviewStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scrollBar_->setVisible(zoomed());
  poll();
}

void OverviewStrip::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

bool OverviewStrip::event(QEvent* event) {
  // The window's shortcuts on the same keys wait while the strip has the focus.
  if (event->type() == QEvent::ShortcutOverride && OwnKey(*static_cast<QKeyEvent*>(event))) {
    // Accepting the override makes Qt deliver the key as an ordinary press, which reaches
    // keyPressEvent().
    event->accept();
    return true;
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::event(event);
}

int OverviewStrip::markNear(int x) const {
  int best = 0, bestDistance = kGrabPixels + 1;
  for (int i : {1, 2}) {
    if (!marks_[size_t(i)].isSet() || !inView(marks_[size_t(i)].frame())) continue;
    const int distance = std::abs(xOfFrame(marks_[size_t(i)].frame()) - x);
    // Both lines in one place: the one to the pointer's side of them is taken, mark 2 on the right.
    if (distance < bestDistance || (distance == bestDistance && i == 2 && x > xOfFrame(marks_[2].frame()))) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void OverviewStrip::mousePressEvent(QMouseEvent* event) {
  poll();
  if (!summary_ || c_.transport.state() == Transport::State::NoFile) return;
  const int x = event->position().toPoint().x();
  if (event->button() == Qt::RightButton) {
    menuFrame_ = frameAt(x);
    menuX_ = x;
    menu_->popup(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || RefusedWhileCommandRuns(c_)) return;
  if (const int mark = markNear(x)) {
    drag_ = mark == 1 ? Drag::Mark1 : Drag::Mark2;
    return;
  }
  // Seeking follows the slider: none while a recording runs or a cut holds the file.
  if (!SeekAllowed(c_)) return;
  onSliderPressed(c_);
  const int before = xOfFrame(shownPosition());
  drag_ = Drag::Seek;
  dragFrame_ = frameAt(x);
  updateLine(before);
  updateLine(xOfFrame(dragFrame_));
}

void OverviewStrip::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  ruler_->setPointerFrame(-1);
}

void OverviewStrip::mouseMoveEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
  if (summary_) ruler_->setPointerFrame(frameAt(x));
  switch (drag_) {
    case Drag::None: setCursor(markNear(x) ? Qt::SizeHorCursor : Qt::ArrowCursor); break;
    case Drag::Seek: {
      const int before = xOfFrame(dragFrame_);
      dragFrame_ = frameAt(x);
      updateLine(before);
      updateLine(xOfFrame(dragFrame_));
      break;
    }
    case Drag::Mark1:
    case Drag::Mark2:
      SetMarkAt(c_, drag_ == Drag::Mark1 ? 1 : 2, frameAt(x));
      poll();
      break;
  }
}

void OverviewStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Drag drag = std::exchange(drag_, Drag::None);
  if (drag == Drag::Seek) {
    SeekToPosition(c_, dragFrame_);
    updateLine(xOfFrame(dragFrame_));
    poll();
  }
}

void OverviewStrip::keyPressEvent(QKeyEvent* event) {
  if (!OwnKey(*event) || !summary_) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A second each way, as Back and Step move.
  const qint64 position = c_.transport.positionFrames(), second = c_.transport.sampleRate();
  switch (event->key()) {
    case Qt::Key_Left: SeekToPosition(c_, std::max<qint64>(position - second, 0)); break;
    case Qt::Key_Right: SeekToPosition(c_, std::min(position + second, lengthFrames_)); break;
    case Qt::Key_Home: SeekToPosition(c_, 0); break;
    case Qt::Key_End: SeekToPosition(c_, lengthFrames_); break;
    case Qt::Key_1:
    case Qt::Key_2:
      if (!RefusedWhileCommandRuns(c_)) onEditMark(c_, event->key() == Qt::Key_1 ? 1 : 2);
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomKeyed(0.5); break;
    case Qt::Key_Minus: zoomKeyed(2.0); break;
    case Qt::Key_0: showWholeFile(); break;
    case Qt::Key_M: zoomToMarks(); break;
    case Qt::Key_F: setFollowsPlay(!followsPlay()); break;
    case Qt::Key_PageUp: setView(viewFirst_ - viewFrames_, viewFrames_); break;
    case Qt::Key_PageDown: setView(viewFirst_ + viewFrames_, viewFrames_); break;
    default: break;
  }
  poll();
}

void OverviewStrip::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  if (!summary_ || growing_) {
    event->ignore();
    return;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    // A notch of the wheel away from the user zooms in twice as close.
    if (delta.y() != 0) zoomAround(qRound(event->position().x()), std::pow(2.0, -delta.y() / 120.0));
  } else if (zoomed() && (delta.x() != 0 || delta.y() != 0)) {
    // A notch scrolls a tenth of the view, down or right to later.
    const int steps = delta.x() != 0 ? delta.x() : delta.y();
    setView(viewFirst_ - qint64(double(steps) / 120.0 * double(viewFrames_) / 10.0), viewFrames_);
  } else {
    event->ignore();
    return;
  }
  event->accept();
}
