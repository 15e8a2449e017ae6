#pragma once
// What window tests share: the program's services with a scripted Dialogs, a recording Desktop and
// the test sound backend, settings in a temporary folder, and the main window built on them.
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/ProgramState.h"
#include "app/Services.h"
#include "ui/MainWindow.h"
#include "platform/AppInfo.h"
#include "platform/AudioBackend.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SettingsStore.h"
#include "platform/SystemQueries.h"
#include "platform/VirtualAudioBackend.h"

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

// Drag data holding a list of local files, as a file manager offers it.
std::unique_ptr<QMimeData> Files(const QStringList& paths);
// Drags the files onto target and drops them there, as Qt delivers a drag from a file manager
// (enter, then drop, copy or move offered); true when the drop was taken.
bool DragAndDropFiles(QWidget* target, const QStringList& paths);

// Makes a scripted Dialogs fail the running test on a box it was not told to expect.
void FailOnUnexpectedBoxes(ScriptedDialogs& dialogs);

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
};
