// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/SaveRecording.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

#include "context/AppContext.h"
#include "context/Numbers.h"
#include "context/SystemHelpers.h"
#include "engine/DeviceError.h"
#include "files/ChangedFile.h"
#include "files/LostTakeRecovery.h"
#include "files/RecentFiles.h"
#include "platform/FileSystem.h"
#include "platform/SystemQueries.h"
#include "transport/Transport.h"
#include "editing/UndoCut.h"

namespace {
bool LooksLikeTakeFile(const QString& name) {
  const QString lower = name.toLower();
  return lower.startsWith(QStringLiteral("~mci")) && lower.endsWith(QStringLiteral(".tmp"));
}

QString SaveFailureText(AppContext& c, qint64 need) {
  return QCoreApplication::translate("SaveRecording",
                                     "保存が正常に行われませんでした。\nFile=%1\n\n"
                                     "データを保管するドライブに空き容量が無い場合があります。\n"
                                     "空き容量を作って再度書き込みしてください。\n"
                                     "空き容量は、%2程度必要です。\n\n"
                                     "メモリが足りないかもしれません。\n"
                                     "終了できるソフトがあれば終了してメモリを空けて再度保存を試みてください。\n\n"
                                     "%3中の~MCI????.TMPファイルが残っていたら、.tmpを.wavに変えると有効なwavファイルになるかもしれません。")
      .arg(c.document.path(), QString::number(need), TempFolderFromEnv(c.services.system));
}
}  // namespace

qint64 largestTakeFileSize(AppContext& c) {
  // The system's temporary folder, and the one the environment names (where the device keeps its
  // takes) when that is another.
  QStringList folders{SystemTempFolderWithSeparator(c.services.system)};
  QString fromEnv = TempFolderFromEnv(c.services.system);
  if (!fromEnv.endsWith('/')) fromEnv += '/';
  if (!folders.contains(fromEnv)) folders << fromEnv;
  qint64 largest = 0;
  for (const QString& folder : folders) {
    const std::optional<QList<FolderEntry>> entries = c.services.files.ListFiles(folder);
    if (!entries) continue;
    for (const FolderEntry& e : *entries) {
      c.letEventsRun();
      if (LooksLikeTakeFile(e.name) && e.size > largest) largest = e.size;
    }
  }
  return largest;
}

void onFileSave(AppContext& c) {
  Transport& transport = c.transport;
  if (transport.busy()) {
    c.message(QCoreApplication::translate("SaveRecording", "動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  // A lost recording opened to listen to is saved under a name the user chooses, not onto itself.
  if (SaveListenedLostTake(c)) return;
  const QString path = c.document.path();
  if (path.isEmpty()) {
    c.message(QCoreApplication::translate("SaveRecording", "ファイル名が指定されていません。新規作成をしてください。"), MsgIcon::Warning);
    return;
  }
  // Writing the take out needs about its size again on the target's filesystem. A free space
  // that cannot be read gives no warning.
  const qint64 need = largestTakeFileSize(c);
  const QString folder = FolderOf(c.services.files, path);
  const std::optional<qint64> free = c.services.system.FreeBytesAvailable(folder);
  if (free && *free < need) {
    c.message(QCoreApplication::translate("SaveRecording",
                                          "保存のための空き容量が不足しています。\nDrive= %1\nFreespace=%2\nWill Use Space= %3")
                  .arg(c.services.system.MountPointOf(folder), GroupedDigits(*free), GroupedDigits(need)));
  }
  c.view.setPanelText(MainView::Panel::Message, QCoreApplication::translate("SaveRecording", "保存中です。"));
  transport.save(path);
  if (transport.error() != DeviceError::None) {
    c.view.setPanelText(MainView::Panel::Message, QCoreApplication::translate("SaveRecording", "保存中エラーです。"));
    // Nothing was written over a file another program has changed or put in its place: no lack
    // of space or memory to explain.
    if (transport.error() == DeviceError::FileChanged) {
      OfferReloadOfChangedFile(c);
      return;
    }
    c.message(SaveFailureText(c, need), MsgIcon::Error, MsgButtons::Ok, MsgResult::Ok,
          QStringLiteral("ErrorCode ") + QString::number(DeviceErrorCode(transport.error())));
    return;
  }
  c.view.setPanelText(MainView::Panel::Message, QCoreApplication::translate("SaveRecording", "保存終了"));
  c.document.setUnsaved(false);
  RememberRecentFile(c.services.settings, path);
  // The cuts made before lead to files without the recording: they are no longer steps back.
  ForgetCutHistory(c);
  transport.close();
  c.letEventsRun();
  transport.open(path);
  transport.setRecordEnabled(false);
  c.document.setRecordingUnderWay(false);
}
