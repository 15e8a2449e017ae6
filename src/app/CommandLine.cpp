// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <limits>

#include "BuildInfo.h"
#include "app/TransportEvents.h"
#include "context/AppContext.h"
#include "context/AudioDevices.h"
#include "context/ErrorTexts.h"
#include "context/Numbers.h"
#include "context/ProgramState.h"
#include "context/Refresh.h"
#include "context/SystemHelpers.h"
#include "files/FileNameCheck.h"
#include "files/WavLoader.h"
#include "engine/DeviceError.h"
#include "transport/Transport.h"
#include "recording/Dropouts.h"
#include "recording/NewRecording.h"
#include "platform/FileSystem.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/LocalFileNames.h"
#include "platform/SystemQueries.h"
#include "recording/NewWavFile.h"
#include "recording/RecordStartOptions.h"

namespace {

// Built before any translation is installed: translated where they are shown.
const char* const kBothRequested = QT_TRANSLATE_NOOP("CommandLine", "コマンドラインで｢/PLAY｣と「/REC」が両方指定されています。");
const char* const kCloseAlone =
    QT_TRANSLATE_NOOP("CommandLine", "コマンドラインで｢/PLAY｣も「/REC」も指定されていないのに｢/CLOSE｣が指定されています。");
const char* const kPlayFileMissing = QT_TRANSLATE_NOOP(
    "CommandLine", "コマンドラインで｢/play｣が指定されていますが、指定のWAVファイルが存在しません。\nFile= %1");
const char* const kRecCannotCreate = QT_TRANSLATE_NOOP(
    "CommandLine", "コマンドラインで｢/rec｣が指定されていますが、WAVファイルが作成できませんでした。\nFile= %1");
// These two take the file and the device's message.
const char* const kPlayFailed = QT_TRANSLATE_NOOP(
    "CommandLine", "コマンドラインで｢/play｣が指定されていますが、WAVファイルを再生できませんでした。\nFile= %1\n%2");
const char* const kRecFailed = QT_TRANSLATE_NOOP(
    "CommandLine", "コマンドラインで｢/rec｣が指定されていますが、WAVファイルに録音できませんでした。\nFile= %1\n%2");

QString Text(const char* text) { return QCoreApplication::translate("CommandLine", text); }

// The record timer holds milliseconds in 32 bits.
constexpr int64_t kMaxTimerSeconds = std::numeric_limits<int32_t>::max() / 1000;

enum class Keyword { None, Play, Close, Rec, Time, Frequency, Bits, Channels, Input, Output, Start };

// The word as the keyword table sees it: without its leading "/", "-" and blanks, upper-cased.
QString KeywordForm(const QString& word) {
  qsizetype i = 0;
  while (i < word.size() && (word[i] == '/' || word[i] == '-' || word[i] == ' ' || word[i] == '\t')) ++i;
  return word.mid(i).toUpper();
}

Keyword KeywordOf(const QString& form) {
  static const QHash<QString, Keyword> table = {
      {QStringLiteral("PLAY"), Keyword::Play},       {QStringLiteral("P"), Keyword::Play},
      {QStringLiteral("CLOSE"), Keyword::Close},     {QStringLiteral("C"), Keyword::Close},
      {QStringLiteral("REC"), Keyword::Rec},         {QStringLiteral("RECOAD"), Keyword::Rec},
      {QStringLiteral("R"), Keyword::Rec},           {QStringLiteral("TIME"), Keyword::Time},
      {QStringLiteral("T"), Keyword::Time},          {QStringLiteral("FRQ"), Keyword::Frequency},
      {QStringLiteral("F"), Keyword::Frequency},     {QStringLiteral("FREQUENCY"), Keyword::Frequency},
      {QStringLiteral("BIT"), Keyword::Bits},        {QStringLiteral("BITS"), Keyword::Bits},
      {QStringLiteral("B"), Keyword::Bits},          {QStringLiteral("CH"), Keyword::Channels},
      {QStringLiteral("CHANNEL"), Keyword::Channels}, {QStringLiteral("IN"), Keyword::Input},
      {QStringLiteral("OUT"), Keyword::Output},      {QStringLiteral("START"), Keyword::Start},
  };
  return table.value(form, Keyword::None);
}

bool IsValueKeyword(Keyword k) {
  return k == Keyword::Time || k == Keyword::Frequency || k == Keyword::Bits || k == Keyword::Channels;
}

// How many words the value of /START at words[at] takes: two where a date is followed by a word
// (the date and the time written apart), else one.
qsizetype StartValueWords(const QStringList& words, qsizetype at) {
  static const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  return date.match(words[at]).hasMatch() && at + 1 < words.size() ? 2 : 1;
}

// Whether the words ask the program to close when done, read as ReadArguments reads them but to
// the end, past a refusal: a value word or a device word is no keyword.
bool AsksToClose(const QStringList& words) {
  bool record = false;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const Keyword k = KeywordOf(KeywordForm(words[i]));
    if (k == Keyword::Close) return true;
    if (k == Keyword::Rec) record = true;
    if (k == Keyword::Input || k == Keyword::Output || (IsValueKeyword(k) && record)) ++i;
    else if (k == Keyword::Start && record && i + 1 < words.size()) i += StartValueWords(words, i + 1);
  }
  return false;
}

