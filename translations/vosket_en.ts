<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>About</name>
    <message>
        <location filename="../src/tools/About.cpp" line="+23"/>
        <source>SUB:Vosket 問い合わせ</source>
        <translation>SUB:Vosket enquiry</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイルの入手先:</source>
        <translation>Where the file was obtained:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>入手したファイル名(.LZH):</source>
        <translation>Name of the file obtained (.LZH):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1のバージョン: Ver%2.%3.%4</source>
        <translation>%1 version: Ver%2.%3.%4</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>不具合内容</source>
        <translation>What went wrong</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>試行錯誤の内容</source>
        <translation>What was tried</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1について</source>
        <translation>About %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>GNU 一般公衆利用許諾書 バージョン 3 以降</source>
        <translation>GNU General Public License version 3 or later</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/ui/AboutDialog.cpp" line="+59"/>
        <source>問い合わせフォーム</source>
        <translation>Enquiry form</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>アイコン</source>
        <translation>Icon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コメントなし</source>
        <translation>No comment</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1の問い合わせフォームをクリップボードにコピーします。</source>
        <translation>Copies the enquiry form for %1 to the clipboard.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>なかなかいいソフトでしょ。</source>
        <translation>Not bad, is it?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>痛い。つつかないでください。</source>
        <translation>Ouch. Please stop poking me.</translation>
    </message>
</context>
<context>
    <name>AudioDevices</name>
    <message>
        <location filename="../src/context/AudioDevices.cpp" line="+62"/>
        <source>」「</source>
        <translation>&quot;, &quot;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイス「%1」が見つからないため、既定のデバイスを使います。</source>
        <translation>Device &quot;%1&quot; was not found; the default device is used instead.</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>コマンドラインの「%1」のデバイスが見つかりません。
名前= %2</source>
        <translation>The device given for &quot;%1&quot; on the command line was not found.
Name= %2</translation>
    </message>
</context>
<context>
    <name>AudioFormatDialog</name>
    <message>
        <location filename="../src/ui/AudioFormatDialog.cpp" line="+29"/>
        <source>ｵｰﾃﾞｨｵのﾌﾟﾛﾊﾟﾃｨ</source>
        <translation>Audio Properties</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>ｻﾝﾌﾟﾘﾝｸﾞｻｲｽﾞ</source>
        <translation>Sample size</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>16ｂｉｔ</source>
        <translation>16bit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>24ｂｉｔ</source>
        <translation>24bit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>32ｂｉｔ ﾌﾛｰﾄ</source>
        <translation>32bit float</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>周波数</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ﾁｬﾝﾈﾙ</source>
        <translation>Channels</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ﾓﾉﾗﾙ</source>
        <translation>Mono</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ｽﾃﾚｵ</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>録音可能時間</source>
        <translation>Recording time available</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>選んだ形式で録音できる時間</source>
        <translation>How long can be recorded in the chosen format</translation>
    </message>
    <message>
        <location line="+103"/>
        <source>設定を変更しました。この設定は次回新規に作成するファイルから適用されます。</source>
        <translation>The settings have been changed. They apply from the next new file you create.</translation>
    </message>
</context>
<context>
    <name>ChangedFile</name>
    <message>
        <location filename="../src/files/ChangedFile.cpp" line="+11"/>
        <source>%1

このファイルは読み込んだ後で他のプログラムによって変更されたか置き換えられたため、操作を中止しました。ファイルはそのままです。</source>
        <translation>%1

The operation was stopped because another program changed or replaced this file after it was loaded. The file is unchanged.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
読み込み直すと、保存していない録音は破棄されます。</source>
        <translation>
Reloading discards the unsaved recording.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>

今のファイルを読み込み直しますか。</source>
        <translation>

Reload the file now?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/CommandLine.cpp" line="+35"/>
        <source>コマンドラインで｢/PLAY｣と「/REC」が両方指定されています。</source>
        <translation>Both &quot;/PLAY&quot; and &quot;/REC&quot; are given on the command line.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コマンドラインで｢/PLAY｣も「/REC」も指定されていないのに｢/CLOSE｣が指定されています。</source>
        <translation>&quot;/CLOSE&quot; is given on the command line without &quot;/PLAY&quot; or &quot;/REC&quot;.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コマンドラインで｢/play｣が指定されていますが、指定のWAVファイルが存在しません。
File= %1</source>
        <translation>&quot;/play&quot; is given on the command line, but the WAV file does not exist.
File= %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コマンドラインで｢/rec｣が指定されていますが、WAVファイルが作成できませんでした。
File= %1</source>
        <translation>&quot;/rec&quot; is given on the command line, but the WAV file could not be created.
File= %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>コマンドラインで｢/play｣が指定されていますが、WAVファイルを再生できませんでした。
File= %1
%2</source>
        <translation>&quot;/play&quot; is given on the command line, but the WAV file could not be played.
File= %1
%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コマンドラインで｢/rec｣が指定されていますが、WAVファイルに録音できませんでした。
File= %1
%2</source>
        <translation>&quot;/rec&quot; is given on the command line, but could not record into the WAV file.
File= %1
%2</translation>
    </message>
    <message>
        <location line="+142"/>
        <source>コマンドラインの「%1」の日時が正しくありません。
値= %2</source>
        <translation>The date and time of &quot;%1&quot; on the command line is not valid.
Value= %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>コマンドラインの「%1」の値が範囲外です。
値= %2</source>
        <translation>The value of &quot;%1&quot; on the command line is out of range.
