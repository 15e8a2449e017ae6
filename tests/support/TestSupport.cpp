// SPDX-License-Identifier: GPL-3.0-or-later
#include <QThread>
#include <QElapsedTimer>
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/ProgramTranslation.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include <gtest/gtest.h>

#include "ui/TransportBar.h"

// Sends drags to widgets, finds widgets by name, switches languages and builds the services and
// the window that window tests run on. The finders share one template, which records a missing
// object as a failure of the running test and lets the test go on. TestServices is built first and
// makes unexpected boxes fail the test, then TestWindow puts the main window on top of it.
// WaitUntil runs events in short rounds, for results that arrive later.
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
  // QApplication hands a drop to the widget that accepted the drag's enter event, so the enter has
  // to be sent first. Both events only point at the data, which lives until this function returns.
  QDragEnterEvent enter(QPoint(2, 2), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(2, 2), offered, data.get(), Qt::LeftButton, Qt::NoModifier);
  // Starts out ignored, so the result is true only if a handler accepted the drop.
  drop.ignore();
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

namespace {
template <class T>
T* FindNamed(QWidget& window, const QString& name) {
  // Searches all descendants. An object with the right name but another type counts as missing.
  T* found = window.findChild<T*>(name);
  if (!found) ADD_FAILURE() << "the window has no " << name.toStdString();
  return found;
}
}  // namespace

QAction* FindAction(QWidget& window, const QString& name) { return FindNamed<QAction>(window, name); }
QMenu* FindMenu(QWidget& window, const QString& name) { return FindNamed<QMenu>(window, name); }
QLabel* FindLabel(QWidget& window, const QString& name) { return FindNamed<QLabel>(window, name); }
QToolBar* FindToolBar(QWidget& window, const QString& name) { return FindNamed<QToolBar>(window, name); }
QSlider* FindSlider(QWidget& window) { return FindNamed<QSlider>(window, QStringLiteral("Slider1")); }
QStatusBar* FindStatusBar(QWidget& window) { return FindNamed<QStatusBar>(window, QStringLiteral("StatusBar1")); }
TransportBar* FindTransportBar(QWidget& window) { return FindNamed<TransportBar>(window, QStringLiteral("MMControl1")); }

void UseLanguages(const QStringList& languages) {
  // Kept between calls, because the next call has to take down what this one installs. A
  // translator left in place would still supply texts that the new ones lack.
  static QList<QTranslator*> installed;
  for (QTranslator* translator : installed) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  installed = InstallProgramTranslation({QStringLiteral(VOSKET_BINARY_DIR)}, languages);
}

void FailOnUnexpectedBoxes(ScriptedDialogs& dialogs) {
  dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

// Members are built in the order the struct declares them: dir before settings, which takes its
// file name from it, and audio before services, which dereferences it.
TestServices::TestServices()
    : settings(dir.filePath(QStringLiteral("config"))),
      audio(std::make_unique<VirtualAudioBackend>()),
      services{dialogs, settings, files, system, desktop, info, *audio, dialogs, sleepInhibitor, wallClock} {
  FailOnUnexpectedBoxes(dialogs);
}

// The services in the base and state are built before window and destroyed after it.
TestWindow::TestWindow(QStringList args)
    : window(std::make_unique<MainWindow>(services, state, std::move(args))) {}

TestWindow::~TestWindow() = default;

Document& TestWindow::document() { return window->context().document; }

Transport& StartRecordingIntoNewFile(TestWindow& t) {
  const QString file = t.path("a.wav");
  // 800 frames of two bytes, 0.1 s at 8000 Hz.
  WriteFixtureWav(file, {8000, 16, 1}, QByteArray(800 * 2, '\x11'));
  Transport& transport = t.w().context().transport;
  transport.open(file);
  t.document().open(file);
  transport.setRecordEnabled(true);
  transport.record();
  return transport;
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  // Asked once more, so that a condition met in the last round still counts. As pred can run again
  // after it has held, it must bear being repeated.
  return pred();
}
