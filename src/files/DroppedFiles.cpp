// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DroppedFiles.h"

#include <QCoreApplication>

#include "context/AppContext.h"
#include "files/FileNameCheck.h"
#include "files/OpenFile.h"
#include "files/WavLoader.h"
#include "transport/Transport.h"

void readDroppedFiles(AppContext& c, const QStringList& paths) {
  if (paths.isEmpty()) return;  // a list without names: nothing to load
  loadDroppedFile(c, paths.first());
}

void loadDroppedFile(AppContext& c, const QString& path) {
  const bool wasPlaying = c.transport.state() == Transport::State::Playing;
  if (c.transport.state() == Transport::State::Recording) {
    c.message(QCoreApplication::translate("DroppedFiles", "録音動作中ですので読み込みできません。"), MsgIcon::Warning);
    return;
  }
  if (!CheckExactFileName(c, path)) return;
  if (!ConfirmDiscardUnsaved(c)) return;
  // A refused file leaves the play of the file open before going on by itself.
  if (LoadWavFile(c, path) && wasPlaying) c.transport.play();
}