Value= %2</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>使い方: vosket [/PLAY | /REC [/START 日時] [/T 時間] [/F 周波数] [/B ビット数] [/CH チャンネル数]] [/IN 名前] [/OUT 名前] [ファイル.wav] [/CLOSE]

  /PLAY, /P                  ファイルを再生します。
  /REC, /RECOAD, /R          ファイルに録音します。ないときは空のWAVファイルを作ります。
  /TIME, /T 時間             録音する時間 (例: 90, 45s, 2m30, 1h30m)。/REC より後に書きます。
  /START 日時                その日時に録音を始めます (例: 21:00 は次の21時、2027-01-31 21:00:00、
                             2027-01-31T21:00)。それまでステータスバーに残り時間を示します。/REC より後に書きます。
  /FRQ, /F, /FREQUENCY 数    新しいファイルのサンプリング周波数 (Hz。例: 44100, 48000, 96000)。/REC より後に書きます。
  /BIT, /BITS, /B 数         新しいファイルのビット数 (8, 16, 24, 32。32F は浮動小数点)。/REC より後に書きます。
  /CH, /CHANNEL 数           新しいファイルのチャンネル数 (1 モノラル、2 ステレオ)。/REC より後に書きます。
  /IN 名前                   録音するデバイス (名前か説明、またはその先頭。大文字と小文字を区別しません)。
  /OUT 名前                  再生するデバイス (名前か説明、またはその先頭。大文字と小文字を区別しません)。
  /CLOSE, /C                 再生や録音が終わったら (録音は保存してから) プログラムを終了します。
  --help, -h, /?             この説明を表示します。
  --version                  バージョンを表示します。

キーワードは「/」でも「-」でも始められ、大文字と小文字を区別しません。
「.wav」か「.WAV」を含む語が再生や録音のファイルです。/PLAY も /REC もなければ、そのファイルを開きます。
/IN と /OUT がなければ、オプション &gt; 入出力デバイスで選んだデバイス (選んでいなければシステムの既定) を使います。
/CLOSE のときはメッセージを標準エラーに書き、書いたときは終了ステータス 1 で終わります。
保存できなかった録音は一時フォルダに残り、次の起動で中断された録音として示されます。
</source>
        <translation>Usage: vosket [/PLAY | /REC [/START time] [/T length] [/F rate] [/B bits] [/CH channels]] [/IN name] [/OUT name] [file.wav] [/CLOSE]

  /PLAY, /P                  Plays the file.
  /REC, /RECOAD, /R          Records into the file. Creates an empty WAV file if there is none.
  /TIME, /T length           How long to record (e.g. 90, 45s, 2m30, 1h30m). Comes after /REC.
  /START time                Starts recording at that time (e.g. 21:00 is the next 9 pm, 2027-01-31 21:00:00,
                             2027-01-31T21:00). Until then the status bar shows the time left. Comes after /REC.
  /FRQ, /F, /FREQUENCY rate  The new file&apos;s sample rate (Hz, e.g. 44100, 48000, 96000). Comes after /REC.
  /BIT, /BITS, /B bits       The new file&apos;s bits per sample (8, 16, 24, 32; 32F is floating point). Comes after /REC.
  /CH, /CHANNEL channels     The new file&apos;s number of channels (1 mono, 2 stereo). Comes after /REC.
  /IN name                   The device to record from (its name or description, or their start; case does not matter).
  /OUT name                  The device to play to (its name or description, or their start; case does not matter).
  /CLOSE, /C                 Quits once playing or recording has ended (a recording is saved first).
  --help, -h, /?             Shows this help.
  --version                  Shows the version.

Keywords may start with &quot;/&quot; or &quot;-&quot;, and case does not matter.
The word containing &quot;.wav&quot; or &quot;.WAV&quot; is the file to play or record. Without /PLAY or /REC, that file is opened.
Without /IN and /OUT, the devices chosen in Options &gt; Input and Output Devices are used (the system&apos;s default if none was chosen).
With /CLOSE, messages are written to standard error, and the program exits with status 1 if it wrote any.
A recording that could not be saved stays in the temporary folder and is offered as an interrupted recording at the next start.
</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>録音タイマー</source>
        <translation>Record Timer</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>保存が正常に行われませんでした。
%1
録音は次に起動したときに保存できるように、一時フォルダに残してあります: %2</source>
        <translation>The file was not saved properly.
%1
The recording has been kept in the temporary folder so that it can be saved the next time the program starts: %2</translation>
    </message>
</context>
<context>
    <name>CutHistory</name>
    <message>
        <location filename="../src/document/CutHistory.cpp" line="+50"/>
        <source>マーク1より前をカット</source>
        <translation>Cut before mark 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク2より後をカット</source>
        <translation>Cut after mark 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク1より前とマーク2より後をカット</source>
        <translation>Cut before mark 1 and after mark 2</translation>
    </message>
</context>
<context>
    <name>Cutting</name>
    <message>
        <location filename="../src/editing/Cutting.cpp" line="+33"/>
        <source>一旦保存してから実行してください</source>
        <translation>Please save the file first.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク1がされていません</source>
        <translation>Mark 1 is not set.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク2がされていません</source>
        <translation>Mark 2 is not set.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク1とマーク2の関係が不正です。取り出す範囲がありません。</source>
        <translation>Mark 1 and mark 2 are in the wrong order. There is nothing to keep.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>MCIのエラー</source>
        <translation>Audio engine error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>WAVファイルの部分削除ができませんでした。
cmd= %1
dwError= %2</source>
        <translation>Could not delete part of the WAV file.
Command= %1
Error= %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MCI実行エラー</source>
        <translation>Audio engine error</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>元に戻すためのデータを残す場所がないため、このカットは元に戻せません。</source>
        <translation>There is no room to keep the data needed to undo it, so this cut cannot be undone.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>先頭からマーク1位置までを削除します。</source>
        <translation>Deletes everything from the start up to mark 1.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+36"/>
        <source>マーク1以前を削除しています。</source>
        <translation>Deleting everything before mark 1.</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>マーク2位置から最後までを削除します。</source>
        <translation>Deletes everything from mark 2 to the end.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+19"/>
        <source>マーク2以後を削除しています。</source>
        <translation>Deleting everything after mark 2.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>マーク1以前とマーク2以後を削除します。</source>
        <translation>Deletes everything before mark 1 and after mark 2.</translation>
    </message>
