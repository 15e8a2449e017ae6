#include "ui/OverviewStrip.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <utility>

#include "context/AppContext.h"
#include "context/RunningCommand.h"
#include "editing/Marks.h"
#include "engine/WaveSummary.h"
#include "transport/Transport.h"
#include "app/TransportEvents.h"

namespace {

const QColor kBackground(0x1d, 0x22, 0x27);
const QColor kCentreLine(0x3b, 0x43, 0x4b);
const QColor kWave(0x5c, 0xc8, 0x7a);
const QColor kHatch(0x6c, 0x75, 0x7d);
const QColor kPosition(0xff, 0xff, 0xff);
const QColor kCutShade(0xe0, 0x3c, 0x3c, 110);
const std::array<QColor, 3> kMarkColour{QColor(), QColor(0x4d, 0x9b, 0xff), QColor(0xff, 0xa3, 0x1a)};

// The keys the strip keeps for itself while it has the focus, also where the window has
// shortcuts on them.
bool OwnKey(const QKeyEvent& e) {
  if (e.modifiers() & ~Qt::KeypadModifier) return false;
  switch (e.key()) {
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
    : QWidget(parent), c_(c), timer_(new QTimer(this)), menu_(new QMenu(this)) {
  setObjectName(QStringLiteral("Overview"));
  setAccessibleName(tr("波形"));
  setAccessibleDescription(tr(
      "ファイル全体の波形、再生位置、マーク１とマーク２。クリックかドラッグで位置を移し、マークの線はドラッグで動かせます。"
      "左右の矢印キーで１秒ずつ、Home と End で先頭と末尾へ移り、1 と 2 で今の位置にマークを付けます。"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the cursor tells where a mark's line can be taken
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &OverviewStrip::poll);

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
}

void OverviewStrip::previewCutOn(QAction* action, CutPreview preview) {
  cutActions_.emplace_back(action, preview);
  connect(action, &QAction::hovered, this, [this, preview] { setCutPreview(preview); });
  for (QObject* o : action->associatedObjects()) {
    o->installEventFilter(this);
    // Another item of the same menu under the pointer ends the shading.
    if (auto* menu = qobject_cast<QMenu*>(o)) connect(menu, &QMenu::hovered, this, &OverviewStrip::onMenuHovered, Qt::UniqueConnection);
  }
}

void OverviewStrip::onMenuHovered(QAction* action) {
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
    case QEvent::Hide: setCutPreview(CutPreview::None); break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

namespace {
// The frame of column x of w columns spanning span, at most length: the middle of the column's
// stretch, so that the column of the frame found is x again.
qint64 ValueAtColumn(int x, int w, qint64 span, qint64 length) {
  if (w <= 1 || span <= 0 || x <= 0) return 0;
  if (x >= w - 1) return std::min(span, length);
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

qint64 OverviewStrip::frameAt(int x) const { return ValueAtColumn(x, width(), spanFrames_, lengthFrames_); }
int OverviewStrip::xOfFrame(qint64 frame) const { return ColumnOfValue(frame, width(), spanFrames_); }

int OverviewStrip::percentDone() const {
  if (!summary_ || summaryDone_ || growing_ || totalFrames_ <= 0) return 100;
  return int(std::min<qint64>(summaryFrames_ * 100 / totalFrames_, 99));
}

QRect OverviewStrip::percentBox() const {
  QRect box = fontMetrics().boundingRect(QStringLiteral("100%")).adjusted(-4, -1, 4, 1);
  box.moveTopRight(QPoint(width() - 3, 2));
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
  columns_.width = w;
  columns_.channels = summary_->channels();
  // Past the column that holds the last frame summarised there is nothing to read yet.
  const int end = summaryDone_ || totalFrames_ <= 0
                      ? w
                      : int(std::min<qint64>(summaryFrames_ * w / totalFrames_ + 2, w));
  ComputeColumns(*summary_, totalFrames_, w, height(), first, end, columns_.extents);
  std::fill(columns_.extents.begin() + std::min(end, w) * columns_.channels, columns_.extents.end(), ColumnExtent{});
  // Columns wholly summarised: their picture is final.
  int done = w;
  if (!summaryDone_) {
    done = std::max(end - 2, 0);
    while (done < w && ColumnFirstFrame(totalFrames_, w, done + 1) <= summaryFrames_) ++done;
    while (done > 0 && ColumnFirstFrame(totalFrames_, w, done) > summaryFrames_) --done;
  }
  doneColumns_ = done;
}

void OverviewStrip::updateColumns(int first, int end) { update(QRect(first, 0, end - first, height())); }

void OverviewStrip::updateLine(int x) { update(QRect(x - 2, 0, 5, height())); }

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
  if (summary != summary_ || span != spanFrames_ || growing != growing_ || (summary && columns_.width != width())) {
    summary_ = std::move(summary);
    spanFrames_ = span;
    growing_ = growing;
    all = true;
  }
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
        if (oldPercent != percentDone()) update(percentBox());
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

  const bool moving = state == Transport::State::Playing || (summary_ && !summaryDone_) || drag_ != Drag::None;
  const int interval = state == Transport::State::Recording ? kRecordingPollMs : moving ? kPollMs : kIdlePollMs;
  if (timer_->interval() != interval) timer_->setInterval(interval);
}

int OverviewStrip::pollInterval() const { return timer_->interval(); }

void OverviewStrip::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Every line is a filled rectangle of whole pixels, so that at any screen scale a column's
  // drawing stays in its own column. A pen's line straddles two columns on a scaled screen, and a
  // repaint of a few columns (the moving position line's) then left its last device column
  // without the next column's half line: a dark line beside the position.
  const QRect r = event->rect();
  const int w = width(), h = height();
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
  const bool before = (preview_ == CutPreview::BeforeMark1 && m1) || (preview_ == CutPreview::OutsideMarks && ordered);
  const bool after = (preview_ == CutPreview::AfterMark2 && m2) || (preview_ == CutPreview::OutsideMarks && ordered);
  if (before) p.fillRect(QRect(0, 0, xOfFrame(marks_[1].frame()), h), kCutShade);
  if (after) p.fillRect(QRect(xOfFrame(marks_[2].frame()), 0, w - xOfFrame(marks_[2].frame()), h), kCutShade);

  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  for (int i : {1, 2}) {
    if (!marks_[size_t(i)].isSet()) continue;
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

  p.fillRect(QRect(xOfFrame(shownPosition()), 0, 1, h), kPosition);

  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void OverviewStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  poll();
}

void OverviewStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  poll();
  timer_->start();
}

void OverviewStrip::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  timer_->stop();
}

bool OverviewStrip::event(QEvent* event) {
  // The window's shortcuts on the same keys wait while the strip has the focus.
  if (event->type() == QEvent::ShortcutOverride && OwnKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  return QWidget::event(event);
}

int OverviewStrip::markNear(int x) const {
  int best = 0, bestDistance = kGrabPixels + 1;
  for (int i : {1, 2}) {
    if (!marks_[size_t(i)].isSet()) continue;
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

void OverviewStrip::mouseMoveEvent(QMouseEvent* event) {
  const int x = event->position().toPoint().x();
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
    default: break;
  }
  poll();
}
