// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every platform service of a run on its Linux/Qt implementation, bundled as Services. Programs
// that script the dialogs (benchmarks, test helpers) pass their own Dialogs and settings folder.
#include <QString>
#include <memory>

#include "context/Services.h"
#include "platform/AppInfo.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/QtDesktop.h"
#include "platform/QtDialogs.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/SleepInhibitor.h"
#include "platform/SystemQueries.h"

class PlatformServices {
 public:
  // dialogs, modalDialogs: null for Qt's own; settingsFolder: empty for the user's configuration
  // folder.
  explicit PlatformServices(Dialogs* dialogs = nullptr, const QString& settingsFolder = {},
                            ModalDialogs* modalDialogs = nullptr);
  Services& services() { return services_; }

 private:
  QtDialogs qtDialogs_;
  IniSettingsStore settings_;
  LocalFileSystem files_;
  LinuxSystemQueries system_;
  QtDesktop desktop_;
  BuildAppInfo info_;
  std::unique_ptr<AudioBackend> audio_;
  DBusSleepInhibitor sleepInhibitor_;
  SystemClock clock_;
  Services services_;
};
