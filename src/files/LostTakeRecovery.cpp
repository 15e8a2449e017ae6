#include "files/LostTakeRecovery.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/AppContext.h"
#include "app/ProgramDialogs.h"
#include "app/Settings.h"
#include "files/DroppedFiles.h"
#include "files/WavProperties.h"
#include "platform/SettingsStore.h"
#include "platform/SystemQueries.h"
#include "wav/RiffReader.h"

namespace {

// A take that was saved elsewhere but stays in its folder, as the settings remember it: entries
// "path,device,inode,size,modified" joined by ";", the path percent-encoded.
struct SavedTake {
  QString path;
  TakeIdentity identity;
};

std::vector<SavedTake> ReadSavedTakes(SettingsStore& store) {
  std::vector<SavedTake> saved;
  const QString text = store.GetSetting(settings::kApp, settings::kSection, settings::kSavedLostTakes, QString());
  for (const QString& entry : text.split(';', Qt::SkipEmptyParts)) {
    const QStringList f = entry.split(',');
    if (f.size() != 5) continue;
    bool ok[4] = {};
    SavedTake take{QFile::decodeName(QByteArray::fromPercentEncoding(f[0].toLatin1())),
                   {f[1].toULongLong(&ok[0]), f[2].toULongLong(&ok[1]), f[3].toLongLong(&ok[2]), f[4].toLongLong(&ok[3])}};
    if (ok[0] && ok[1] && ok[2] && ok[3]) saved.push_back(take);
  }
  return saved;
}

void WriteSavedTakes(SettingsStore& store, const std::vector<SavedTake>& saved) {
  QStringList entries;
  for (const SavedTake& t : saved)
    entries << QStringList{QString::fromLatin1(QFile::encodeName(t.path).toPercentEncoding("/")),
                           QString::number(t.identity.device), QString::number(t.identity.inode),
                           QString::number(t.identity.size), QString::number(t.identity.modifiedNs)}
                   .join(',');
  store.SaveSetting(settings::kApp, settings::kSection, settings::kSavedLostTakes, entries.join(';'));
}

// The found takes but those saved before that are still as they were then. What is remembered of
// takes that have gone or changed since is forgotten.
std::vector<LostTake> NotSavedBefore(SettingsStore& store, const std::vector<LostTake>& found) {
  const std::vector<SavedTake> saved = ReadSavedTakes(store);
  std::vector<SavedTake> unchanged;
  std::vector<LostTake> offered;
  for (const LostTake& take : found) {
    const auto same = std::find_if(saved.begin(), saved.end(), [&](const SavedTake& s) {
      return s.path == take.path && s.identity == take.identity;
    });
    if (same != saved.end()) unchanged.push_back(*same);
    else offered.push_back(take);
  }
  if (unchanged.size() != saved.size()) WriteSavedTakes(store, unchanged);
  return offered;
}

// A failure's text with the system's reason in brackets.
QString WithReason(const QString& text, int error) {
  return text + QStringLiteral("（") + QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral("）");
}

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
  TakeIdentity left;
  const int error = SaveLostTake(take.path, chosen.fileName, &left);
  if (error != 0) {
    c.message(WithReason(QStringLiteral("録音を保存できませんでした。"), error), MsgIcon::Error);
    return;
  }
  c.fileDialog.InitDir = QFileInfo(chosen.fileName).absolutePath();
  if (!left.valid()) return;
  // The take's folder may not be written: the take stays, and is not offered again while unchanged.
  std::vector<SavedTake> saved = ReadSavedTakes(c.services.settings);
  saved.push_back({take.path, left});
  WriteSavedTakes(c.services.settings, saved);
  c.message(QStringLiteral("録音を保存しました。\n元の録音は、フォルダに書き込めないため次の場所に残ります。\n") +
                take.path + QStringLiteral("\n次回の起動からは表示しません。"),
            MsgIcon::Information);
}

void DiscardOne(AppContext& c, const LostTake& take, const LostTakeRow& row) {
  const QString question = QStringLiteral("%1 に始まった録音を破棄します。よろしいですか。").arg(row.started);
  if (c.message(question, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes) return;
  const int error = DiscardLostTake(take.path);
  // A take in a folder that may not be written stays; the user hears of it, not only the next start.
  if (error != 0) c.message(WithReason(QStringLiteral("録音を破棄できませんでした。"), error), MsgIcon::Error);
}

}  // namespace

QStringList LostTakeFolders(SystemQueries& system) { return {TempFolderFromEnv(system), system.SystemTempFolder()}; }

void StartLostTakeSearch(AppContext& c, QObject* context) {
  auto found = std::make_shared<std::vector<LostTake>>();
  QThread* search = QThread::create([found, folders = LostTakeFolders(c.services.system)] { *found = FindLostTakes(folders); });
  // finished comes to context's thread queued; the connection goes with context.
  QObject::connect(search, &QThread::finished, context, [&c, found] { OfferLostTakes(c, *found); });
  QObject::connect(search, &QThread::finished, search, &QObject::deleteLater);
  // A window closed while the search runs waits for it: the program's statics must outlive the
  // search, and a header being mended is finished rather than cut off.
  QObject::connect(context, &QObject::destroyed, search, [search] { search->wait(); });
  search->start(QThread::LowPriority);
}

void OfferLostTakes(AppContext& c, const std::vector<LostTake>& all) {
  if (all.empty()) return;
  const std::vector<LostTake> found = NotSavedBefore(c.services.settings, all);
  if (found.empty()) return;
  // A closing run, even one that was refused and is ending, waits for nobody's answer.
  if (c.state.closeWhenDone || c.unattendedDialogs.unattended()) {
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
