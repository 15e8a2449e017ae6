// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/LostTakeRecovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

#include "context/AppContext.h"
#include "context/ProgramDialogs.h"
#include "context/Settings.h"
#include "files/DroppedFiles.h"
#include "files/RecentFiles.h"
#include "files/WavLoader.h"
#include "files/WavProperties.h"
#include "platform/SettingsStore.h"
#include "platform/SystemQueries.h"
#include "transport/Transport.h"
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
  return QCoreApplication::translate("LostTakeRecovery", "%1（%2）").arg(text, QString::fromLocal8Bit(std::strerror(error)));
}

LostTakeRow RowOf(const LostRecording& recording) {
  const LostTake& take = recording.first();
  WavHeaderInfo info;
  info.header.wFormatTag = static_cast<int16_t>(take.formatTag);
  info.header.nChannels = static_cast<int16_t>(take.channels);
  info.header.nSamplesPerSec = take.rate;
  info.header.nBitsPerSample = static_cast<int16_t>(take.bitsPerSample);
  const int align = take.channels * ((take.bitsPerSample + 7) / 8);
  info.header.nBlockAlign = static_cast<int16_t>(align);
  info.header.nAvgBytesPerSec = take.rate * align;
  info.dataSize = static_cast<quint64>(recording.frames() * align);
  info.rf64 = std::any_of(recording.takes.begin(), recording.takes.end(), [](const LostTake& t) { return t.rf64; });
  LostTakeRow row;
  row.started = ModifiedText(take.started, QLocale::system());
  if (recording.usable()) {
    row.length = MediaLengthText(info);
    row.format = AudioFormatText(info);
  } else {
    row.format = QCoreApplication::translate("LostTakeRecovery", "（音声なし）");
  }
  row.target = recording.target();
  return row;
}

// The save dialog for a lost recording, with the file it was meant for suggested: its name, and
// its folder while that is there. Empty when the user cancelled.
QString AskSaveName(AppContext& c, const QString& meantFor) {
  FileDialogSpec spec = c.fileDialog.Spec();
  spec.title = QCoreApplication::translate("LostTakeRecovery", "名前を付けて保存");
  spec.fileName = QString();
  if (!meantFor.isEmpty()) {
    const QFileInfo meant(meantFor);
    if (meant.absoluteDir().exists()) spec.initialDir = meant.absolutePath();
    spec.fileName = meant.fileName();
  }
  spec.confirmOverwrite = true;
  const FileDialogResult chosen = c.services.dialogs.saveFile(spec);
  return chosen.cancelled ? QString() : chosen.fileName;
}

// Tells how a save went: a failure in a box, a success in the status bar, and a box about takes
// that had to stay in a folder that may not be written, which are not offered again while unchanged.
void ReportSave(AppContext& c, int error, const QString& saved, const std::vector<TakeLeftBehind>& left) {
  if (error != 0) {
    c.message(WithReason(QCoreApplication::translate("LostTakeRecovery", "録音を保存できませんでした。"), error), MsgIcon::Error);
    return;
  }
  c.fileDialog.InitDir = QFileInfo(saved).absolutePath();
  RememberRecentFile(c.services.settings, saved);
  c.view.setPanelText(MainView::Panel::Message, QCoreApplication::translate("LostTakeRecovery", "保存終了"));
  if (left.empty()) return;
  std::vector<SavedTake> remembered = ReadSavedTakes(c.services.settings);
  QStringList paths;
  for (const TakeLeftBehind& t : left) {
    remembered.push_back({t.path, t.identity});
    paths << t.path;
  }
  WriteSavedTakes(c.services.settings, remembered);
  c.message(QCoreApplication::translate("LostTakeRecovery",
                                        "録音を保存しました。\n元の録音は、フォルダに書き込めないため次の場所に残ります。\n%1\n"
                                        "次回の起動からは表示しません。")
                .arg(paths.join('\n')),
            MsgIcon::Information);
}

void SaveOne(AppContext& c, const LostRecording& recording) {
  const QString target = AskSaveName(c, recording.target());
  if (target.isEmpty()) return;
  std::vector<TakeLeftBehind> left;
  const int error = SaveLostRecording(recording.paths(), target, &left);
  ReportSave(c, error, target, left);
}