// Stores the value word of a value keyword; false when the value does not fit its field. A
// negative rate, size or time is no value of these fields either.
bool StoreValue(Keyword k, const QString& value, ProgramState& s) {
  if (k == Keyword::Time) {
    const std::optional<int32_t> seconds = GetSecond(value);
    if (!seconds || *seconds < 0 || *seconds > kMaxTimerSeconds) return false;
    s.RecTimer = *seconds * 1000;
    return true;
  }
  // A size of float samples: "32F" (or "32FLOAT", "F", "FLOAT"), of 32 bits without a number.
  const QString upper = value.trimmed().toUpper();
  const bool ieeeFloat = k == Keyword::Bits && (upper.endsWith(QLatin1Char('F')) || upper.endsWith(QLatin1String("FLOAT")));
  const bool bare = upper == QLatin1String("F") || upper == QLatin1String("FLOAT");
  const int64_t n = bare && ieeeFloat ? 32 : RoundHalfEven(LeadingNumber(value));
  const int64_t max = k == Keyword::Frequency ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int16_t>::max();
  if (n < 0 || n > max) return false;
  if (k == Keyword::Frequency) s.Frequency = static_cast<int32_t>(n);
  else if (k == Keyword::Bits) {
    s.BitsPerSample = static_cast<int16_t>(n);
    s.FormatTag = ieeeFloat ? 3 : 1;
  }
  else s.Channels = static_cast<int16_t>(n);
  return true;
}

void ClearRequest(ProgramState& s) {
  s.closeWhenDone = false;
  s.commandLineRun = CommandLineRun::None;
}

int64_t WholePart(const QString& text) { return RoundHalfEven(LeadingNumber(text)); }

// A command of the run that the device refused: without a word the run would neither play nor
// record and never end, so the device's reason is shown and the program stays idle.
bool DeviceFailed(AppContext& c, const char* what) {
  const Transport& transport = c.transport;
  if (transport.error() == DeviceError::None) return false;
  c.message(Text(what).arg(c.state.commandLineFile, ErrorMessage(transport)), MsgIcon::Information);
  return true;
}

// The run's file becomes the document's; the window caption of a command-line run is
// "Vosket (file)", in place of the document's own.
void ShowRunCaption(AppContext& c) {
  c.document.open(c.state.commandLineFile);
  c.view.setTitle(c.services.app.ProductName() + QStringLiteral(" (") + c.state.commandLineFile + QStringLiteral(")"));
}

}  // namespace

QStringList CommandLineWords(int argc, const char* const* argv) {
  QStringList words;
  for (int i = 1; i < argc; ++i) words << FileNameFromBytes(QByteArray(argv[i]));
  return words;
}

