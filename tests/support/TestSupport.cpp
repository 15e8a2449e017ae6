#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QUrl>
#include <gtest/gtest.h>

std::unique_ptr<QMimeData> Files(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data->setUrls(urls);
  return data;
}

bool DragAndDropFiles(QWidget* target, const QStringList& paths) {
  const auto data = Files(paths);
  const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(QPoint(2, 2), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(2, 2), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

void FailOnUnexpectedBoxes(ScriptedDialogs& dialogs) {
  dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

TestServices::TestServices()
    : settings(dir.filePath(QStringLiteral("config"))),
      audio(std::make_unique<VirtualAudioBackend>()),
      services{dialogs, settings, files, system, desktop, info, *audio, dialogs} {
  FailOnUnexpectedBoxes(dialogs);
}

TestWindow::TestWindow(QStringList args)
    : window(std::make_unique<MainWindow>(services, state, std::move(args))) {}

TestWindow::~TestWindow() = default;
