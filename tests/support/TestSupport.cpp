#include "support/TestSupport.h"

#include <gtest/gtest.h>

void FailOnUnexpectedBoxes(ScriptedDialogs& dialogs) {
  dialogs.onUnexpected = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
}

TestServices::TestServices()
    : settings(dir.filePath(QStringLiteral("config"))),
      audio(std::make_unique<VirtualAudioBackend>()),
      services{dialogs, settings, files, system, desktop, info, *audio} {
  FailOnUnexpectedBoxes(dialogs);
}

TestWindow::TestWindow(QStringList args)
    : window(std::make_unique<frmMain>(services, state, std::move(args))) {}

TestWindow::~TestWindow() = default;