QString ReadArguments(const QStringList& words, ProgramState& s, const QDateTime& now) {
  for (qsizetype i = 0; i < words.size(); ++i) {
    const QString form = KeywordForm(words[i]);
    if (!form.isEmpty()) {
      const Keyword k = KeywordOf(form);
      if (k == Keyword::Play || k == Keyword::Rec) {
        const CommandLineRun run = k == Keyword::Play ? CommandLineRun::Play : CommandLineRun::Record;
        if (s.commandLineRun != CommandLineRun::None && s.commandLineRun != run) {
          ClearRequest(s);
          return Text(kBothRequested);
        }
        s.commandLineRun = run;
      } else if (k == Keyword::Close) {
        s.closeWhenDone = true;
      } else if (k == Keyword::Input || k == Keyword::Output) {
        // The device word that follows is looked up when the run starts, after the window shows.
        if (i + 1 < words.size()) {
          ++i;
          (k == Keyword::Input ? s.commandLineInput : s.commandLineOutput) = words[i];
        }
      } else if (k == Keyword::Start) {
        // As a value keyword: only with the recording request and a value word after it.
        if (s.commandLineRun == CommandLineRun::Record && i + 1 < words.size()) {
          const qsizetype n = StartValueWords(words, i + 1);
          const QString value = words.mid(i + 1, n).join(QLatin1Char(' '));
          const std::optional<QDateTime> start = StartTimeOf(value, now);
          if (!start) {
            ClearRequest(s);
            return QCoreApplication::translate("CommandLine", "コマンドラインの「%1」の日時が正しくありません。\n値= %2")
                .arg(words[i], value);
          }
          s.commandLineStart = *start;
          i += n;
        }
      } else if (IsValueKeyword(k)) {
        // Only with the recording request, and only when a value word follows; otherwise the
        // keyword is ignored and the next word is read as an ordinary word.
        if (s.commandLineRun == CommandLineRun::Record && i + 1 < words.size()) {
          ++i;
          if (!StoreValue(k, words[i], s)) {
            ClearRequest(s);
            return QCoreApplication::translate("CommandLine", "コマンドラインの「%1」の値が範囲外です。\n値= %2")
                .arg(words[i - 1], words[i]);
          }
        }
      } else if (words[i].contains(QStringLiteral(".WAV")) || words[i].contains(QStringLiteral(".wav"))) {
        if (!IsExactFileName(words[i])) {
          ClearRequest(s);
          return InexactFileNameText(words[i]);
        }
        s.commandLineFile = words[i];
      }
    }
  }
  if (s.commandLineRun == CommandLineRun::None && s.closeWhenDone) {
    s.closeWhenDone = false;
    return Text(kCloseAlone);
  }
  return {};
}

