// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// Hands each request straight to Qt and keeps no state, so failure shows only in Qt's own result:
// an empty path for a program not found, false for a failed start or open. Clipboard and bell need
// a running QApplication.
QString QtDesktop::FindProgram(const QString& name) {
  return QStandardPaths::findExecutable(name);
}

bool QtDesktop::StartProgram(const QString& program, const QStringList& args) {
  return QProcess::startDetached(program, args);
}

bool QtDesktop::OpenDocument(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtDesktop::SetClipboardText(const QString& text) {
  QApplication::clipboard()->setText(text);
}

QString QtDesktop::ClipboardText() { return QApplication::clipboard()->text(); }

void QtDesktop::Beep() { QApplication::beep(); }