void DiscardOne(AppContext& c, const LostRecording& recording, const LostTakeRow& row) {
  const QString question = QCoreApplication::translate("LostTakeRecovery", "%1 に始まった録音を破棄します。よろしいですか。").arg(row.started);
  if (c.message(question, MsgIcon::Question, MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes) return;
  int error = 0;
  for (const QString& take : recording.paths())
    if (const int e = DiscardLostTake(take); e != 0 && error == 0) error = e;
  // A take in a folder that may not be written stays; the user hears of it, not only the next start.
  if (error != 0) c.message(WithReason(QCoreApplication::translate("LostTakeRecovery", "録音を破棄できませんでした。"), error), MsgIcon::Error);
}

// Opens a recording to listen to, held by this program: a recording in pieces is joined first, so
// that one file plays it whole and saves it whole.
void OpenToListen(AppContext& c, const LostRecording& recording) {
  std::optional<HeldTake> held =
      recording.takes.size() > 1 ? JoinLostTakes(recording.paths(), recording.target()) : HoldLostTake(recording.first().path);
  if (!held) {
    c.message(WithReason(QCoreApplication::translate("LostTakeRecovery", "録音を開けませんでした。"), errno), MsgIcon::Error);
    return;
  }
  const QString path = held->path;
  c.listenedLostTake = std::make_shared<ListenedLostTake>(ListenedLostTake{std::move(*held), recording.target()});
  loadDroppedFile(c, path);
}

}  // namespace

QStringList LostTakeFolders(SystemQueries& system) { return {TempFolderFromEnv(system), system.SystemTempFolder()}; }

bool StartLostTakeSearch(AppContext& c, QObject* context) {
  // Two programs offering the same takes would settle the user's answers in the two by timing
  // ("save" in one lost to "discard" in the other): the one that holds the lock offers them, the
  // others leave them to it. The lock is the user's own, in the user's runtime folder.
  auto lock = std::make_shared<Fd>();
  QString lockFolder = c.services.system.Environment("XDG_RUNTIME_DIR");
  if (lockFolder.isEmpty() || !QFileInfo(lockFolder).isDir()) lockFolder = c.services.system.SystemTempFolder();
  if (LockLostTakeOffer(lockFolder, *lock) == OfferLock::TakenElsewhere) return false;
  auto found = std::make_shared<std::vector<LostTake>>();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  QThread* search = QThread::create([found, stop, folders = LostTakeFolders(c.services.system)] {
    *found = FindLostTakes(folders, stop.get());
  });
  // finished comes to context's thread queued; the connection goes with context.
  QObject::connect(search, &QThread::finished, context, [&c, found, lock] {
    OfferLostTakes(c, *found);
    lock->reset();
  });
  QObject::connect(search, &QThread::finished, search, &QObject::deleteLater);
  // A window closed while the search runs stops it after the take it is at and waits for that: the
  // program's statics must outlive the search, and a header being mended is finished rather than
  // cut off. The search opens nothing that could block, so this wait is short.
  QObject::connect(context, &QObject::destroyed, search, [search, stop] {
    stop->store(true);
    search->wait();
  });
  search->start(QThread::LowPriority);
  return true;
}

void OfferLostTakes(AppContext& c, const std::vector<LostTake>& all) {
  if (all.empty()) return;
  const std::vector<LostTake> found = NotSavedBefore(c.services.settings, all);
  if (found.empty()) return;
  // A closing run, even one that was refused and is ending, waits for nobody's answer.
  if (c.state.closeWhenDone || c.unattendedDialogs.unattended()) {
    for (const LostTake& take : found)
      std::fprintf(stderr, "vosket: %s: %s\n", QFile::encodeName(take.path).constData(),
                   QCoreApplication::translate("LostTakeRecovery", "中断された録音を次の起動まで残します。").toLocal8Bit().constData());
    return;
  }
  const std::vector<LostRecording> recordings = GroupLostTakes(found);
  std::vector<LostTakeRow> rows;
  for (const LostRecording& recording : recordings) rows.push_back(RowOf(recording));
  const std::vector<LostTakeAction> actions = c.programDialogs.askLostTakes(rows);
  const LostRecording* toOpen = nullptr;
  for (size_t i = 0; i < recordings.size() && i < actions.size(); ++i) {
    switch (actions[i]) {
      case LostTakeAction::Save: SaveOne(c, recordings[i]); break;
      case LostTakeAction::Discard: DiscardOne(c, recordings[i], rows[i]); break;
      case LostTakeAction::Open: if (!toOpen && recordings[i].usable()) toOpen = &recordings[i]; break;
      case LostTakeAction::Keep: break;
    }
  }
  // One recording can be listened to at a time; it stays in the temporary folder until it is saved.
  if (toOpen) OpenToListen(c, *toOpen);
}

bool SaveListenedLostTake(AppContext& c) {
  const std::shared_ptr<ListenedLostTake> listened = c.listenedLostTake;
  if (!listened || c.document.path() != listened->take.path) return false;
  const QString target = AskSaveName(c, listened->target);
  if (target.isEmpty()) return true;
  TakeIdentity left;
  const int error = SaveHeldTake(listened->take, target, &left);
  std::vector<TakeLeftBehind> leftBehind;
  if (left.valid()) leftBehind.push_back({listened->take.path, left});
  if (error == 0) {
    // The saved file is opened as a saved recording is: for playing, not for recording.
    c.listenedLostTake.reset();
    LoadWavFile(c, target);
  }
  ReportSave(c, error, target, leftBehind);
  return true;
}