</context>
<context>
    <name>DeviceDialog</name>
    <message>
        <location filename="../src/ui/DeviceDialog.cpp" line="+70"/>
        <source>システムの既定（%1）</source>
        <translation>System default (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>システムの既定</source>
        <translation>System default</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1（既定）</source>
        <translation>%1 (default)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>入出力デバイス</source>
        <translation>Input and Output Devices</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>モニターも表示する</source>
        <translation>Show monitors too</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>テスト音(&amp;T)</source>
        <translation>&amp;Test tone</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>入力デバイス(&amp;I):</source>
        <translation>&amp;Input device:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出力デバイス(&amp;O):</source>
        <translation>&amp;Output device:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>入力デバイス</source>
        <translation>Input device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力デバイス</source>
        <translation>Output device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>入力レベル</source>
        <translation>Input level</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>選んだ入力デバイスの音の大きさ</source>
        <translation>How loud the chosen input device is</translation>
    </message>
</context>
<context>
    <name>DisplayIntervalDialog</name>
    <message>
        <location filename="../src/ui/DisplayIntervalDialog.cpp" line="+22"/>
        <source>表示間隔設定</source>
        <translation>Display Interval</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>表示しない</source>
        <translation>Do not show</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>表示間隔</source>
        <translation>Display interval</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>表示間隔（秒）</source>
        <translation>Display interval (seconds)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
</context>
<context>
    <name>Dropouts</name>
    <message>
        <location filename="../src/recording/Dropouts.cpp" line="+15"/>
        <source>音切れ %1回 (%2秒)</source>
        <translation>Dropouts: %1 (%2 s)</translation>
    </message>
</context>
<context>
    <name>DroppedFiles</name>
    <message>
        <location filename="../src/files/DroppedFiles.cpp" line="+20"/>
        <source>録音動作中ですので読み込みできません。</source>
        <translation>Cannot load a file while recording.</translation>
    </message>
</context>
<context>
    <name>Duplicate</name>
    <message>
        <location filename="../src/files/Duplicate.cpp" line="+17"/>
        <source>動作中ですので操作できません。</source>
        <translation>Cannot do this while playing or recording.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>複製するファイルが開かれていません。</source>
        <translation>No file is open to duplicate.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ファイルの複製</source>
        <translation>Duplicate File</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>複製元と同じファイルには複製できません。
File= %1</source>
        <translation>Cannot duplicate a file onto itself.
File= %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ファイルの複製ができませんでした。
複製元= %1
複製先= %2</source>
        <translation>The file could not be duplicated.
From= %1
To= %2</translation>
    </message>
</context>
<context>
    <name>ErrorTexts</name>
    <message>
        <location filename="../src/context/ErrorTexts.cpp" line="+16"/>
        <source>無効なデバイス ID が使われました。</source>
        <translation>An invalid device ID was used.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたコマンド パラメータはドライバが認識できません。</source>
        <translation>The audio device does not recognise the given parameter.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたコマンドはドライバが認識できません。</source>
        <translation>The audio device does not recognise the given command.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>メディア デバイスに問題があります。デバイスが正しく動作しているか確認してください。</source>
        <translation>There is a problem with the audio device. Check that it is working properly.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたデバイスは開かれていないか、認識されていません。</source>
        <translation>The given device is not open or is not recognised.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>この操作を実行するためのメモリが足りません。</source>
        <translation>There is not enough memory for this operation.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイス名は既にこのアプリケーションでエイリアスとして使われています。</source>
        <translation>The device name is already in use by this program.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コマンド文字列がありません。</source>
        <translation>The command is empty.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力文字列が長すぎて返却バッファに入りません。</source>
        <translation>The result is too long for its buffer.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたコマンドには文字列パラメータが必要です。</source>
        <translation>The command needs a text parameter.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定された整数はこのコマンドに対して無効です。</source>
        <translation>The given number is not valid for this command.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたコマンドにはパラメータが必要です。</source>
        <translation>The command needs a parameter.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>このデバイスは指定されたコマンドを実行できません。</source>
        <translation>The device cannot carry out this command.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたファイルが見つかりません。パスとファイル名が正しいか確認してください。</source>
        <translation>The file was not found. Check that the folder and file name are correct.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイスの準備ができていません。ファイルが開かれているか確認してください。</source>
        <translation>The device is not ready. Check that a file is open.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイスの内部でエラーが発生しました。</source>
        <translation>An internal error occurred in the audio device.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>このコマンドでは all をデバイス名に使えません。</source>
        <translation>&quot;all&quot; cannot be used as a device name for this command.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイス名を指定してください。</source>
        <translation>Please give a device name.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>同じパラメータが 2 回以上指定されています。</source>
        <translation>The same parameter is given more than once.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定された位置がファイルの範囲外です。</source>
        <translation>The given position is outside the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルを保存できませんでした。保存先に書き込めるか確認してください。</source>
        <translation>The file could not be saved. Check that the destination is writable.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたエイリアスは既に使われています。</source>
        <translation>The given name is already in use.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>パラメータの二重引用符が閉じられていません。</source>
        <translation>A parameter&apos;s quotation marks are not closed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたファイルは WAV ファイルではないか、壊れているため開けません。</source>
        <translation>The file cannot be opened because it is not a WAV file or it is damaged.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>有効なファイル名を指定してください。</source>
        <translation>Please give a valid file name.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コマンド文字列の後ろに余分な文字があります。</source>
        <translation>There are extra characters after the command.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイス名またはドライバ名が長すぎます。</source>
        <translation>The device or driver name is too long.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生デバイスがこのファイルの形式に対応していません。</source>
        <translation>The playback device does not support this file&apos;s format.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音デバイスがこのファイルの形式に対応していません。</source>
        <translation>The recording device does not support this file&apos;s format.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生デバイスが指定されていません。</source>
        <translation>No playback device is given.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音デバイスが指定されていません。</source>
        <translation>No recording device is given.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ディスクの空き容量が不足したため、書き込みを中止しました。書き込み済みのデータは残っています。</source>
        <translation>Writing stopped because the disk is full. What was already written is kept.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>WAV ファイルの大きさの上限 (4 GB) に達したため、録音を停止しました。</source>
        <translation>Recording stopped because the WAV file reached its size limit (4 GB).</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+22"/>
        <source>このファイルの形式には録音できません。録音できるのはリニア PCM と 32 ビット浮動小数点の形式だけです。</source>
        <translation>Cannot record in this file&apos;s format. Only linear PCM and 32-bit floating point can be recorded.</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>このファイルの形式は編集できません。編集できるのはリニア PCM と 32 ビット浮動小数点の形式だけです。</source>
        <translation>Cannot edit this file&apos;s format. Only linear PCM and 32-bit floating point can be edited.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>サウンド デバイスが見つかりません。サウンド カードとドライバを確認してください。</source>
        <translation>No sound device was found. Check the sound card and its driver.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>デバイスは再生中または録音中のため、この操作はできません。</source>
        <translation>This cannot be done while the device is playing or recording.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルからデータを読み込めませんでした。</source>
        <translation>Could not read data from the file.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定されたファイルを読み込めません。ファイルを読み取る権限があるか確認してください。</source>
        <translation>The file cannot be read. Check that you have permission to read it.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルが開かれた後で他のプログラムによって変更されたか置き換えられたため、この操作はできません。</source>
        <translation>This cannot be done because another program changed or replaced the file after it was opened.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音用の一時ファイルをロックできないため、録音を始められません。一時フォルダのファイルシステムを確認してください。</source>
        <translation>Recording cannot start because the temporary recording file cannot be locked. Check the file system of the temporary folder.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>ファイルが開かれていません。</source>
        <translation>No file is open.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイル名が指定されていません。</source>
        <translation>No file name is given.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生も録音もしていません。</source>
        <translation>Nothing is playing or recording.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生中のため、この操作はできません。再生を停止してください。</source>
        <translation>This cannot be done while playing. Please stop playback.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音中のため、この操作はできません。録音を停止してください。</source>
        <translation>This cannot be done while recording. Please stop recording.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>このファイルへの録音は有効になっていません。</source>
        <translation>Recording into this file is not enabled.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>不明な MCI エラーです (コード %1)。</source>
        <translation>Unknown audio error (code %1).</translation>
    </message>
</context>
<context>
    <name>FileNameCheck</name>
    <message>
        <location filename="../src/files/FileNameCheck.cpp" line="+10"/>
        <source>ファイル名に文字として読めないバイトが含まれているため、このファイルは扱えません。
File= %1</source>
        <translation>This file cannot be handled because its name contains bytes that are not readable characters.
File= %1</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <location filename="../src/tools/Help.cpp" line="+40"/>
        <source>ヘルプがありません。別途入手してください。
%1</source>
        <translation>The help page is missing. Please get it separately.
%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ヘルプを表示するプログラムを起動できませんでした。
%1</source>
        <translation>Could not start a program to show the help page.
%1</translation>
    </message>
</context>
<context>
    <name>LevelMeter</name>
    <message>
        <location filename="../src/ui/LevelMeter.cpp" line="+15"/>
        <source>クリックでクリップ表示を消します</source>
        <translation>Click to clear the clip indicator</translation>
    </message>
</context>
<context>
    <name>LostTakeRecovery</name>
    <message>
        <location filename="../src/files/LostTakeRecovery.cpp" line="+80"/>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>（音声なし）</source>
        <translation>(no audio)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>録音を保存できませんでした。</source>
        <translation>The recording could not be saved.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>保存終了</source>
        <translation>Saved</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>録音を保存しました。
元の録音は、フォルダに書き込めないため次の場所に残ります。
%1
次回の起動からは表示しません。</source>
        <translation>The recording has been saved.
The original recording stays in the following place, because its folder is not writable.
%1
It will not be offered again at the next start.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 に始まった録音を破棄します。よろしいですか。</source>
        <translation>Discard the recording started at %1?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>録音を破棄できませんでした。</source>
        <translation>The recording could not be discarded.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>録音を開けませんでした。</source>
        <translation>The recording could not be opened.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>中断された録音を次の起動まで残します。</source>
        <translation>Keeps the interrupted recordings until the next start.</translation>
    </message>
</context>
<context>
    <name>LostTakesDialog</name>
    <message>
        <location filename="../src/ui/LostTakesDialog.cpp" line="+19"/>
        <source>後で決める</source>
        <translation>Decide later</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存する</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>開いて聴く</source>
        <translation>Open and listen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>破棄する</source>
        <translation>Discard</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>中断された録音</source>
        <translation>Interrupted Recordings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>前回、録音が途中で中断されました。各録音の扱いを選んでください。</source>
        <translation>Last time, recording was interrupted. Choose what to do with each recording.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>開始日時</source>
        <translation>Started</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>長さ</source>
        <translation>Length</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保存先</source>
        <translation>Save to</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>扱い</source>
        <translation>Action</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>（不明）</source>
        <translation>(unknown)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 に始まった録音の扱い</source>
        <translation>Action for the recording started at %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>中断された録音の一覧</source>
        <translation>List of interrupted recordings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>列見出し</source>
        <translation>Column headers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>行見出し</source>
        <translation>Row headers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>すべて選択</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/ui/MainWindow.cpp" line="+70"/>
        <source>999日23時間59分59秒</source>
        <translation>999d23h59m59s</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>位置を10ミリ秒戻す</source>
        <translation>Move position back 10 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置を10ミリ秒進める</source>
        <translation>Move position forward 10 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置を1フレーム戻す</source>
        <translation>Move position back 1 frame</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置を1フレーム進める</source>
        <translation>Move position forward 1 frame</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マークを10ミリ秒戻す</source>
        <translation>Move mark back 10 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マークを10ミリ秒進める</source>
        <translation>Move mark forward 10 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マークを1フレーム戻す</source>
        <translation>Move mark back 1 frame</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マークを1フレーム進める</source>
        <translation>Move mark forward 1 frame</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>読み込み(&amp;L)...</source>
        <translation>&amp;Load...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保管(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>プロパティ(&amp;I)...</source>
        <translation>Propert&amp;ies...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイルの複製(&amp;C)...</source>
        <translation>&amp;Copy File...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>終了(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク&amp;1</source>
        <translation>Mark &amp;1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク&amp;2</source>
        <translation>Mark &amp;2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク直接入力(&amp;D)</source>
        <translation>Enter Marks &amp;Directly</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>マーク1から再生</source>
        <translation>Play from Mark 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク1直前からマーク1まで再生</source>
        <translation>Play up to Mark 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク2から再生</source>
        <translation>Play from Mark 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク2直前からマークﾏｰｸ2まで再生</source>
        <translation>Play up to Mark 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マーク1以前をｶｯﾄ(&amp;F)</source>
        <translation>Cut Be&amp;fore Mark 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク2以後をｶｯﾄ(&amp;R)</source>
        <translation>Cut Afte&amp;r Mark 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク1以前とマーク2以後をｶｯﾄ(&amp;G)</source>
        <translation>Cut Before Mark 1 and After Mark 2 (&amp;G)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置を動かす(&amp;P)</source>
        <translation>Move &amp;Position</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置を動かす</source>
        <translation>Move position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マークを動かす(&amp;M)</source>
        <translation>Move &amp;Mark</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マークを動かす</source>
        <translation>Move mark</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>操作(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>オーディオプロパティ（&amp;P）...</source>
        <translation>Audio &amp;Properties...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>入出力デバイス(&amp;I)...</source>
        <translation>&amp;Input and Output Devices...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>レコーディングコントロール(&amp;R)</source>
        <translation>&amp;Recording Control</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>録音タイマー(&amp;T)...</source>
        <translation>Record &amp;Timer...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音の開始(&amp;S)...</source>
        <translation>Recording &amp;Start...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>表示間隔設定(&amp;D)...</source>
        <translation>&amp;Display Interval...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>既存ファイルにも録音する</source>
        <translation>Record into Existing Files Too</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マークをゼロクロスに合わせる(&amp;Z)</source>
        <translation>Snap Marks to &amp;Zero Crossings</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>WINMM.DLLのバージョン...</source>
        <translation>Sound System Version...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ツールバー1の表示</source>
        <translation>Show Toolbar 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ツールバー2の表示</source>
        <translation>Show Toolbar 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>レベルメーターの表示</source>
        <translation>Show Level Meter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>波形の表示(&amp;W)</source>
        <translation>Show &amp;Waveform</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>レジストリ設定のクリア</source>
        <translation>Clear Saved Settings</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+2"/>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>VOSKETについて(&amp;A)...</source>
        <translation>&amp;About Vosket...</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+108"/>
        <source>録音可能時間</source>
        <translation>Recording time available</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>長さ=%1</source>
        <translation>Length=%1</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+20"/>
        <source>録音タイマー</source>
        <translation>Record Timer</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>位置=%1</source>
        <translation>Position=%1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>メニューバー</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ツールバー1（ファイル）</source>
        <translation>Toolbar 1 (file)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ツールバー2（マーク）</source>
        <translation>Toolbar 2 (marks)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>空き容量</source>
        <translation>Free space</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>長さ</source>
        <translation>Length</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>再生位置</source>
        <translation>Play position</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>再生位置（秒）。矢印キーで1秒、Home と End で先頭と末尾へ移動します</source>
        <translation>Play position (seconds). The arrow keys move by 1 second, Home and End to the start and the end</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>レベルメーター</source>
        <translation>Level meter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生中か録音中の音の大きさ。クリックでクリップ表示を消します</source>
        <translation>How loud what is playing or recording is. Click to clear the clip indicator</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ステータスバー</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+3"/>
        <source>その他</source>
        <translation>More</translation>
    </message>
</context>
<context>
    <name>MarkInputDialog</name>
    <message>
        <location filename="../src/ui/MarkInputDialog.cpp" line="+16"/>
        <source>ﾏｰｸ直接入力</source>
        <translation>Enter Marks</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク位置を入力して下さい。
秒単位で指定してください。
小数点以下第3位まで指定出来ます。</source>
        <translation>Enter the mark positions
in seconds,
with up to three decimal places.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>マーク１</source>
        <translation>Mark 1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>マーク２</source>
        <translation>Mark 2</translation>
    </message>
</context>
<context>
    <name>Marks</name>
    <message>
        <location filename="../src/editing/Marks.cpp" line="+12"/>
        <source>ﾏｰｸ&amp;%1</source>
        <translation>Mark &amp;%1</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>ﾏｰｸ&amp;%1  %2</source>
        <translation>Mark &amp;%1  %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ﾏｰｸ&amp;%1 %2</source>
        <translation>Mark &amp;%1 %2</translation>
    </message>
</context>
<context>
    <name>NewRecording</name>
    <message>
        <location filename="../src/recording/NewRecording.cpp" line="+42"/>
        <source>動作中ですので操作できません。</source>
        <translation>Cannot do this while playing or recording.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>WAVデータが保存されていません。破棄して実行しますか。</source>
        <translation>The WAV data has not been saved. Discard it and go on?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>名前を付けて新規作成</source>
        <translation>New File As</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>録音のみ : %1( ドライブ %2 )
WAV保存 : %3( ドライブ %4 )
%5</source>
        <translation>Recording: %1 (drive %2)
Saving the WAV file: %3 (drive %4)
%5</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 予測録音可能時間</source>
        <translation>%1 Estimated Recording Time</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>指定のファイルは既に存在しています。
上書きしていいですか。
%1</source>
        <translation>The file already exists.
Overwrite it?
%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 上書き注意</source>
        <translation>%1 Overwrite Warning</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>MMControlをうまく設定できませんでした。</source>
        <translation>The recording could not be prepared.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>録音タイマー</source>
        <translation>Record Timer</translation>
    </message>
</context>
<context>
    <name>NewWavFile</name>
    <message>
        <location filename="../src/recording/NewWavFile.cpp" line="+36"/>
        <source>この録音形式では新規作成できません。録音できるのは 8、16、24、32 ビットのリニア PCM と 32 ビット浮動小数点だけです。
%1</source>
        <translation>A new file cannot be made in this format. Only 8, 16, 24 and 32-bit linear PCM and 32-bit floating point can be recorded.
%1</translation>
    </message>
</context>
<context>
    <name>OpenFile</name>
    <message>
        <location filename="../src/files/OpenFile.cpp" line="+15"/>
        <source>WAVデータが保存されていません。破棄して実行しますか。</source>
        <translation>The WAV data has not been saved. Discard it and go on?</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/files/RecentFiles.cpp" line="+70"/>
        <source>動作中ですので操作できません。</source>
        <translation>Cannot do this while playing or recording.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>WAVﾌｧｲﾙを開く</source>
        <translation>Open WAV File</translation>
    </message>
</context>
<context>
    <name>OverviewStrip</name>
    <message>
        <location filename="../src/ui/OverviewStrip.cpp" line="+68"/>
        <source>波形</source>
        <translation>Waveform</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルの波形、再生位置、マーク１とマーク２。クリックかドラッグで位置を移し、マークの線はドラッグで動かせます。左右の矢印キーで１秒ずつ、Home と End で先頭と末尾へ移り、1 と 2 で今の位置にマークを付けます。+ と - か Ctrl とホイールで拡大と縮小、0 でファイル全体、M でマークの間を表示し、ホイールか PageUp と PageDown で表示を送ります。F で再生に合わせて表示を送るかを切り替えます。</source>
        <translation>The file&apos;s waveform, the play position, mark 1 and mark 2. Click or drag to move the position; drag a mark&apos;s line to move it. The left and right arrow keys move by one second, Home and End to the start and the end, and 1 and 2 set a mark at the current position. + and -, or Ctrl and the wheel, zoom in and out, 0 shows the whole file, M shows what lies between the marks, and the wheel or PageUp and PageDown scroll the view. F switches whether the view follows playback.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>波形のメニュー</source>
        <translation>Waveform menu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マーク１をここに</source>
        <translation>Mark 1 here</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>マーク２をここに</source>
        <translation>Mark 2 here</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>拡大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>縮小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイル全体を表示</source>
        <translation>Show whole file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マークの間を表示</source>
        <translation>Show between marks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生に合わせて表示を送る</source>
        <translation>Follow playback</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>波形の表示位置</source>
        <translation>Waveform view position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>拡大した波形のどこを表示するか。波形で PageUp と PageDown で送れます。</source>
        <translation>Which part of the zoomed waveform is shown. PageUp and PageDown in the waveform scroll it.</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>表示 %1 秒から %2 秒。</source>
        <translation>Showing %1 s to %2 s.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイル全体を表示。</source>
        <translation>Showing the whole file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>位置 %1 秒。</source>
        <translation>Position %1 s.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マーク%1 %2 秒。</source>
        <translation>Mark %1 %2 s.</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <location filename="../src/platform/QtDialogs.cpp" line="+68"/>
        <source>ファイル名に「&quot;」は使えません。
%1</source>
        <translation>A file name cannot contain &apos;&quot;&apos;.
%1</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>アイコンなし</source>
        <translation>No icon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>質問</source>
        <translation>Question</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ボタン</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>破棄(&amp;D)</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RecentFilesMenu</name>
    <message>
        <location filename="../src/ui/RecentFilesMenu.cpp" line="+11"/>
        <source>最近使ったファイル(&amp;R)</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>(なし)</source>
        <translation>(None)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>一覧を消去(&amp;C)</source>
        <translation>&amp;Clear List</translation>
    </message>
</context>
<context>
    <name>RecordStartDialog</name>
    <message>
        <location filename="../src/ui/RecordStartDialog.cpp" line="+29"/>
        <source>録音の開始</source>
        <translation>Recording Start</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>録音ボタンの前の音も録音する</source>
        <translation>Also record the sound before the Record button</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>録音ボタンの前に録音する秒数</source>
        <translation>Seconds recorded before the Record button</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>音が入ってから録音を始める</source>
        <translation>Start recording when sound comes in</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>録音を始める音の大きさ（dBFS）</source>
        <translation>Level that starts recording (dBFS)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>無音が続いたら一時停止する</source>
        <translation>Pause after continued silence</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>一時停止するまでの無音の秒数</source>
        <translation>Seconds of silence before pausing</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+2"/>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>dBFS 以上</source>
        <translation>dBFS or louder</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>音が入るのを待つ間、状態表示は「待機中」になります。</source>
        <translation>While waiting for sound, the status shows &quot;Waiting&quot;.</translation>
    </message>
</context>
<context>
    <name>RecordStartOptions</name>
    <message>
        <location filename="../src/recording/RecordStartOptions.cpp" line="+27"/>
        <source>既定の入力</source>
        <translation>Default input</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>入力: %1</source>
        <translation>Input: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1の音の大きさ。録音の前から表示します。クリックでクリップ表示を消します</source>
        <translation>How loud %1 is, shown before recording too. Click to clear the clip indicator</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>入力なし</source>
        <translation>No input</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>入力デバイスを開けないため、音の大きさを表示できません。%1</source>
        <translation>The input device cannot be opened, so its level cannot be shown. %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>再生中か録音中の音の大きさ。クリックでクリップ表示を消します</source>
        <translation>How loud what is playing or recording is. Click to clear the clip indicator</translation>
    </message>
</context>
<context>
    <name>RecordTimerDialog</name>
    <message>
        <location filename="../src/ui/RecordTimerDialog.cpp" line="+47"/>
        <source>録音タイマー設定</source>
        <translation>Record Timer</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>設定しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>開始タイマー</source>
        <translation>Start timer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>終了タイマー</source>
        <translation>Stop timer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>秒数設定</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>時刻設定</source>
        <translation>At a time</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>開始時刻</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>録音開始時刻</source>
        <translation>Recording start time</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>録音時間</source>
        <translation>Recording length</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>録音時間（秒）</source>
        <translation>Recording length (seconds)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>終了時刻</source>
        <translation>Stop time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音終了時刻</source>
        <translation>Recording stop time</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>開始時刻が過ぎています。これから先の日時を指定してください。</source>
        <translation>The start time has passed. Please give a time in the future.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>終了時刻は開始時刻より後にしてください。</source>
        <translation>The stop time must be after the start time.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>録音時間は0から2147483.647秒までの数値で指定してください。</source>
        <translation>Please give a recording length between 0 and 2147483.647 seconds.</translation>
    </message>
</context>
<context>
    <name>RecordingOptions</name>
    <message>
        <location filename="../src/recording/RecordingOptions.cpp" line="+49"/>
        <source>録音タイマー</source>
        <translation>Record Timer</translation>
    </message>
</context>
<context>
    <name>Refresh</name>
    <message>
        <location filename="../src/context/Refresh.cpp" line="+19"/>
        <source>位置=%1</source>
        <translation>Position=%1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>長さ=%1</source>
        <translation>Length=%1</translation>
    </message>
</context>
<context>
    <name>SaveRecording</name>
    <message>
        <location filename="../src/recording/SaveRecording.cpp" line="+27"/>
        <source>保存が正常に行われませんでした。
File=%1

データを保管するドライブに空き容量が無い場合があります。
空き容量を作って再度書き込みしてください。
空き容量は、%2程度必要です。

メモリが足りないかもしれません。
終了できるソフトがあれば終了してメモリを空けて再度保存を試みてください。

%3中の~MCI????.TMPファイルが残っていたら、.tmpを.wavに変えると有効なwavファイルになるかもしれません。</source>
        <translation>The file was not saved properly.
File=%1

The drive the data is kept on may be out of space.
Please free some space and save again.
About %2 of free space is needed.

Memory may be running low.
Close any programs you can to free memory, then try saving again.

If a ~MCI????.TMP file remains in %3, renaming .tmp to .wav may give a usable WAV file.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>動作中ですので操作できません。</source>
        <translation>Cannot do this while playing or recording.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ファイル名が指定されていません。新規作成をしてください。</source>
        <translation>No file name is given. Please create a new file first.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>保存のための空き容量が不足しています。
Drive= %1
Freespace=%2
Will Use Space= %3</source>
        <translation>There is not enough free space to save.
Drive= %1
Free space= %2
Space needed= %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>保存中です。</source>
        <translation>Saving.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>保存中エラーです。</source>
        <translation>Error while saving.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>保存終了</source>
        <translation>Saved</translation>
    </message>
</context>
<context>
    <name>ScheduledStart</name>
    <message>
        <location filename="../src/recording/ScheduledStart.cpp" line="+72"/>
        <source>録音開始時刻 (%1) を過ぎていたため、録音を開始しませんでした。</source>
        <translation>Recording did not start because its start time (%1) had passed.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>録音開始まで %1</source>
        <translation>Recording starts in %1</translation>
    </message>
</context>
<context>
    <name>SelectionPlay</name>
    <message>
        <location filename="../src/editing/SelectionPlay.cpp" line="+71"/>
        <source>マーク1がされていません</source>
        <translation>Mark 1 is not set.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク2がされていません</source>
        <translation>Mark 2 is not set.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>マーク1とマーク2の関係が不正です。再生する範囲がありません。</source>
        <translation>Mark 1 and mark 2 are in the wrong order. There is nothing to play.</translation>
    </message>
</context>
<context>
    <name>Shutdown</name>
    <message>
        <location filename="../src/app/Shutdown.cpp" line="+19"/>
        <source>動作中です。停止させてから終了させてください。</source>
        <translation>Playing or recording. Please stop before quitting.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>WAVデータが保存されていません。保存して終了しますか。</source>
        <translation>The WAV data has not been saved. Save it before quitting?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>動作中ですので操作できません。</source>
        <translation>Cannot do this while playing or recording.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1のレジストリ設定をクリアします
編集中のファイルは保存されません。保存後に実行してください。
クリア後はソフトウエアを即座に終了させます。</source>
        <translation>Clears the saved settings of %1.
The file being edited is not saved. Please save it first.
The program quits right after clearing.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1のレジストリ設定クリア</source>
        <translation>Clear Saved Settings of %1</translation>
    </message>
</context>
<context>
    <name>SoundSystem</name>
    <message>
        <location filename="../src/tools/SoundSystem.cpp" line="+36"/>
        <source>%1のﾊﾞｰｼﾞｮﾝ
 Ver %2.%3</source>
        <translation>%1 version
 Ver %2.%3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1が見つかりません。</source>
        <translation>%1 was not found.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1を起動できませんでした。</source>
        <translation>Could not start %1.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <location filename="../src/app/StartUp.cpp" line="+45"/>
        <source>ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV</source>
        <translation>Wave files (*.WAV)|*.WAV</translation>
    </message>
</context>
<context>
    <name>StayAwake</name>
    <message>
        <location filename="../src/recording/StayAwake.cpp" line="+28"/>
        <source>録音中</source>
        <translation>Recording</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>録音の開始待ち</source>
        <translation>Waiting to start recording</translation>
    </message>
</context>
<context>
    <name>SystemHelpers</name>
    <message>
        <location filename="../src/context/SystemHelpers.cpp" line="+41"/>
        <source>%1日</source>
        <translation>%1d</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1時間</source>
        <translation>%1h</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1分</source>
        <translation>%1m</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1秒</source>
        <translation>%1s</translation>
    </message>
</context>
<context>
    <name>TimeRuler</name>
    <message>
        <location filename="../src/ui/TimeRuler.cpp" line="+77"/>
        <source>時間の目盛り</source>
        <translation>Time scale</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>ポインターの位置 %1</source>
        <translation>Pointer at %1</translation>
    </message>
</context>
<context>
    <name>Toolbars</name>
    <message>
        <location filename="../src/ui/Toolbars.cpp" line="+29"/>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>プロパティ</source>
        <translation>Properties</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>複製</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>オーディオプロパティ</source>
        <translation>Audio properties</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>マーク１に現在位置を記憶</source>
        <translation>Set mark 1 to the current position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク2に現在位置を記憶</source>
        <translation>Set mark 2 to the current position</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マークに直接入力</source>
        <translation>Enter marks directly</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク1直前からマーク1までを再生</source>
        <translation>Play up to mark 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マーク1から再生</source>
        <translation>Play from mark 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク2直前からマーク2までを再生</source>
        <translation>Play up to mark 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マーク2から再生</source>
        <translation>Play from mark 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク1からマーク2まで再生</source>
        <translation>Play from mark 1 to mark 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>マーク１以前を削除</source>
        <translation>Delete before mark 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク２以後を削除</source>
        <translation>Delete after mark 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>マーク１以前とマーク２以後をｶｯﾄ</source>
        <translation>Cut before mark 1 and after mark 2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>区切り</source>
        <translation>Separator</translation>
    </message>
</context>
<context>
    <name>TransportBar</name>
    <message>
        <location filename="../src/ui/TransportBar.cpp" line="+25"/>
        <source>先頭へ</source>
        <translation>To start</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>先頭へ(&amp;H)</source>
        <translation>&amp;To Start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>先頭に移動します</source>
        <translation>Moves to the start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>末尾へ</source>
        <translation>To end</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>末尾へ(&amp;E)</source>
        <translation>To &amp;End</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>末尾に移動します</source>
        <translation>Moves to the end</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生します。一時停止中の再生は再開します</source>
        <translation>Plays; resumes a paused playback</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>一時停止(&amp;A)</source>
        <translation>P&amp;ause</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生か録音を一時停止します。一時停止中は再開します</source>
        <translation>Pauses playing or recording; resumes when paused</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1秒戻ります</source>
        <translation>Goes back 1 second</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>進む</source>
        <translation>Forward</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>進む(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1秒進みます</source>
        <translation>Goes forward 1 second</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生か録音を停止します</source>
        <translation>Stops playing or recording</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>録音</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>録音(&amp;R)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>録音します。一時停止中の録音は再開します</source>
        <translation>Records; resumes a paused recording</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>再生・録音ボタン</source>
        <translation>Play and record buttons</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1（キー: %2）</source>
        <translation>%1 (key: %2)</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>再生/一時停止</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>マーク1からマーク2まで再生(&amp;M)</source>
        <translation>Play from Mark 1 to Mark 2 (&amp;M)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>繰り返し再生(&amp;L)</source>
        <translation>&amp;Loop Playback</translation>
    </message>
</context>
<context>
    <name>TransportEvents</name>
    <message>
        <location filename="../src/app/TransportEvents.cpp" line="+24"/>
        <source>録音は途中で停止しました。</source>
        <translation>Recording stopped before its end.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>再生は途中で停止しました。</source>
        <translation>Playback stopped before its end.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>録音中に音切れがありました: %1</source>
        <translation>There were dropouts during recording: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>待機中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>位置=%1</source>
        <translation>Position=%1</translation>
    </message>
</context>
<context>
    <name>UndoCut</name>
    <message>
        <location filename="../src/editing/UndoCut.cpp" line="+25"/>
        <source>一旦保存してから実行してください</source>
        <translation>Please save the file first.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>カットを元に戻せませんでした。
</source>
        <translation>The cut could not be undone.
</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>元に戻す: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>やり直し: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
</context>
<context>
    <name>WavLoader</name>
    <message>
        <location filename="../src/files/WavLoader.cpp" line="+65"/>
        <source>指定のファイルを開けませんでした。
File= %1
%2</source>
        <translation>The file could not be opened.
File= %1
%2</translation>
    </message>
</context>
<context>
    <name>WavProperties</name>
    <message>
        <location filename="../src/files/WavProperties.cpp" line="+55"/>
        <source>ﾓﾉﾗﾙ</source>
        <translation>Mono</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ｽﾃﾚｵ</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>動作中ですので操作できません。</source>
        <translation>Cannot do this while playing or recording.</translation>
    </message>
</context>
<context>
    <name>WavPropertiesDialog</name>
    <message>
        <location filename="../src/ui/WavPropertiesDialog.cpp" line="+20"/>
        <source>WavFileのプロパティ</source>
        <translation>WAV File Properties</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>更新日時</source>
        <translation>Modified</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>MS-DOSファイル名</source>
        <translation>Short file name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ﾒﾃﾞｨｱの長さ</source>
        <translation>Media length</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>オーディオ形式</source>
        <translation>Audio format</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>区切り</source>
        <translation>Separator</translation>
    </message>
</context>
<context>
    <name>WavReadMessages</name>
    <message>
        <location filename="../src/files/WavReadMessages.cpp" line="+15"/>
        <source>指定のWAVファイルがmmioで開けませんでした。
file: %1</source>
        <translation>The WAV file could not be opened.
file: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルでRIFFチャンク検索中にmmioDescendのエラーです。</source>
        <translation>Error while looking for the RIFF chunk in the WAV file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルの始めにRIFFチャンクがありませんので不正なWAVファイルです。</source>
        <translation>The file is not a valid WAV file: it does not start with a RIFF chunk.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルのRIFFチャンク中でWAVEデータと確認できませんでした。</source>
        <translation>The RIFF chunk of the file holds no WAVE data.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルでmmioDescendのエラーです。</source>
        <translation>Error while reading the chunks of the WAV file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルの始めにFMTチャンクがありませんので不正なWAVファイルです。</source>
        <translation>The file is not a valid WAV file: it has no fmt chunk at its start.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルでPCMWaveHeader読み込みエラーです。</source>
        <translation>Could not read the format header of the WAV file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルでnBitsPerSampleが読取れませんでした。</source>
        <translation>Could not read the bits per sample of the WAV file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルでDATAチャンクが見つかりませんでした。</source>
        <translation>No data chunk was found in the WAV file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>指定のWAVファイルでDATAチャンク検索中にmmioDescendのエラーです。</source>
        <translation>Error while looking for the data chunk in the WAV file.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>指定のファイルが見つかりません。
File= %1</source>
        <translation>The file was not found.
File= %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>指定のファイルを読み込めません。
File= %1</source>
        <translation>The file cannot be read.
File= %1</translation>
    </message>
</context>
</TS>
