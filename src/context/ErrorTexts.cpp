#include "context/ErrorTexts.h"

#include <QCoreApplication>

#include "engine/DeviceError.h"

namespace {

struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kDeviceTexts[] = {
    {mci::kInvalidDeviceId, QT_TRANSLATE_NOOP("ErrorTexts", "無効なデバイス ID が使われました。")},
    {mci::kUnrecognizedKeyword, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンド パラメータはドライバが認識できません。")},
    {mci::kUnrecognizedCommand, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンドはドライバが認識できません。")},
    {mci::kHardware, QT_TRANSLATE_NOOP("ErrorTexts", "メディア デバイスに問題があります。デバイスが正しく動作しているか確認してください。")},
    {mci::kInvalidDeviceName, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたデバイスは開かれていないか、認識されていません。")},
    {mci::kOutOfMemory, QT_TRANSLATE_NOOP("ErrorTexts", "この操作を実行するためのメモリが足りません。")},
    {mci::kDeviceOpen, QT_TRANSLATE_NOOP("ErrorTexts", "デバイス名は既にこのアプリケーションでエイリアスとして使われています。")},
    {mci::kMissingCommandString, QT_TRANSLATE_NOOP("ErrorTexts", "コマンド文字列がありません。")},
    {mci::kParamOverflow, QT_TRANSLATE_NOOP("ErrorTexts", "出力文字列が長すぎて返却バッファに入りません。")},
    {mci::kMissingStringArgument, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンドには文字列パラメータが必要です。")},
    {mci::kBadInteger, QT_TRANSLATE_NOOP("ErrorTexts", "指定された整数はこのコマンドに対して無効です。")},
    {mci::kMissingParameter, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンドにはパラメータが必要です。")},
    {mci::kUnsupportedFunction, QT_TRANSLATE_NOOP("ErrorTexts", "このデバイスは指定されたコマンドを実行できません。")},
    {mci::kFileNotFound, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。")},
    {mci::kDeviceNotReady, QT_TRANSLATE_NOOP("ErrorTexts", "デバイスの準備ができていません。ファイルが開かれているか確認してください。")},
    {mci::kInternal, QT_TRANSLATE_NOOP("ErrorTexts", "デバイスの内部でエラーが発生しました。")},
    {mci::kCannotUseAll, QT_TRANSLATE_NOOP("ErrorTexts", "このコマンドでは all をデバイス名に使えません。")},
    {mci::kMissingDeviceName, QT_TRANSLATE_NOOP("ErrorTexts", "デバイス名を指定してください。")},
    {mci::kDuplicateFlags, QT_TRANSLATE_NOOP("ErrorTexts", "同じパラメータが 2 回以上指定されています。")},
    {mci::kOutOfRange, QT_TRANSLATE_NOOP("ErrorTexts", "指定された位置がファイルの範囲外です。")},
    {mci::kFileNotSaved, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルを保存できませんでした。保存先に書き込めるか確認してください。")},
    {mci::kDuplicateAlias, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたエイリアスは既に使われています。")},
    {mci::kNoClosingQuote, QT_TRANSLATE_NOOP("ErrorTexts", "パラメータの二重引用符が閉じられていません。")},
    {mci::kInvalidFile, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたファイルは WAV ファイルではないか、壊れているため開けません。")},
    {mci::kFilenameRequired, QT_TRANSLATE_NOOP("ErrorTexts", "有効なファイル名を指定してください。")},
    {mci::kExtraCharacters, QT_TRANSLATE_NOOP("ErrorTexts", "コマンド文字列の後ろに余分な文字があります。")},
    {mci::kDeviceLength, QT_TRANSLATE_NOOP("ErrorTexts", "デバイス名またはドライバ名が長すぎます。")},
    {mci::kWaveOutputsUnsuitable, QT_TRANSLATE_NOOP("ErrorTexts", "再生デバイスがこのファイルの形式に対応していません。")},
    {mci::kWaveInputsUnsuitable, QT_TRANSLATE_NOOP("ErrorTexts", "録音デバイスがこのファイルの形式に対応していません。")},
    {mci::kWaveOutputUnspecified, QT_TRANSLATE_NOOP("ErrorTexts", "再生デバイスが指定されていません。")},
    {mci::kWaveInputUnspecified, QT_TRANSLATE_NOOP("ErrorTexts", "録音デバイスが指定されていません。")},
    {mci::kDiskFull, QT_TRANSLATE_NOOP("ErrorTexts", "ディスクの空き容量が不足したため、書き込みを中止しました。書き込み済みのデータは残っています。")},
    {mci::kRiffLimit, QT_TRANSLATE_NOOP("ErrorTexts", "WAV ファイルの大きさの上限 (4 GB) に達したため、録音を停止しました。")},
    {mci::kFormatNotRecordable, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルの形式には録音できません。録音できるのはリニア PCM 形式だけです。")},
    {mci::kFormatNotEditable, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルの形式は編集できません。編集できるのはリニア PCM 形式だけです。")},
    {mci::kNoSoundDevice, QT_TRANSLATE_NOOP("ErrorTexts", "サウンド デバイスが見つかりません。サウンド カードとドライバを確認してください。")},
    {mci::kDeviceBusy, QT_TRANSLATE_NOOP("ErrorTexts", "デバイスは再生中または録音中のため、この操作はできません。")},
    {mci::kFileRead, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルからデータを読み込めませんでした。")},
    {mci::kFileNotReadable, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたファイルを読み込めません。ファイルを読み取る権限があるか確認してください。")},
    {mci::kFileChanged, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルが開かれた後で他のプログラムによって変更されたか置き換えられたため、この操作はできません。")},
    {mci::kTakeNotLocked, QT_TRANSLATE_NOOP("ErrorTexts", "録音用の一時ファイルをロックできないため、録音を始められません。一時フォルダのファイルシステムを確認してください。")},
};

struct RefusalTextRow {
  Transport::Refusal refusal;
  const char* text;
};

constexpr RefusalTextRow kRefusalTexts[] = {
    {Transport::Refusal::NoFile, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルが開かれていません。")},
    {Transport::Refusal::NoFileName, QT_TRANSLATE_NOOP("ErrorTexts", "ファイル名が指定されていません。")},
    {Transport::Refusal::NothingRuns, QT_TRANSLATE_NOOP("ErrorTexts", "再生も録音もしていません。")},
    {Transport::Refusal::Playing, QT_TRANSLATE_NOOP("ErrorTexts", "再生中のため、この操作はできません。再生を停止してください。")},
    {Transport::Refusal::Recording, QT_TRANSLATE_NOOP("ErrorTexts", "録音中のため、この操作はできません。録音を停止してください。")},
    {Transport::Refusal::RecordNotEnabled, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルへの録音は有効になっていません。")},
    {Transport::Refusal::NotRecordable, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルの形式には録音できません。録音できるのはリニア PCM 形式だけです。")},
};

QString Translated(const char* text) { return QCoreApplication::translate("ErrorTexts", text); }

}  // namespace

QString DeviceErrorText(int code) {
  if (code == mci::kNoError) return {};
  for (const CodeText& row : kDeviceTexts) {
    if (row.code == code) return Translated(row.text);
  }
  return QCoreApplication::translate("ErrorTexts", "不明な MCI エラーです (コード %1)。").arg(code);
}

QString RefusalText(Transport::Refusal refusal) {
  for (const RefusalTextRow& row : kRefusalTexts) {
    if (row.refusal == refusal) return Translated(row.text);
  }
  return {};
}

QString ErrorMessage(const Transport& transport) {
  return transport.refusal() != Transport::Refusal::None ? RefusalText(transport.refusal()) : DeviceErrorText(transport.error());
}
