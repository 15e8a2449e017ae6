#include "files/LostTakeRecovery.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/AppContext.h"
#include "app/ProgramDialogs.h"
#include "files/DroppedFiles.h"
#include "files/WavProperties.h"
#include "platform/SystemQueries.h"
#include "wav/RiffReader.h"

namespace {

LostTakeRow RowOf(const LostTake& take) {
  WavHeaderInfo info;
  info.header.wFormatTag = static_cast<int16_t>(take.formatTag);
  info.header.nChannels = static_cast<int16_t>(take.channels);
  info.header.nSamplesPerSec = take.rate;
  info.header.nBitsPerSample = static_cast<int16_t>(take.bitsPerSample);
  const int align = take.channels * ((take.bitsPerSample + 7) / 8);
  info.header.nBlockAlign = static_cast<int16_t>(align);
  info.header.nAvgBytesPerSec = take.rate * align;
  info.dataSize = static_cast<quint64>(take.frames * align);
  info.rf64 = take.rf64;
  LostTakeRow row;
  row.started = ModifiedText(take.started, QLocale::system());
  if (take.usable) {
    row.length = MediaLengthText(info);
    row.format = AudioFormatText(info);
  } else {
    row.format = QStringLiteral("（音声なし）");
  }
  return row;
}

void SaveOne(AppContext& c, const LostTake& take) {
  FileDialogSpec spec = c.fileDialog.Spec();
  spec.title = QStringLiteral("名前を付けて保存");
  spec.fileName = QString();
  spec.confirmOverwrite = true;
  const FileDialogResult chosen = c.services.dialogs.saveFile(spec);
  if (chosen.cancelled) return;
  const int error = SaveLostTake(take.path, chosen.fileName);
  if (error != 0) {
    c.message(QStringLiteral("録音を保存できませんでした。（") + QString::fromLocal8Bit(std::strerror(error)) +
                  QStringLiteral("）"),
              MsgIcon::Error);
    return;
  }
  c.fileDialog.InitDir = QFileInfo(chosen.fileName).absolutePath();
}

void DiscardOne(AppContext& c, const LostTake& take, const LostTakeRow& row) {
  const QString question = QStringLiteral("%1 に始まった録音を破棄します。よろしいですか。").arg(row.started);
  if (c.message(question, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes) return;
  DiscardLostTake(take.path);
}

}  // namespace

QStringList LostTakeFolders(SystemQueries& system) { return {TempFolderFromEnv(system), system.SystemTempFolder()}; }

void StartLostTakeSearch(AppContext& c, QObject* context) {
  auto found = std::make_shared<std::vector<LostTake>>();
  QThread* search = QThread::create([found, folders = LostTakeFolders(c.services.system)] { *found = FindLostTakes(folders); });
  // finished comes to context's thread queued; the connection goes with context.
  QObject::connect(search, &QThread::finished, context, [&c, found] { OfferLostTakes(c, *found); });
  QObject::connect(search, &QThread::finished, search, &QObject::deleteLater);
  search->start(QThread::LowPriority);
}

void OfferLostTakes(AppContext& c, const std::vector<LostTake>& found) {
  if (found.empty()) return;
  if (c.state.closeWhenDone) {
    for (const LostTake& take : found)
      std::fprintf(stderr, "vosket: %s: %s\n", QFile::encodeName(take.path).constData(),
                   QStringLiteral("中断された録音を次の起動まで残します。").toLocal8Bit().constData());
    return;
  }
  std::vector<LostTakeRow> rows;
  for (const LostTake& take : found) rows.push_back(RowOf(take));
  const std::vector<LostTakeAction> actions = c.programDialogs.askLostTakes(rows);
  const LostTake* toOpen = nullptr;
  for (size_t i = 0; i < found.size() && i < actions.size(); ++i) {
    switch (actions[i]) {
      case LostTakeAction::Save: SaveOne(c, found[i]); break;
      case LostTakeAction::Discard: DiscardOne(c, found[i], rows[i]); break;
      case LostTakeAction::Open: if (!toOpen && found[i].usable) toOpen = &found[i]; break;
      case LostTakeAction::Keep: break;
    }
  }
  // One take can be listened to at a time; it stays in the temporary folder until it is saved.
  if (toOpen) loadDroppedFile(c, toOpen->path);
}
