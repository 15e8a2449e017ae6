// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtProgramDialogs.h"

#include "context/Services.h"
#include "context/SystemHelpers.h"
#include "platform/AppInfo.h"
#include "platform/ModalDialogs.h"
#include "ui/AboutDialog.h"
#include "ui/AudioFormatDialog.h"
#include "ui/DeviceDialog.h"
#include "ui/DisplayIntervalDialog.h"
#include "ui/LostTakesDialog.h"
#include "ui/MarkInputDialog.h"
#include "ui/RecordStartDialog.h"
#include "ui/RecordTimerDialog.h"
#include "ui/WavPropertiesDialog.h"

// The dialogs are owned by the window that owns every box, and centre on it.

std::optional<MarkInputValues> QtProgramDialogs::askMarks(const MarkInputValues& shown) {
  // The dialog is a local that outlives runModal, so its values can still be read after it has
  // closed; the other ask methods rely on the same order.
  MarkInputDialog dialog(shown, services_.modalDialogs.parentWindow());
  // Any result but Accepted gives nullopt, so a caller can tell a cancelled box from one confirmed
  // with its values unchanged.
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}

void QtProgramDialogs::showAbout(const AboutBoxTexts& texts) {
  AboutDialog dialog(texts, services_.dialogs, services_.desktop, services_.modalDialogs.parentWindow());
  // The result is dropped, since the box only shows texts and there is no choice to hand back.
  services_.modalDialogs.runModal(dialog);
}

std::optional<RecordingFormat> QtProgramDialogs::askAudioFormat(const AudioFormatRequest& request) {
  SystemQueries& system = services_.system;
  // A copy of the drive for the callback to capture by value; system is captured by reference and
  // belongs to services_, which outlasts this call.
  const QString drive = request.tempDrive;
  // Read at each change of the choices, as the free space changes while the dialog is open.
  auto recordableTime = [&system, drive](int channels, int rate, int bits) {
    // Each call queries the free bytes anew, turns them into seconds for the given channels, rate
    // and bits, and then into text; a figure computed once before the dialog opened would go
    // stale.
    return SecondsToText(RecordableSeconds(GetFreeBytes(system, drive), channels, rate, bits));
  };
  // recordableTime is declared before the dialog and so is destroyed after it, which keeps the
  // callback valid for the dialog's whole life.
  AudioFormatDialog dialog(request.current, recordableTime, services_.dialogs, services_.app.Title(),
                           services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosenFormat();
}

std::optional<RecordTimerValues> QtProgramDialogs::askRecordTimer(const RecordTimerValues& current, const QDateTime& now) {
  // The current time comes from the caller through now; this method does not read a clock itself.
  RecordTimerDialog dialog(current, now, services_.dialogs, services_.app.Title(), services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

std::optional<RecordStartValues> QtProgramDialogs::askRecordStart(const RecordStartValues& values) {
  RecordStartDialog dialog(values, services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}

std::optional<int32_t> QtProgramDialogs::askDisplayInterval(int32_t currentMs) {
  DisplayIntervalDialog dialog(currentMs, services_.desktop, services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.intervalMs();
}

std::optional<DeviceDialogValues> QtProgramDialogs::askDevices(const DeviceDialogValues& values) {
  DeviceDialog dialog(values, services_.audio, services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}

void QtProgramDialogs::showWavProperties(const WavPropertyRows& rows) {
  WavPropertiesDialog dialog(rows, services_.modalDialogs.parentWindow());
  services_.modalDialogs.runModal(dialog);
}

std::vector<LostTakeAction> QtProgramDialogs::askLostTakes(const std::vector<LostTakeRow>& rows) {
  LostTakesDialog dialog(rows, services_.modalDialogs.parentWindow());
  // Without acceptance every take is kept: three rows give three Keep entries, and no rows give an
  // empty vector. Unlike the optional results above, the caller gets one action per row here and
  // needs no separate case for cancelling.
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::vector(rows.size(), LostTakeAction::Keep);
  return dialog.actions();
}
