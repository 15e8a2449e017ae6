// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DropTargets.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "context/AppContext.h"
#include "context/RunningCommand.h"
#include "files/DroppedFiles.h"
#include "platform/LocalFileNames.h"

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
  DropTargetFilter(AppContext& c, QObject* parent) : QObject(parent), c_(c) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // While a command runs the pointer refuses the drop, as the drop itself will be refused.
        const Qt::DropAction allowed = c_.runningCommands > 0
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
            RefusedWhileCommandRuns(c_)) {
          drop->ignore();
          return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        DropFiles(c_, *drop->mimeData());
        return true;
      }
      default:
        return false;
    }
  }

 private:
  AppContext& c_;
};

}  // namespace

void InstallDropTargets(AppContext& c, QObject& owner, const QList<QWidget*>& targets) {
  auto* filter = new DropTargetFilter(c, &owner);
  for (QWidget* w : targets) {
    w->setAcceptDrops(true);
    w->installEventFilter(filter);
  }
}

Qt::DropAction AllowedDropAction(const QMimeData* data, Qt::DropActions proposed) {
  if (!IsLocalFileList(data)) return Qt::IgnoreAction;
  return proposed.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::IgnoreAction;
}

void DropFiles(AppContext& c, const QMimeData& data) {
  if (!IsLocalFileList(&data)) return;
  QStringList names;
  for (const QUrl& url : data.urls()) names << DroppedName(url);
  readDroppedFiles(c, names);
}
