#include "recording/SaveRecording.h"

#include <QStringList>
#include <optional>

#include "app/AppContext.h"
#include "app/Numbers.h"
#include "app/SystemHelpers.h"
#include "engine/DeviceError.h"
#include "files/ChangedFile.h"
#include "files/LostTakeRecovery.h"
#include "platform/FileSystem.h"
#include "platform/SystemQueries.h"
#include "transport/Transport.h"
#include "transport/TransportEvents.h"

namespace {
bool LooksLikeTakeFile(const QString& name) {
  const QString lower = name.toLower();
  return lower.startsWith(QStringLiteral("~mci")) && lower.endsWith(QStringLiteral(".tmp"));
}

QString SaveFailureText(AppContext& c, qint64 need) {
  return QStringLiteral("保存が正常に行われませんでした。\nFile=") + c.transport.fileName() +
         QStringLiteral("\n\nデータを保管するドライブに空き容量が無い場合があります。\n") +
         QStringLiteral("空き容量を作って再度書き込みしてください。\n") + QStringLiteral("空き容量は、") +
         QString::number(need) + QStringLiteral("程度必要です。\n\n") +
         QStringLiteral("メモリが足りないかもしれません。\n") +
         QStringLiteral("終了できるソフトがあれば終了してメモリを空けて再度保存を試みてください。\n\n") +
         TempFolderFromEnv(c.services.system) +
         QStringLiteral("中の~MCI????.TMPファイルが残っていたら、.tmpを.wavに変えると有効なwavファイルになるかもしれません。");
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
    c.message(QStringLiteral("動作中ですので操作できません。"), MsgIcon::Warning);
    return;
  }
  // A lost recording opened to listen to is saved under a name the user chooses, not onto itself.
  if (SaveListenedLostTake(c)) return;
  if (transport.fileName().isEmpty()) {
    c.message(QStringLiteral("ファイル名が指定されていません。新規作成をしてください。"), MsgIcon::Warning);
    return;
  }
  // Writing the take out needs about its size again on the target's filesystem. A free space
  // that cannot be read gives no warning.
  const qint64 need = largestTakeFileSize(c);
  const QString folder = FolderOf(c.services.files, transport.fileName());
  const std::optional<qint64> free = c.services.system.FreeBytesAvailable(folder);
  if (free && *free < need) {
    c.message(QStringLiteral("保存のための空き容量が不足しています。\nDrive= ") + c.services.system.MountPointOf(folder) +
          QStringLiteral("\nFreespace=") + GroupedDigits(*free) + QStringLiteral("\nWill Use Space= ") +
          GroupedDigits(need));
  }
  c.view.setPanelText(MainView::Panel::Message, QStringLiteral("保存中です。"));
  transport.save();
  if (transport.error() != 0) {
    c.view.setPanelText(MainView::Panel::Message, QStringLiteral("保存中エラーです。"));
    // Nothing was written over a file another program has changed or put in its place: no lack
    // of space or memory to explain.
    if (transport.error() == mci::kFileChanged) {
      OfferReloadOfChangedFile(c);
      return;
    }
    c.message(SaveFailureText(c, need), MsgIcon::Error, MsgButtons::Ok, MsgResult::Ok,
          QStringLiteral("ErrorCode ") + QString::number(transport.error()));
    return;
  }
  c.view.setPanelText(MainView::Panel::Message, QStringLiteral("保存終了"));
  c.state.unsaved = false;
  transport.close();
  c.letEventsRun();
  transport.open();
  transport.setRecordEnabled(false);
  SetRecordingUnderWay(c, false);
}
