// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/ErrorTexts.h"

#include <QCoreApplication>

#include "engine/DeviceError.h"

namespace {

// Turns device errors and transport refusals into messages for the user, through two constant
// tables that are searched from the top. The tables hold source texts only; Translated looks up
// the translation when a message is asked for, so the translator installed at that moment decides
// the language. A device error without a row gets a text with its code, a refusal without a row an
// empty text. ErrorMessage chooses between the two kinds for the transport's last command.
struct ErrorText {
  DeviceError error;
  // The source text is also the key of its translation: once it is edited, the old translation no
  // longer matches and the Japanese text shows until the translation is updated.
  const char* text;
};

// QT_TRANSLATE_NOOP marks a literal for lupdate and leaves it unchanged, which lets the table be
// constexpr. Its context must stay the one Translated passes, or the lookup finds no translation.
// The order of the rows does not matter while each error has one row; a second row for the same
// error would not be reached.
constexpr ErrorText kDeviceTexts[] = {
    {DeviceError::InvalidDeviceId, QT_TRANSLATE_NOOP("ErrorTexts", "無効なデバイス ID が使われました。")},
    {DeviceError::UnrecognizedKeyword, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンド パラメータはドライバが認識できません。")},
    {DeviceError::UnrecognizedCommand, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンドはドライバが認識できません。")},
    {DeviceError::Hardware, QT_TRANSLATE_NOOP("ErrorTexts", "メディア デバイスに問題があります。デバイスが正しく動作しているか確認してください。")},
    {DeviceError::InvalidDeviceName, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたデバイスは開かれていないか、認識されていません。")},
    {DeviceError::OutOfMemory, QT_TRANSLATE_NOOP("ErrorTexts", "この操作を実行するためのメモリが足りません。")},
    {DeviceError::DeviceOpen, QT_TRANSLATE_NOOP("ErrorTexts", "デバイス名は既にこのアプリケーションでエイリアスとして使われています。")},
    {DeviceError::MissingCommandString, QT_TRANSLATE_NOOP("ErrorTexts", "コマンド文字列がありません。")},
    {DeviceError::ParamOverflow, QT_TRANSLATE_NOOP("ErrorTexts", "出力文字列が長すぎて返却バッファに入りません。")},
    {DeviceError::MissingStringArgument, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンドには文字列パラメータが必要です。")},
    {DeviceError::BadInteger, QT_TRANSLATE_NOOP("ErrorTexts", "指定された整数はこのコマンドに対して無効です。")},
    {DeviceError::MissingParameter, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたコマンドにはパラメータが必要です。")},
    {DeviceError::UnsupportedFunction, QT_TRANSLATE_NOOP("ErrorTexts", "このデバイスは指定されたコマンドを実行できません。")},
    {DeviceError::FileNotFound, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。")},
    {DeviceError::DeviceNotReady, QT_TRANSLATE_NOOP("ErrorTexts", "デバイスの準備ができていません。ファイルが開かれているか確認してください。")},
    {DeviceError::Internal, QT_TRANSLATE_NOOP("ErrorTexts", "デバイスの内部でエラーが発生しました。")},
    {DeviceError::CannotUseAll, QT_TRANSLATE_NOOP("ErrorTexts", "このコマンドでは all をデバイス名に使えません。")},
    {DeviceError::MissingDeviceName, QT_TRANSLATE_NOOP("ErrorTexts", "デバイス名を指定してください。")},
    {DeviceError::DuplicateFlags, QT_TRANSLATE_NOOP("ErrorTexts", "同じパラメータが 2 回以上指定されています。")},
    {DeviceError::OutOfRange, QT_TRANSLATE_NOOP("ErrorTexts", "指定された位置がファイルの範囲外です。")},
    {DeviceError::FileNotSaved, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルを保存できませんでした。保存先に書き込めるか確認してください。")},
    {DeviceError::DuplicateAlias, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたエイリアスは既に使われています。")},
    {DeviceError::NoClosingQuote, QT_TRANSLATE_NOOP("ErrorTexts", "パラメータの二重引用符が閉じられていません。")},
    {DeviceError::InvalidFile, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたファイルは WAV ファイルではないか、壊れているため開けません。")},
    {DeviceError::FilenameRequired, QT_TRANSLATE_NOOP("ErrorTexts", "有効なファイル名を指定してください。")},
    {DeviceError::ExtraCharacters, QT_TRANSLATE_NOOP("ErrorTexts", "コマンド文字列の後ろに余分な文字があります。")},
    {DeviceError::DeviceLength, QT_TRANSLATE_NOOP("ErrorTexts", "デバイス名またはドライバ名が長すぎます。")},
    {DeviceError::WaveOutputsUnsuitable, QT_TRANSLATE_NOOP("ErrorTexts", "再生デバイスがこのファイルの形式に対応していません。")},
    {DeviceError::WaveInputsUnsuitable, QT_TRANSLATE_NOOP("ErrorTexts", "録音デバイスがこのファイルの形式に対応していません。")},
    {DeviceError::WaveOutputUnspecified, QT_TRANSLATE_NOOP("ErrorTexts", "再生デバイスが指定されていません。")},
    {DeviceError::WaveInputUnspecified, QT_TRANSLATE_NOOP("ErrorTexts", "録音デバイスが指定されていません。")},
    {DeviceError::DiskFull, QT_TRANSLATE_NOOP("ErrorTexts", "ディスクの空き容量が不足したため、書き込みを中止しました。書き込み済みのデータは残っています。")},
    {DeviceError::RiffLimit, QT_TRANSLATE_NOOP("ErrorTexts", "WAV ファイルの大きさの上限 (4 GB) に達したため、録音を停止しました。")},
    {DeviceError::FormatNotRecordable, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルの形式には録音できません。録音できるのはリニア PCM と 32 ビット浮動小数点の形式だけです。")},
    {DeviceError::FormatNotEditable, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルの形式は編集できません。編集できるのはリニア PCM と 32 ビット浮動小数点の形式だけです。")},
    {DeviceError::NoSoundDevice, QT_TRANSLATE_NOOP("ErrorTexts", "サウンド デバイスが見つかりません。サウンド カードとドライバを確認してください。")},
    {DeviceError::DeviceBusy, QT_TRANSLATE_NOOP("ErrorTexts", "デバイスは再生中または録音中のため、この操作はできません。")},
    {DeviceError::FileRead, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルからデータを読み込めませんでした。")},
    {DeviceError::FileNotReadable, QT_TRANSLATE_NOOP("ErrorTexts", "指定されたファイルを読み込めません。ファイルを読み取る権限があるか確認してください。")},
    {DeviceError::FileChanged, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルが開かれた後で他のプログラムによって変更されたか置き換えられたため、この操作はできません。")},
    {DeviceError::TakeNotLocked, QT_TRANSLATE_NOOP("ErrorTexts", "録音用の一時ファイルをロックできないため、録音を始められません。一時フォルダのファイルシステムを確認してください。")},
};

struct RefusalTextRow {
  Transport::Refusal refusal;
  const char* text;
};

// Refusal::None has no row and so ends in the empty text. A new refusal needs a row here, since
// ErrorMessage does not turn to the device's error when a refusal's text is empty. NotRecordable
// repeats the text of DeviceError::FormatNotRecordable letter for letter, so the two share one
// translation; edit them together.
constexpr RefusalTextRow kRefusalTexts[] = {
    {Transport::Refusal::NoFile, QT_TRANSLATE_NOOP("ErrorTexts", "ファイルが開かれていません。")},
    {Transport::Refusal::NoFileName, QT_TRANSLATE_NOOP("ErrorTexts", "ファイル名が指定されていません。")},
    {Transport::Refusal::NothingRuns, QT_TRANSLATE_NOOP("ErrorTexts", "再生も録音もしていません。")},
    {Transport::Refusal::Playing, QT_TRANSLATE_NOOP("ErrorTexts", "再生中のため、この操作はできません。再生を停止してください。")},
    {Transport::Refusal::Recording, QT_TRANSLATE_NOOP("ErrorTexts", "録音中のため、この操作はできません。録音を停止してください。")},
    {Transport::Refusal::RecordNotEnabled, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルへの録音は有効になっていません。")},
    {Transport::Refusal::NotRecordable, QT_TRANSLATE_NOOP("ErrorTexts", "このファイルの形式には録音できません。録音できるのはリニア PCM と 32 ビット浮動小数点の形式だけです。")},
};

// Takes only texts marked with QT_TRANSLATE_NOOP, because lupdate cannot see a literal behind a
// variable. Without a translation the source text itself comes back.
QString Translated(const char* text) { return QCoreApplication::translate("ErrorTexts", text); }

}  // namespace

QString DeviceErrorText(DeviceError error) {
  // None has no row, so without this test success would be reported as an unknown error.
  if (error == DeviceError::None) return {};
  for (const ErrorText& row : kDeviceTexts) {
    if (row.error == error) return Translated(row.text);
  }
  // The code is put in after the translation, so a translated text must keep the %1.
  return QCoreApplication::translate("ErrorTexts", "不明な MCI エラーです (コード %1)。").arg(DeviceErrorCode(error));
}

QString RefusalText(Transport::Refusal refusal) {
  for (const RefusalTextRow& row : kRefusalTexts) {
    if (row.refusal == refusal) return Translated(row.text);
  }
  // Reached for None and for a refusal without a row; unlike the device errors, no code is named.
  return {};
}

QString ErrorMessage(const Transport& transport) {
  // The refusal is tested first: with Refusal::Playing set, the user reads that playing prevents
  // the command, whatever error() holds. With neither a refusal nor an error the result is empty.
  return transport.refusal() != Transport::Refusal::None ? RefusalText(transport.refusal()) : DeviceErrorText(transport.error());
}
