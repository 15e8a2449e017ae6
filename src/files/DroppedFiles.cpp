#include "files/DroppedFiles.h"

#include <QCoreApplication>

#include "app/AppContext.h"
#include "app/SystemHelpers.h"
#include "files/FileNameCheck.h"
#include "files/OpenFile.h"
#include "files/WavLoader.h"
#include "transport/Transport.h"

void CollectDroppedFiles(ProgramState& s, const QStringList& paths) {
  for (const QString& path : paths) {
    // Only the first name is ever loaded, so names beyond the last slot can be left out.
    if (s.DroppedCount >= ProgramState::kDroppedSlots) break;
    s.DroppedFiles[s.DroppedCount] = path;
    IncrementCounter(s.DroppedCount);
  }
}

void readDroppedFiles(AppContext& c, const QStringList& paths) {
  ProgramState& s = c.state;
  CollectDroppedFiles(s, paths);
  if (s.DroppedCount <= 0) return;  // a list without names: nothing to load
  // The first name of the drop is loaded; the others are ignored and the list is emptied first,
  // so that a refused load leaves it empty for the next drop.
  const QString first = s.DroppedFiles[0];
  s.DroppedCount = 0;
  loadDroppedFile(c, first);
}

void loadDroppedFile(AppContext& c, const QString& path) {
  const bool wasPlaying = c.transport.state() == Transport::State::Playing;
  if (c.transport.state() == Transport::State::Recording) {
    c.message(QCoreApplication::translate("DroppedFiles", "録音動作中ですので読み込みできません。"), MsgIcon::Warning);
    return;
  }
  if (!CheckExactFileName(c, path)) return;
  if (!ConfirmDiscardUnsaved(c)) return;
  c.state.CurrentFile = path;
  LoadWavFile(c);
  if (wasPlaying) c.transport.play();
}
