// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform services the program works through, handed to the main window at start-up.
// Tests build the same bundle with a scripted Dialogs, a test Desktop and the virtual backend.
class AppInfo;
class AudioBackend;
class Clock;
class Desktop;
class Dialogs;
class ModalDialogs;
class FileSystem;
class SettingsStore;
class SleepInhibitor;
class SystemQueries;

struct Services {
  Dialogs& dialogs;
  SettingsStore& settings;
  FileSystem& files;
  SystemQueries& system;
  Desktop& desktop;
  AppInfo& app;
  AudioBackend& audio;
  // The program's own modal dialogs and their parent window: for window code only.
  ModalDialogs& modalDialogs;
  // Keeps the desktop awake while the program records or waits to (recording/StayAwake).
  SleepInhibitor& sleepInhibitor;
  Clock& clock;  // local wall-clock time
};
