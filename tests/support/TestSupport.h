// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What window tests share: the program's services with a scripted Dialogs, a recording Desktop and
// the test sound backend, settings in a temporary folder, and the main window built on them.
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "context/ProgramState.h"
#include "context/Services.h"
#include "ui/MainWindow.h"
#include "platform/AppInfo.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SettingsStore.h"
#include "platform/SleepInhibitor.h"
#include "platform/SystemQueries.h"
#include "platform/VirtualAudioBackend.h"

// How a failed expectation shows a mark.
inline void PrintTo(const Mark& mark, std::ostream* out) {
  if (mark.isSet()) *out << "frame " << mark.frame();
  else *out << "unset";
}

class QAction;
class QLabel;
class QMenu;
class QSlider;
class QStatusBar;
class QToolBar;
class TransportBar;

// A Desktop that records what the program asked of it and starts nothing.
class RecordingDesktop final : public Desktop {
 public:
  struct Started {
    QString program;
    QStringList args;
  };
  QString FindProgram(const QString& name) override { return programs.contains(name) ? "/usr/bin/" + name : QString(); }
  bool StartProgram(const QString& program, const QStringList& args) override {
    started.append({program, args});
    return startSucceeds;
  }
  bool OpenDocument(const QString& path) override {
    opened.append(path);
    return openSucceeds;
  }
  void SetClipboardText(const QString& text) override { clipboard = text; }
  QString ClipboardText() override { return clipboard; }
  void Beep() override { ++beeps; }

  QStringList programs;  // names FindProgram finds
  QList<Started> started;
  QStringList opened;
  QString clipboard;
  int beeps = 0;
  bool startSucceeds = true;
  bool openSucceeds = true;
};

// A SleepInhibitor that records what it was asked and asks no one.
class RecordingSleepInhibitor final : public SleepInhibitor {
 public:
  void hold(const QString& reason) override {
    held = true;
    reasons.append(reason);
  }
  void release() override {
    held = false;
    ++releases;
  }
  bool held = false;
  QStringList reasons;  // of each hold, in order
  int releases = 0;
};

// Drag data holding a list of local files, as a file manager offers it.
std::unique_ptr<QMimeData> Files(const QStringList& paths);
// Drags the files onto target and drops them there, as Qt delivers a drag from a file manager
// (enter, then drop, copy or move offered); true when the drop was taken.
bool DragAndDropFiles(QWidget* target, const QStringList& paths);

// The main window's widgets and menu items, found by their object names (a failed lookup fails
// the running test and gives a null pointer).
QAction* FindAction(QWidget& window, const QString& name);  // "mnuFileNew", "mnuEditMark1", ...
QMenu* FindMenu(QWidget& window, const QString& name);      // "mnuFile", "mnuEdit", ...
QLabel* FindLabel(QWidget& window, const QString& name);    // "Label1_0" (length) ... "lblDiskFree"
QToolBar* FindToolBar(QWidget& window, const QString& name);  // "Toolbar1" (files), "Toolbar2" (marks)
QSlider* FindSlider(QWidget& window);
QStatusBar* FindStatusBar(QWidget& window);
TransportBar* FindTransportBar(QWidget& window);

// Lets events run until pred holds or timeoutMs has passed; returns pred().
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Makes a scripted Dialogs fail the running test on a box it was not told to expect.
void FailOnUnexpectedBoxes(ScriptedDialogs& dialogs);

// Shows the program's and Qt's texts in the language the program chooses for these languages
// (app/ProgramTranslation.h) from the translations of the build, in place of the ones installed
// before. Every test program starts with {"ja"}: the texts as written.
void UseLanguages(const QStringList& languages);

struct TestServices {
  TestServices();
  QTemporaryDir dir;  // a fresh folder per test; settings live in dir/config
  ScriptedDialogs dialogs;
  IniSettingsStore settings;
  LocalFileSystem files;
  LinuxSystemQueries system;
  RecordingDesktop desktop;
  BuildAppInfo info;
  std::unique_ptr<AudioBackend> audio;  // a VirtualAudioBackend
  RecordingSleepInhibitor sleepInhibitor;
  ManualClock wallClock{QDateTime(QDate(2027, 1, 1), QTime(12, 0))};  // stands still unless a test moves it
  Services services;
  VirtualAudioBackend& virtualAudio() { return static_cast<VirtualAudioBackend&>(*audio); }
  QString path(const QString& name) const { return dir.filePath(name); }
};

// The main window on test services, not yet started up.
struct TestWindow : TestServices {
  explicit TestWindow(QStringList args = {});
  ~TestWindow();
  ProgramState state;
  std::unique_ptr<MainWindow> window;
  MainWindow& w() { return *window; }
  Document& document();
  QAction* action(const QString& name) { return FindAction(*window, name); }
  QMenu* menu(const QString& name) { return FindMenu(*window, name); }
  QLabel* label(const QString& name) { return FindLabel(*window, name); }
  QToolBar* toolBar(const QString& name) { return FindToolBar(*window, name); }
  QSlider* slider() { return FindSlider(*window); }
  QStatusBar* statusBar() { return FindStatusBar(*window); }
  TransportBar* transportBar() { return FindTransportBar(*window); }
};

class Transport;
// Records into a new 8 kHz 16-bit mono file "a.wav" of the test's folder on the window's transport,
// as a press of the record button would; the transport, whose error() tells whether it started.
Transport& StartRecordingIntoNewFile(TestWindow& t);
