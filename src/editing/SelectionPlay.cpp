// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/SelectionPlay.h"

#include <QCoreApplication>
#include <QObject>

#include "context/AppContext.h"
#include "context/ErrorTexts.h"
#include "transport/Transport.h"

namespace {

// The loop of one selection play, a child of the transport that lives as long as the loop does.
// The transport's done() closes every run, so it, not a timer, tells when mark 2 was reached.
class SelectionLoop final : public QObject {
 public:
  SelectionLoop(AppContext& c, qint64 from, qint64 to, bool loop)
      : QObject(&c.transport), c_(c), from_(from), to_(to), loop_(loop) {
    setObjectName(QStringLiteral("selectionLoop"));
    connect(&c.transport, &Transport::done, this, &SelectionLoop::onDone);
  }

  void setLoop(bool loop) { loop_ = loop; }

  // Starts a round; false (and this loop gone) when the transport refused it or the card failed.
  bool start() {
    Transport& transport = c_.transport;
    // A play over a play (or a paused one) ends that one first: its done() comes before ours.
    const Transport::State before = transport.state();
    const bool endsAnother = before == Transport::State::Playing || before == Transport::State::PlayPaused;
    if (transport.play(from_, to_) != DeviceError::None) {
      c_.message(ErrorMessage(transport),
                 transport.refusal() != Transport::Refusal::None ? MsgIcon::Warning : MsgIcon::Error);
      deleteLater();
      return false;
    }
    if (endsAnother) ++othersPending_;
    return true;
  }

 private:
  void onDone(DeviceError result) {
    if (othersPending_ > 0) {
      --othersPending_;
      return;
    }
    // Only a round that reached mark 2 goes round again: a stop, an error, another command's run
    // or a seek elsewhere ends the loop.
    const Transport& transport = c_.transport;
    const bool reachedTheEnd = result == DeviceError::None && transport.state() == Transport::State::Stopped &&
                               transport.positionFrames() == to_;
    if (loop_ && reachedTheEnd && c_.document.mark(1) == Mark(from_) && c_.document.mark(2) == Mark(to_)) {
      start();
      return;
    }
    deleteLater();
  }

  AppContext& c_;
  const qint64 from_;
  const qint64 to_;
  bool loop_;
  int othersPending_ = 0;  // dones of runs this loop's play ended, still to come
};

// The marks' checks, told as the cuts tell theirs.
bool SelectionSet(AppContext& c) {
  const Mark mark1 = c.document.mark(1);
  const Mark mark2 = c.document.mark(2);
  if (!mark1.isSet()) {
    c.message(QCoreApplication::translate("SelectionPlay", "マーク1がされていません"), MsgIcon::Information);
    return false;
  }
  if (!mark2.isSet()) {
    c.message(QCoreApplication::translate("SelectionPlay", "マーク2がされていません"), MsgIcon::Information);
    return false;
  }
  if (mark1.frame() >= mark2.frame()) {
    c.message(QCoreApplication::translate("SelectionPlay", "マーク1とマーク2の関係が不正です。再生する範囲がありません。"),
              MsgIcon::Information);
    return false;
  }
  return true;
}

// The loop under way, if any: the one child of the transport of its name.
SelectionLoop* RunningLoop(AppContext& c) {
  return static_cast<SelectionLoop*>(c.transport.findChild<QObject*>(QStringLiteral("selectionLoop"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void onControlPlaySelection(AppContext& c, bool loop) {
  if (!SelectionSet(c)) return;
  // One loop at a time: a new selection play replaces the one running.
  delete RunningLoop(c);
  (new SelectionLoop(c, c.document.mark(1).frame(), c.document.mark(2).frame(), loop))->start();
}

void setSelectionPlayLoops(AppContext& c, bool loop) {
  if (SelectionLoop* running = RunningLoop(c)) running->setLoop(loop);
}