std::optional<QDateTime> StartTimeOf(const QString& text, const QDateTime& now) {
  static const QRegularExpression form(
      QStringLiteral("^(?:(\\d{4})-(\\d{2})-(\\d{2})[ T])?(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  if (!time.isValid()) return std::nullopt;
  QDateTime start;
  if (m.captured(1).isEmpty()) {
    // A time of day is the next one: today's where it is still to come, else tomorrow's.
    start = QDateTime(now.date(), time);
    if (start <= now) start = QDateTime(now.date().addDays(1), time);
  } else {
    start = QDateTime(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()), time);
  }
  // An impossible date, or a time Qt cannot place on the local clock, is no start.
  if (!start.isValid()) return std::nullopt;
  return start;
}

std::optional<int32_t> GetSecond(const QString& text) {
  QString t = text.toLower();
  int64_t hours = 0, minutes = 0;
  if (const qsizetype h = t.indexOf('h'); h >= 0) {
    hours = WholePart(t.left(h));
    t = t.mid(h + 1);
  }
  if (const qsizetype m = t.indexOf('m'); m >= 0) {
    minutes = WholePart(t.left(m));
    t = t.mid(m + 1);
  }
  if (const qsizetype sec = t.indexOf('s'); sec >= 0) t.truncate(sec);
  const __int128 total = static_cast<__int128>(hours) * 3600 + static_cast<__int128>(minutes) * 60 + WholePart(t);
  if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(total);
}

InfoRequest FindInfoRequest(const QStringList& words) {
  for (const QString& w : words) {
    if (w == QLatin1String("--help") || w == QLatin1String("-h") || w == QLatin1String("/?") || w == QLatin1String("-?")) {
      return InfoRequest::Help;
    }
    if (w == QLatin1String("--version")) return InfoRequest::Version;
  }
  return InfoRequest::None;
}

QString InfoText(InfoRequest request) {
  if (request == InfoRequest::Version) return QStringLiteral("Vosket %1\n").arg(QString::fromLatin1(buildinfo::kVersion));
  if (request != InfoRequest::Help) return {};
  return QCoreApplication::translate(
      "CommandLine",
      "使い方: vosket [/PLAY | /REC [/START 日時] [/T 時間] [/F 周波数] [/B ビット数] [/CH チャンネル数]] [/IN 名前] [/OUT 名前] [ファイル.wav] [/CLOSE]\n"
      "\n"
      "  /PLAY, /P                  ファイルを再生します。\n"
      "  /REC, /RECOAD, /R          ファイルに録音します。ないときは空のWAVファイルを作ります。\n"
      "  /TIME, /T 時間             録音する時間 (例: 90, 45s, 2m30, 1h30m)。/REC より後に書きます。\n"
      "  /START 日時                その日時に録音を始めます (例: 21:00 は次の21時、2027-01-31 21:00:00、\n"
      "                             2027-01-31T21:00)。それまでステータスバーに残り時間を示します。/REC より後に書きます。\n"
      "  /FRQ, /F, /FREQUENCY 数    新しいファイルのサンプリング周波数 (Hz。例: 44100, 48000, 96000)。/REC より後に書きます。\n"
      "  /BIT, /BITS, /B 数         新しいファイルのビット数 (8, 16, 24, 32。32F は浮動小数点)。/REC より後に書きます。\n"
      "  /CH, /CHANNEL 数           新しいファイルのチャンネル数 (1 モノラル、2 ステレオ)。/REC より後に書きます。\n"
      "  /IN 名前                   録音するデバイス (名前か説明、またはその先頭。大文字と小文字を区別しません)。\n"
      "  /OUT 名前                  再生するデバイス (名前か説明、またはその先頭。大文字と小文字を区別しません)。\n"
      "  /CLOSE, /C                 再生や録音が終わったら (録音は保存してから) プログラムを終了します。\n"
      "  --help, -h, /?             この説明を表示します。\n"
      "  --version                  バージョンを表示します。\n"
      "\n"
      "キーワードは「/」でも「-」でも始められ、大文字と小文字を区別しません。\n"
      "「.wav」か「.WAV」を含む語が再生や録音のファイルです。/PLAY も /REC もなければ、そのファイルを開きます。\n"
      "/IN と /OUT がなければ、オプション > 入出力デバイスで選んだデバイス (選んでいなければシステムの既定) を使います。\n"
      "/CLOSE のときはメッセージを標準エラーに書き、書いたときは終了ステータス 1 で終わります。\n"
      "保存できなかった録音は一時フォルダに残り、次の起動で中断された録音として示されます。\n");
}

void readCommandLine(AppContext& c) {
  if (c.arguments.isEmpty()) return;
  // A run asked to close when done is one nobody need attend: its messages, this refusal first,
  // go to standard error.
  c.unattendedDialogs.setUnattended(AsksToClose(c.arguments));
  const QString refusal = ReadArguments(c.arguments, c.state, c.services.clock.now());
  if (!refusal.isEmpty()) c.message(refusal, MsgIcon::Information);
}

// The run's /IN and /OUT devices; false, with the refusal shown, when one is not there.
static bool CommandLineDevicesFound(AppContext& c) {
  const QString refusal = applyCommandLineDevices(c);
  if (refusal.isEmpty()) return true;
  c.message(refusal, MsgIcon::Information);
  ClearRequest(c.state);
  return false;
}

// A closing run on the default device because the stored one has gone: the window's status bar
// says so, but nobody need be at the window, so it goes to standard error too and the run fails.
// A device the command line named replaces the stored one, which then does not matter.
static void ReportDefaultDeviceUsed(AppContext& c, StreamDirection direction) {
  const ProgramState& s = c.state;
  const bool capture = direction == StreamDirection::Capture;
  const QString& missing = capture ? s.MissingInputDevice : s.MissingOutputDevice;
  const QString& named = capture ? s.commandLineInput : s.commandLineOutput;
  if (!c.unattendedDialogs.unattended() || missing.isEmpty() || !named.isEmpty()) return;
  c.unattendedDialogs.report(DefaultDeviceUsedText({missing}));
}

void startCommandLinePlay(AppContext& c) {
  ProgramState& s = c.state;
  // "/PLAY" without a file is what a launcher's "/PLAY %f" gives when nothing was opened with it:
  // the program starts idle. A closing run still says that it has nothing to play.
  const QString& file = s.commandLineFile;
  if (file.isEmpty() && !c.unattendedDialogs.unattended()) {
    ClearRequest(s);
    return;
  }
  if (!CommandLineDevicesFound(c)) return;
  ReportDefaultDeviceUsed(c, StreamDirection::Playback);
  if (!c.services.files.FileExists(file)) {
    c.message(Text(kPlayFileMissing).arg(file), MsgIcon::Information);
    ClearRequest(s);
    return;
  }
  ShowRunCaption(c);
  Transport& transport = c.transport;
  transport.open(file);
  if (!DeviceFailed(c, kPlayFailed)) {
    RefreshAfterOpen(c);
    transport.setUpdateInterval(s.Interval);
    transport.play();
    if (!DeviceFailed(c, kPlayFailed)) return;
  }
  ClearRequest(s);
}

void startCommandLineRecord(AppContext& c) {
  ProgramState& s = c.state;
  if (!CommandLineDevicesFound(c)) return;
  ReportDefaultDeviceUsed(c, StreamDirection::Capture);
  // An existing file is recorded into as it is; only a missing one is created, in the format
  // the command line or the settings gave, and only when that format can be recorded.
  const QString& file = s.commandLineFile;
  if (!c.services.files.FileExists(file)) {
    const bool recordable = IsRecordableFormat(s.Frequency, s.BitsPerSample, s.Channels, s.FormatTag);
    if (!recordable) c.message(UnrecordableFormatText(s), MsgIcon::Error);
    if (!recordable || !CreateNewPCMWav(c.services, file, s)) {
      c.message(Text(kRecCannotCreate).arg(file), MsgIcon::Information);
      ClearRequest(s);
      return;
    }
  }
  ShowRunCaption(c);
  Transport& transport = c.transport;
  transport.open(file);
  if (DeviceFailed(c, kRecFailed)) {
    ClearRequest(s);
    return;
  }
  transport.setUpdateInterval(s.Interval);
  transport.setRecordEnabled(true);
  // With /START the recording is prepared and waits (ScheduledStart); nothing is unsaved before it starts.
  const bool waits = s.commandLineStart.isValid();
  if (waits) s.RecStart = s.commandLineStart;
  c.document.setUnsaved(!waits);
  c.document.setRecordingUnderWay(true);
  // The format as File > New shows it, float and channel counts past two included.
  c.view.setPanelText(MainView::Panel::Message, RecordingFormatText(s));
  c.view.setOptionChecked(MainView::Option::RecordTimer, s.RecTimer != 0);
  if (s.RecTimer != 0) c.view.setText(MainView::Text::Length, QCoreApplication::translate("CommandLine", "録音タイマー"));
  StartInputMonitor(c);
  if (waits) return;
  transport.record(std::nullopt, RecordTimerEnd(c));
  if (DeviceFailed(c, kRecFailed)) {
    // Nothing was recorded: nothing is unsaved, and the slider works again.
    c.document.setUnsaved(false);
    c.document.setRecordingUnderWay(false);
    ClearRequest(s);
  }
}

void endUnstartedCommandLineRun(AppContext& c) {
  ProgramState& s = c.state;
  if (s.commandLineRun != CommandLineRun::Record || !s.closeWhenDone) return;
  ClearRequest(s);
  if (c.view.requestClose()) QCoreApplication::exit(kRunStoppedEarlyStatus);
}

bool ClosingRunStopped(const AppContext& c) { return c.transport.state() == Transport::State::Stopped && c.state.closeWhenDone; }

void startCommandLineRun(AppContext& c) {
  ProgramState& s = c.state;
  if (s.commandLineRun == CommandLineRun::Play) startCommandLinePlay(c);
  else if (s.commandLineRun == CommandLineRun::Record) startCommandLineRecord(c);
  else if (!c.unattendedDialogs.unattended() && !s.commandLineFile.isEmpty()) LoadWavFile(c, s.commandLineFile);
  // A closing run that was refused, or could not start, has told why on standard error; it ends
  // here instead of leaving an idle window that nobody closes.
  if (s.commandLineRun == CommandLineRun::None && c.unattendedDialogs.unattended() &&
      c.view.requestClose()) {
    QCoreApplication::exit(kRunStoppedEarlyStatus);
  }
}

void finishCommandLineRun(AppContext& c, DeviceError result) {
  Transport& transport = c.transport;
  if (!ClosingRunStopped(c)) return;
  UnattendedDialogs& out = c.unattendedDialogs;
  const QString file = c.document.path() + QStringLiteral(": ");
  if (result != DeviceError::None) out.report(file + DeviceErrorText(result));
  // A recording that lost sound is kept, but the run did not get everything it was asked for.
  const QString dropouts = c.state.commandLineRun == CommandLineRun::Record ? DropoutsText(c) : QString();
  if (!dropouts.isEmpty()) out.report(file + dropouts);
  if (c.state.commandLineRun == CommandLineRun::Record) {
    transport.save(c.document.path());
    if (transport.error() != DeviceError::None) {
      // Nobody is at the window to save it elsewhere: the run ends, and its takes stay in the
      // temporary folder, where the next start offers the recording as a lost one.
      out.report(QCoreApplication::translate("CommandLine",
                                             "保存が正常に行われませんでした。\n%1\n"
                                             "録音は次に起動したときに保存できるように、一時フォルダに残してあります: %2")
                     .arg(c.document.path(), TempFolderFromEnv(c.services.system)));
      transport.closeLeavingTakes();
    } else {
      transport.close();
    }
    c.document.setUnsaved(false);
  }
  // The close ends the event loop with status 0; this status, set after it, is the one returned.
  // Whatever went to standard error (a device error, lost sound, the default device used for a
  // missing one, any message) makes it a failure.
  if (c.view.requestClose() && out.reported() > 0) QCoreApplication::exit(kRunStoppedEarlyStatus);
}
