// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/WavReadMessages.h"

#include <QCoreApplication>

#include "platform/Dialogs.h"

// Turns a WAV file's failed checks into one Japanese message box and a valid file into its header.
// CheckWavFile probes access first and only then calls ReadWavHeader, so a missing or unreadable
// file is reported as such and not as a header error. The two text functions only build strings;
// the two readers show them through Dialogs and return an empty optional after a failure.
QString WavHeaderErrorText(WavHeaderError error, const QString& path) {
  const auto line = [](const char* text) {
    // The text arrives here as a variable, so each literal below is wrapped in QT_TRANSLATE_NOOP
    // for the translation tools to find; its context must stay equal to this one or the lookup
    // misses.
    return QCoreApplication::translate("WavReadMessages", text) + QLatin1Char('\n');
  };
  switch (error) {
    case WavHeaderError::None: return {};
    case WavHeaderError::Open:
      // The path goes in after translation, since the lookup needs the unchanged text with its %1.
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

QString WavRefusalText(const WavFileRefusal& refusal, const QString& path) {
  switch (refusal.access) {
    case WavFileAccess::Readable: break;
    case WavFileAccess::Missing: return QCoreApplication::translate("WavReadMessages", "指定のファイルが見つかりません。\nFile= %1").arg(path);
    case WavFileAccess::Unreadable: return QCoreApplication::translate("WavReadMessages", "指定のファイルを読み込めません。\nFile= %1").arg(path);
  }
  // Reached only when access is Readable; a header value of None then gives an empty text.
  return WavHeaderErrorText(refusal.header, path);
}

std::optional<WavHeaderInfo> CheckWavFile(Dialogs& dialogs, const QString& title, const QString& path) {
  WavFileRefusal refusal;
  refusal.access = ProbeWavFile(path);
  // ReadWavHeader shows its own message on failure, so returning its result directly keeps it to
  // one box.
  if (!refusal.refused()) return ReadWavHeader(dialogs, title, path);
  dialogs.message({title, WavRefusalText(refusal, path), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
  return std::nullopt;
}
