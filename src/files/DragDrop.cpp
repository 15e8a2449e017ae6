#include "files/DragDrop.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

#include "app/RunningCommand.h"
#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "files/FileNameCheck.h"
#include "files/OpenFile.h"
#include "transport/Transport.h"
#include "ui/TransportBar.h"
#include "platform/LocalFileNames.h"
#include "wav/WavLoader.h"

namespace {

bool IsLocalFileList(const QMimeData* data) {
  if (!data || !data->hasFormat(QStringLiteral("text/uri-list"))) return false;
  const QList<QUrl> urls = data->urls();
  return std::all_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); });
}

// The name of a dropped file. The URL carries the name's bytes percent-encoded; toLocalFile
// decodes bytes that are no UTF-8 as U+FFFD, the text of another name, so such a name is taken
// from the bytes themselves (and refused when it is loaded).
QString DroppedName(const QUrl& url) {
  const QString name = FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
  return IsExactFileName(name) ? url.toLocalFile() : name;
}

// One filter serves every drop target, so that all of them follow the same rule and steps.
class DropTargetFilter final : public QObject {
 public:
  explicit DropTargetFilter(frmMain& f) : QObject(&f), f_(f) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // While a command runs the pointer refuses the drop, as the drop itself will be refused.
        const Qt::DropAction allowed = f_.runningCommands > 0
                                           ? Qt::IgnoreAction
                                           : AllowedDropAction(drag->mimeData(), drag->possibleActions());
        if (allowed == Qt::IgnoreAction) {
          drag->ignore();
        } else {
          drag->setDropAction(allowed);
          drag->accept();
        }
        return true;
      }
      case QEvent::DragLeave:
        return true;
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A file loaded in the middle of a running command would become the file it works on.
        if (AllowedDropAction(drop->mimeData(), drop->possibleActions()) == Qt::IgnoreAction ||
            RefusedWhileCommandRuns(f_.context())) {
          drop->ignore();
          return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        DropFiles(f_, *drop->mimeData());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  frmMain& f_;
};

}  // namespace

QList<QWidget*> DropTargets(frmMain& f) {
  return {&f,           f.Label1[0],  f.Label1[1],  f.Label1[2], f.Label1[3], f.lblCanRecoadTime,
          f.lblDiskFree, f.transportBar, f.StatusBar1, f.Slider1,   f.Toolbar1,  f.Toolbar2};
}

void InstallDropTargets(frmMain& f) {
  auto* filter = new DropTargetFilter(f);
  for (QWidget* w : DropTargets(f)) {
    w->setAcceptDrops(true);
    w->installEventFilter(filter);
  }
}

Qt::DropAction AllowedDropAction(const QMimeData* data, Qt::DropActions proposed) {
  if (!IsLocalFileList(data)) return Qt::IgnoreAction;
  return proposed.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::IgnoreAction;
}

void CollectDroppedFiles(ProgramState& s, const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    // Only the first name is ever loaded, so names beyond the last slot can be left out.
    if (s.DroppedCount >= ProgramState::kDroppedSlots) break;
    s.DroppedFiles[s.DroppedCount] = DroppedName(url);
    IncrementCounter(s.DroppedCount);
  }
}

void DropFiles(frmMain& f, const QMimeData& data) {
  if (!IsLocalFileList(&data)) return;
  CollectDroppedFiles(f.state, data);
  if (f.state.DroppedCount == 0) return;  // a list without names: nothing to load
  GET_DDFN(f);
}

void GET_DDFN(frmMain& f) {
  ProgramState& s = f.state;
  if (s.DroppedCount <= 0) return;
  // The first name of the drop is loaded; the others are ignored and the list is emptied first,
  // so that a refused load leaves it empty for the next drop.
  const QString first = s.DroppedFiles[0];
  s.DroppedCount = 0;
  DnDLoadWavFile(f, first);
}

void DnDLoadWavFile(frmMain& f, const QString& name) {
  const bool wasPlaying = f.transport->state() == Transport::State::Playing;
  if (f.transport->state() == Transport::State::Recording) {
    f.Msg(QStringLiteral("録音動作中ですので読み込みできません。"), MsgIcon::Warning);
    return;
  }
  if (!CheckExactFileName(f, name)) return;
  if (!ConfirmDiscardUnsaved(f)) return;
  f.state.CurrentFile = name;
  LoadWavFile(f);
  if (wasPlaying) f.transport->play();
}
