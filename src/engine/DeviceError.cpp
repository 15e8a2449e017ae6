/*
 * Turns a numeric error code into a Japanese sentence that describes it. One hash table, built on
 * the first call and kept until the program ends, maps codes to sentences. Zero gives an empty
 * string, a code in the table its entry, and any other code a general sentence that carries the
 * number. The table does not change once built, so calls may come in any order.
 */
#include "engine/DeviceError.h"

#include <QHash>

QString DeviceErrorText(int code) {
  // A local static is initialised once even when several threads make the first call together, and
  // since it is const, later calls only read it. If two constants had the same number, the later
  // entry would silently replace the earlier one.
  static const QHash<int, QString> texts = {
      {mci::kInvalidDeviceId, QStringLiteral("無効なデバイス ID が使われました。")},
      {mci::kUnrecognizedKeyword, QStringLiteral("指定されたコマンド パラメータはドライバが認識できません。")},
      {mci::kUnrecognizedCommand, QStringLiteral("指定されたコマンドはドライバが認識できません。")},
      {mci::kHardware, QStringLiteral("メディア デバイスに問題があります。デバイスが正しく動作しているか確認してください。")},
      {mci::kInvalidDeviceName, QStringLiteral("指定されたデバイスは開かれていないか、認識されていません。")},
      {mci::kOutOfMemory, QStringLiteral("この操作を実行するためのメモリが足りません。")},
      {mci::kDeviceOpen, QStringLiteral("デバイス名は既にこのアプリケーションでエイリアスとして使われています。")},
      {mci::kMissingCommandString, QStringLiteral("コマンド文字列がありません。")},
      {mci::kParamOverflow, QStringLiteral("出力文字列が長すぎて返却バッファに入りません。")},
      {mci::kMissingStringArgument, QStringLiteral("指定されたコマンドには文字列パラメータが必要です。")},
      {mci::kBadInteger, QStringLiteral("指定された整数はこのコマンドに対して無効です。")},
      {mci::kMissingParameter, QStringLiteral("指定されたコマンドにはパラメータが必要です。")},
      {mci::kUnsupportedFunction, QStringLiteral("このデバイスは指定されたコマンドを実行できません。")},
      {mci::kFileNotFound, QStringLiteral("指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。")},
      {mci::kDeviceNotReady, QStringLiteral("デバイスの準備ができていません。ファイルが開かれているか確認してください。")},
      {mci::kInternal, QStringLiteral("デバイスの内部でエラーが発生しました。")},
      {mci::kCannotUseAll, QStringLiteral("このコマンドでは all をデバイス名に使えません。")},
      {mci::kMissingDeviceName, QStringLiteral("デバイス名を指定してください。")},
      {mci::kDuplicateFlags, QStringLiteral("同じパラメータが 2 回以上指定されています。")},
      {mci::kOutOfRange, QStringLiteral("指定された位置がファイルの範囲外です。")},
      {mci::kFileNotSaved, QStringLiteral("ファイルを保存できませんでした。保存先に書き込めるか確認してください。")},
      {mci::kDuplicateAlias, QStringLiteral("指定されたエイリアスは既に使われています。")},
      {mci::kNoClosingQuote, QStringLiteral("パラメータの二重引用符が閉じられていません。")},
      {mci::kInvalidFile, QStringLiteral("指定されたファイルは WAV ファイルではないか、壊れているため開けません。")},
      {mci::kFilenameRequired, QStringLiteral("有効なファイル名を指定してください。")},
      {mci::kExtraCharacters, QStringLiteral("コマンド文字列の後ろに余分な文字があります。")},
      {mci::kDeviceLength, QStringLiteral("デバイス名またはドライバ名が長すぎます。")},
      {mci::kWaveOutputsUnsuitable, QStringLiteral("再生デバイスがこのファイルの形式に対応していません。")},
      {mci::kWaveInputsUnsuitable, QStringLiteral("録音デバイスがこのファイルの形式に対応していません。")},
      {mci::kWaveOutputUnspecified, QStringLiteral("再生デバイスが指定されていません。")},
      {mci::kWaveInputUnspecified, QStringLiteral("録音デバイスが指定されていません。")},
      {mci::kDiskFull, QStringLiteral("ディスクの空き容量が不足したため、書き込みを中止しました。書き込み済みのデータは残っています。")},
      {mci::kRiffLimit, QStringLiteral("WAV ファイルの大きさの上限 (4 GB) に達したため、録音を停止しました。")},
      {mci::kFormatNotRecordable, QStringLiteral("このファイルの形式には録音できません。録音できるのはリニア PCM 形式だけです。")},
      {mci::kFormatNotEditable, QStringLiteral("このファイルの形式は編集できません。編集できるのはリニア PCM 形式だけです。")},
      {mci::kNoSoundDevice, QStringLiteral("サウンド デバイスが見つかりません。サウンド カードとドライバを確認してください。")},
      {mci::kDeviceBusy, QStringLiteral("デバイスは再生中または録音中のため、この操作はできません。")},
      {mci::kFileRead, QStringLiteral("ファイルからデータを読み込めませんでした。")},
      {mci::kFileNotReadable, QStringLiteral("指定されたファイルを読み込めません。ファイルを読み取る権限があるか確認してください。")},
      {mci::kFileChanged, QStringLiteral("ファイルが開かれた後で他のプログラムによって変更されたか置き換えられたため、この操作はできません。")},
      {mci::kTakeNotLocked, QStringLiteral("録音用の一時ファイルをロックできないため、録音を始められません。一時フォルダのファイルシステムを確認してください。")},
  };
  // Zero means no error; without this check it would be looked up like a failure and, having no
  // entry, come back as the unknown-error sentence.
  if (code == 0) return {};
  // The fallback is an argument, so it is built even when the code is found. Only the fallback
  // goes through arg(): a %1 written into a table entry would be returned as it stands. If 9999
  // has no entry, the result names コード 9999.
  return texts.value(code, QStringLiteral("不明な MCI エラーです (コード %1)。").arg(code));
}
