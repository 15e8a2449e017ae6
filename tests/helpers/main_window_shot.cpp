// SPDX-License-Identifier: GPL-3.0-or-later
// main_window_shot OUT.png [FILE.wav]: starts Vosket exactly as the `vosket` executable does (its
// services, settings, translation and start-up), opens FILE.wav as File > Load does once its
// dialog has answered, sets mark 1 and mark 2 at a quarter and three quarters of it and the position
// between them, widens the window to twice its default width, lets the window run for a moment,
// zooms the waveform to the marks, saves a picture of the main window to OUT.png and closes the
// window through its usual close request.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "ui/Application.h"
#include "context/ProgramState.h"
#include "ui/MainWindow.h"
#include "ui/OverviewStrip.h"
#include "editing/Marks.h"
#include "files/WavLoader.h"
#include "transport/Transport.h"
#include "app/TransportEvents.h"

namespace {

QString g_outPath;
QString g_wavFile;

MainWindow* FindMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* f = qobject_cast<MainWindow*>(w)) return f;
  }
  return nullptr;
}

void Shoot() {
  MainWindow* f = FindMainWindow();
  if (f != nullptr && !g_wavFile.isEmpty()) {
    if (auto* strip = f->findChild<OverviewStrip*>()) strip->zoomToMarks();
    QApplication::processEvents();
  }
  if (f == nullptr || !f->grab().save(g_outPath, "PNG")) {
    std::fprintf(stderr, "main_window_shot: could not save %s\n", qPrintable(g_outPath));
    QCoreApplication::exit(1);
    return;
  }
  f->close();
}

// Runs inside the QApplication that RunVosket makes; the timers fire once its event loop runs,
// after the start-up has shown the window.
void ArmShot() {
  QTimer::singleShot(0, [] {
    MainWindow* f = FindMainWindow();
    if (f != nullptr && !g_wavFile.isEmpty()) {
      LoadWavFile(f->context(), g_wavFile);
      AppContext& c = f->context();
      const qint64 length = c.transport.lengthFrames();
      SetMarkAt(c, 1, length / 4);
      SetMarkAt(c, 2, length * 3 / 4);
      SeekToPosition(c, length * 2 / 5);
      f->resize(f->width() * 2, f->height() * 3 / 2);
    }
  });
  // Long enough for several status notifications and the first paint of everything.
  QTimer::singleShot(1500, Shoot);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ArmShot)

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: main_window_shot OUT.png [FILE.wav]\n");
    return 2;
  }
  g_outPath = QString::fromLocal8Bit(argv[1]);
  if (argc == 3) g_wavFile = QString::fromLocal8Bit(argv[2]);
  char* programOnly[] = {argv[0], nullptr};
  return RunVosket(1, programOnly);
}
