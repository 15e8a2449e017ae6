#include "files/WavReadMessages.h"

#include <QCoreApplication>

#include "platform/Dialogs.h"

QString WavHeaderErrorText(WavHeaderError error, const QString& path) {
  const auto line = [](const char* text) {
    return QCoreApplication::translate("WavReadMessages", text) + QLatin1Char('\n');
  };
  switch (error) {
    case WavHeaderError::None: return {};
    case WavHeaderError::Open:
      return QCoreApplication::translate("WavReadMessages", "指定のWAVファイルがmmioで開けませんでした。\nfile: %1").arg(path);
    case WavHeaderError::RiffDescend:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルでRIFFチャンク検索中にmmioDescendのエラーです。"));
    case WavHeaderError::NotRiff:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルの始めにRIFFチャンクがありませんので不正なWAVファイルです。"));
    case WavHeaderError::NotWave:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルのRIFFチャンク中でWAVEデータと確認できませんでした。"));
    case WavHeaderError::FmtDescend:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルでmmioDescendのエラーです。"));
    case WavHeaderError::NotFmt:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルの始めにFMTチャンクがありませんので不正なWAVファイルです。"));
    case WavHeaderError::ShortHeader:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルでPCMWaveHeader読み込みエラーです。"));
    case WavHeaderError::NoBits:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルでnBitsPerSampleが読取れませんでした。"));
    case WavHeaderError::NoData:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルでDATAチャンクが見つかりませんでした。"));
    case WavHeaderError::DataSearch:
      return line(QT_TRANSLATE_NOOP("WavReadMessages", "指定のWAVファイルでDATAチャンク検索中にmmioDescendのエラーです。"));
  }
  return {};
}

std::optional<WavHeaderInfo> ReadWavHeader(Dialogs& dialogs, const QString& title, const QString& path) {
  WavHeaderInfo info;
  const WavHeaderError error = ReadWavFileHeader(path, info);
  if (error == WavHeaderError::None) return info;
  dialogs.message({title, WavHeaderErrorText(error, path), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return std::nullopt;
}

std::optional<WavHeaderInfo> CheckWavFile(Dialogs& dialogs, const QString& title, const QString& path) {
  QString refusal;
  switch (ProbeWavFile(path)) {
    case WavFileAccess::Readable: return ReadWavHeader(dialogs, title, path);
    case WavFileAccess::Missing: refusal = QCoreApplication::translate("WavReadMessages", "指定のファイルが見つかりません。\nFile= %1"); break;
    case WavFileAccess::Unreadable: refusal = QCoreApplication::translate("WavReadMessages", "指定のファイルを読み込めません。\nFile= %1"); break;
  }
  dialogs.message({title, refusal.arg(path), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return std::nullopt;
}
