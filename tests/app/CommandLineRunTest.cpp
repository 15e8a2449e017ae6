// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line runs through the start-up: the play and record requests, their refusals, and the
// end of a closing run, on the virtual sound card.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>

#include <unistd.h>

#include <QApplication>
#include <QTemporaryFile>
#include <QTimer>
#include <functional>
#include <optional>

#include "context/ErrorTexts.h"
#include "context/AudioDevices.h"
#include "app/CommandLine.h"
#include "recording/NewWavFile.h"
#include "recording/ScheduledStart.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
#include "engine/LostTakes.h"
#include "engine/TakeFile.h"
#include "engine/TakeInfo.h"
#include "files/LostTakeRecovery.h"
#include "transport/Transport.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"

namespace {
// What the virtual card does during a command-line recording.
enum class Card { Runs, DropsSound, StopsDelivering };

// A 16-bit mono PCM file of the given length.
void WriteWav(const QString& path, int rate, qint64 frames) {
  WriteFixtureWav(path, {rate, 16, 1}, QByteArray(frames * 2, '\x11'));
}

struct Header {
  quint16 channels = 0, bits = 0;
  quint32 rate = 0, dataSize = 0;
};

// The format and data size of a file of "fmt " and "data", after the "JUNK" chunk that a recording
// keeps as room for a ds64 chunk, when there is one.
Header ReadHeader(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray b = f.readAll();
  if (b.mid(12, 4) == "JUNK") b.remove(12, 36);
  if (b.size() < 44) return {};
  return {qFromLittleEndian<quint16>(b.constData() + 22), qFromLittleEndian<quint16>(b.constData() + 34),
          qFromLittleEndian<quint32>(b.constData() + 24), qFromLittleEndian<quint32>(b.constData() + 40)};
}

// The start-up as the program runs it: startUp, then the window shows; once it is on the
// screen, the next events start the command-line request.
void StartUp(TestWindow& t) {
  t.w().startUp();
  t.w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.w()));
  QCoreApplication::processEvents();
}

// Runs the sound card for ms milliseconds and lets the device's news arrive.
void RunCard(TestWindow& t, qint64 ms) {
  for (qint64 done = 0; done < ms; done += 50) {
    t.virtualAudio().advance(50);
    QCoreApplication::processEvents();
  }
}

TEST(CommandLineRun, StartsOnlyOnceTheWindowIsShown) {
  QTemporaryDir dir;
  const QString played = dir.filePath("a.wav"), recorded = dir.filePath("new.wav");
  WriteWav(played, 8000, 8000);
  const struct {
    QStringList words;
    int mode;
  } cases[] = {{{"/PLAY", played}, mode::kPlaying}, {{"/REC", "/F", "8000", "/CH", "1", recorded}, mode::kRecording}};
  for (const auto& c : cases) {
    TestWindow run(c.words);
    run.w().startUp();
    QCoreApplication::processEvents();
    // Nothing of the request has run yet: no file opened or created, no sound stream, no caption.
    EXPECT_EQ(run.w().context().transport.mode(), mode::kNotReady) << c.words[0].toStdString();
    EXPECT_EQ(run.virtualAudio().openStreams(), 0);
    EXPECT_TRUE(run.w().context().document.path().isEmpty());
    EXPECT_FALSE(QFile::exists(recorded));
    EXPECT_EQ(run.w().windowTitle(), QStringLiteral("VOSKET"));

    run.w().show();
    EXPECT_EQ(run.w().context().transport.mode(), mode::kNotReady) << "not inside show() either";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.w()));
    QCoreApplication::processEvents();
    EXPECT_EQ(run.w().context().transport.mode(), c.mode) << c.words[0].toStdString();
    EXPECT_EQ(run.virtualAudio().openStreams(), 1);
  }
}

TEST(CommandLineRun, PlayOfAMissingFileStartsIdle) {
  TestWindow t({"/PLAY", "/nowhere/a.wav"});
  t.dialogs.answer(MsgResult::Ok);
  StartUp(t);
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  EXPECT_EQ(t.dialogs.shown()[0].box.text,
            QStringLiteral("コマンドラインで｢/play｣が指定されていますが、指定のWAVファイルが存在しません。\nFile= /nowhere/a.wav"));
  EXPECT_EQ(t.dialogs.shown()[0].box.icon, MsgIcon::Information);
  EXPECT_EQ(t.state.commandLineRun, CommandLineRun::None);
  EXPECT_FALSE(t.state.closeWhenDone);
  EXPECT_EQ(t.w().windowTitle(), QStringLiteral("VOSKET"));
  EXPECT_NE(t.w().context().transport.mode(), mode::kPlaying);
}

// A launcher's "vosket %f" gives a lone file when a file was opened with the program, and
// "/PLAY %f" gave a /PLAY without one when it was started from the menu: neither is an error.
TEST(CommandLineRun, PlayWithoutAFileStartsIdleAndALoneFileIsOpened) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.wav");
  WriteWav(file, 8000, 4000);
  const struct {
    QStringList words;
    QString opened;
  } cases[] = {{{"/PLAY"}, QString()}, {{file}, file}};
  for (const auto& c : cases) {
    TestWindow run(c.words);
    StartUp(run);
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << c.words[0].toStdString();
    EXPECT_TRUE(run.w().isVisible());
    EXPECT_EQ(run.state.commandLineRun, CommandLineRun::None);
    EXPECT_EQ(run.w().context().document.path(), c.opened);
    EXPECT_NE(run.w().context().transport.mode(), mode::kPlaying) << "opened, not played";
    if (!c.opened.isEmpty()) {
      EXPECT_EQ(FindLabel(run.w(), "Label1_0")->text(), QStringLiteral("長さ=0.500"));
    }
  }
}

TEST(CommandLineRun, RecordWithoutAFileNameCannotCreateOne) {
  // The extension in mixed case is no file word, so the create step gets an empty name.
  TestWindow t({"/REC", "x.Wav"});
  t.dialogs.answer(MsgResult::Ok);
  t.dialogs.answer(MsgResult::Ok);
  StartUp(t);
  const QStringList texts = t.dialogs.texts();
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.last(),
            QStringLiteral("コマンドラインで｢/rec｣が指定されていますが、WAVファイルが作成できませんでした。\nFile= "));
  EXPECT_EQ(t.state.commandLineRun, CommandLineRun::None);
  EXPECT_FALSE(t.state.closeWhenDone);
  EXPECT_FALSE(t.document().isUnsaved());
  EXPECT_NE(t.w().context().transport.mode(), mode::kRecording);
}

// The status bar names the run's format as File > New does: float, and channels past two.
TEST(CommandLineRun, RecordRunShowsFloatAndChannelCountsInItsFormat) {
  for (const auto& [bits, channels, shown] :
       {std::tuple{"32F", "1", "f=8000Hz  32bit float Sampling  Monaural"},
        std::tuple{"24", "6", "f=8000Hz  24bit Sampling  6ch"}}) {
    QTemporaryDir dir;
    TestWindow run({"/REC", "/F", "8000", "/B", bits, "/CH", channels, dir.filePath("new.wav")});
    StartUp(run);
    ASSERT_EQ(run.w().context().transport.mode(), mode::kRecording) << bits;
    EXPECT_EQ(run.w().panelText(MainView::Panel::Message), QString::fromUtf8(shown));
    run.w().context().transport.stop();
    run.document().setUnsaved(false);
  }
}

TEST(CommandLineRun, ClosingRecordRunCreatesRecordsSavesAndCloses) {
  QTemporaryDir dir;
  const QString file = dir.filePath("new.wav");
  TestWindow run({"/REC", "/T", "2", "/F", "8000", "/B", "16", "/CH", "1", file, "/CLOSE"});
  StartUp(run);
  EXPECT_TRUE(run.dialogs.shown().isEmpty());
  EXPECT_EQ(run.w().context().transport.mode(), mode::kRecording);
  EXPECT_EQ(run.w().windowTitle(), QStringLiteral("Vosket (") + file + QStringLiteral(")"));
  EXPECT_EQ(run.w().panelText(MainView::Panel::Message), QStringLiteral("f=8000Hz  16bit Sampling  Monaural"));
  EXPECT_TRUE(run.document().isUnsaved());
  EXPECT_FALSE(FindSlider(run.w())->isEnabled());
  EXPECT_TRUE(FindAction(run.w(), "mnuOptionSettingRecoadTimer")->isChecked());
  EXPECT_EQ(FindLabel(run.w(), "Label1_0")->text(), QStringLiteral("録音タイマー"));

  RunCard(run, 2500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !run.w().isVisible(); }, 5000)) << "the run closes the window";
  EXPECT_FALSE(run.document().isUnsaved());
  const Header h = ReadHeader(file);
  EXPECT_EQ(h.rate, 8000u);
  EXPECT_EQ(h.bits, 16u);
  EXPECT_EQ(h.channels, 1u);
  EXPECT_EQ(h.dataSize, 2u * 8000 * 2) << "the timer stops at exactly 2 s of frames";
}

// What the process writes on standard error while it lives.
class StderrCapture {
 public:
  StderrCapture() {
    file_.open();
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StderrCapture() { restore(); }
  QString text() {
    restore();
    file_.seek(0);
    return QString::fromLocal8Bit(file_.readAll());
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  QTemporaryFile file_;
  int saved_ = -1;
};

// How a run in the application's event loop ended: its exit status (99 for one that did not end
// within a minute) and what it wrote on standard error.
struct RunEnd {
  int status = 0;
  QString printed;
};

// Runs the application's event loop, as the program does, with the sound card running: each 5 ms
// the card is given 20 ms more, unless card (given the milliseconds run so far) says no. err has
// caught standard error since before the start-up.
RunEnd RunToTheEnd(TestWindow& run, StderrCapture& err, const std::function<bool(qint64)>& card = {}) {
  QTimer clock;
  qint64 cardMs = 0;
  QObject::connect(&clock, &QTimer::timeout, &clock, [&] {
    if (card && !card(cardMs)) return;
    run.virtualAudio().advance(20);
    cardMs += 20;
  });
  clock.start(5);
  QTimer deadline;  // for a run that never ends
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &deadline, [] { QCoreApplication::exit(99); });
  deadline.start(60000);
  RunEnd end;
  end.status = QApplication::exec();
  end.printed = err.text();
  return end;
}

TEST(CommandLineRun, AClosingRecordRunThatLostSoundSavesWhatItTookAndFails) {
  const struct {
    const char* what;
    std::optional<rlim_t> fileSizeLimit;
    int status;
    Card card = Card::Runs;
    QString printedError = {};
  } cases[] = {
      {"the timer ends it", std::nullopt, 0},
      {"a full disk ends it within 1 s", 44 + 16000, kRunStoppedEarlyStatus, Card::Runs, DeviceErrorText(DeviceError::DiskFull)},
      {"the card drops 0.1 s", std::nullopt, kRunStoppedEarlyStatus, Card::DropsSound, QStringLiteral("音切れ 1回 (0.10秒)")},
      {"the card stops delivering", std::nullopt, kRunStoppedEarlyStatus, Card::StopsDelivering,
       DeviceErrorText(DeviceError::Hardware)},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    ScopedTmpFolder tmp(dir.path());
    const QString file = dir.filePath("new.wav");
    TestWindow run({"/REC", "/T", "2", "/F", "8000", "/B", "16", "/CH", "1", file, "/CLOSE"});
    StderrCapture err;
    StartUp(run);
    ASSERT_EQ(run.w().context().transport.mode(), mode::kRecording) << c.what;
    std::optional<ScopedFileSizeLimit> disk;
    if (c.fileSizeLimit) disk.emplace(*c.fileSizeLimit);
    const RunEnd end = RunToTheEnd(run, err, [&](qint64 ms) {
      if (c.card == Card::StopsDelivering && ms >= 500) return false;
      if (c.card == Card::DropsSound && ms == 500) run.virtualAudio().dropCaptureFrames(800);
      return true;
    });
    disk.reset();

    EXPECT_EQ(end.status, c.status) << c.what;
    EXPECT_FALSE(run.w().isVisible()) << c.what;
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << c.what << ": nobody need be at the window";
    const Header h = ReadHeader(file);
    if (c.status == 0) {
      EXPECT_FALSE(end.printed.contains(QStringLiteral("vosket: "))) << end.printed.toStdString();
    } else {
      EXPECT_TRUE(end.printed.contains(QStringLiteral("vosket: ") + file + QStringLiteral(": ") + c.printedError))
          << end.printed.toStdString();
    }
    if (c.fileSizeLimit) {
      EXPECT_GT(h.dataSize, 0u) << c.what << ": what fitted is saved";
      EXPECT_LE(h.dataSize, 8000u * 2) << c.what;
    } else if (c.card == Card::StopsDelivering) {
      EXPECT_EQ(h.dataSize, 500u * 8 * 2) << c.what << ": everything delivered is saved";
    } else {
      EXPECT_EQ(h.dataSize, 2u * 8000 * 2) << c.what;
    }
    EXPECT_EQ(h.rate, 8000u) << c.what;
  }
}

// A closing run that is refused, or that the device refuses, would wait on a message box for ever:
// it says why on standard error, ends with a failure status, and leaves no file it could not use.
TEST(CommandLineRun, AClosingRunThatCannotGoAheadSaysWhyOnStandardErrorAndFails) {
  QTemporaryDir dir;
  const QString wav = dir.filePath("a.wav"), notWav = dir.filePath("text.wav"), floats = dir.filePath("float.wav");
  const QString created = dir.filePath("new.wav");
  WriteWav(wav, 8000, 800);
  ASSERT_TRUE(fixture::WriteFile(notWav, "no sound in here"));
  ASSERT_TRUE(fixture::WriteFile(floats, fixture::Wav(3, 1, 8000, 64, 6400)));
  const QString play = QStringLiteral("コマンドラインで｢/play｣が指定されていますが、");
  const QString rec = QStringLiteral("コマンドラインで｢/rec｣が指定されていますが、");
  const QString cannotCreate = rec + QStringLiteral("WAVファイルが作成できませんでした。\nFile= ");
  const QString badFormat = QStringLiteral("この録音形式では新規作成できません。");
  const struct {
    const char* what;
    QStringList words;
    QStringList printed;  // in this order
    bool noSoundCard = false;
  } cases[] = {
      {"play of a missing file", {"/PLAY", "/nowhere/a.wav", "/CLOSE"},
       {play + QStringLiteral("指定のWAVファイルが存在しません。\nFile= /nowhere/a.wav")}},
      {"play without a file", {"/PLAY", "/CLOSE"}, {play + QStringLiteral("指定のWAVファイルが存在しません。\nFile= \n")}},
      {"play of no WAV file", {"/PLAY", notWav, "/CLOSE"}, {play + QStringLiteral("WAVファイルを再生できませんでした。\nFile= ") + notWav}},
      {"play without a sound card", {"/PLAY", wav, "/CLOSE"}, {play + QStringLiteral("WAVファイルを再生できませんでした。\nFile= ") + wav}, true},
      {"record into no WAV file", {"/REC", notWav, "/CLOSE"}, {rec + QStringLiteral("WAVファイルに録音できませんでした。\nFile= ") + notWav}},
      {"record into a float file", {"/REC", "/T", "2", floats, "/CLOSE"},
       {rec + QStringLiteral("WAVファイルに録音できませんでした。\nFile= ") + floats + "\n" + DeviceErrorText(DeviceError::FormatNotRecordable)}},
      {"record without a sound card", {"/REC", wav, "/CLOSE"}, {rec + QStringLiteral("WAVファイルに録音できませんでした。\nFile= ") + wav}, true},
      {"record without a file name", {"/REC", "x.Wav", "/CLOSE"}, {cannotCreate + "\n"}},
      {"record in 4 bits", {"/REC", "/T", "2", "/B", "4", created, "/CLOSE"},
       {badFormat, QStringLiteral("f=44100Hz  4bit Sampling  Stereo"), cannotCreate + created}},
      {"record in 12 bits", {"/REC", "/T", "2", "/B", "12", "/CH", "1", created, "/CLOSE"},
       {badFormat, QStringLiteral("f=44100Hz  12bit Sampling  Monaural"), cannotCreate + created}},
      {"record on a device that is not there", {"/REC", "/IN", "nosuch", created, "/CLOSE"},
       {QStringLiteral("コマンドラインの「/IN」のデバイスが見つかりません。\n名前= nosuch")}},
      {"record at a start time that is none", {"/REC", "/START", "25:00", created, "/CLOSE"},
       {QStringLiteral("コマンドラインの「/START」の日時が正しくありません。\n値= 25:00")}},
      {"play and record", {"/PLAY", "/REC", created, "/CLOSE"},
       {QStringLiteral("コマンドラインで｢/PLAY｣と「/REC」が両方指定されています。")}},
      {"close alone", {"/CLOSE", wav},
       {QStringLiteral("コマンドラインで｢/PLAY｣も「/REC」も指定されていないのに｢/CLOSE｣が指定されています。")}},
  };
  for (const auto& c : cases) {
    const QByteArray before = fixture::ReadFile(c.words.contains(floats) ? floats : wav);
    TestWindow run(c.words);
    if (c.noSoundCard) {
      run.virtualAudio().playbackFault = StreamError::NoDevice;
      run.virtualAudio().captureFault = StreamError::NoDevice;
    }
    StderrCapture err;
    run.w().startUp();
    run.w().show();
    const RunEnd end = RunToTheEnd(run, err);

    EXPECT_EQ(end.status, kRunStoppedEarlyStatus) << c.what;
    EXPECT_FALSE(run.w().isVisible()) << c.what;
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << c.what << ": no box waits for anybody";
    qsizetype at = 0;
    for (const QString& part : c.printed) {
      const qsizetype found = end.printed.indexOf(part, at);
      EXPECT_GE(found, 0) << c.what << ": " << part.toStdString() << " in " << end.printed.toStdString();
      at = std::max(at, found);
    }
    EXPECT_TRUE(end.printed.startsWith(QStringLiteral("vosket: "))) << c.what;
    EXPECT_FALSE(QFile::exists(created)) << c.what << ": a refused format leaves no file";
    EXPECT_EQ(fixture::ReadFile(c.words.contains(floats) ? floats : wav), before) << c.what;
  }
}

// A refused closing run no longer closes when done, but it ends all the same: the lost takes that
// the search finds meanwhile are left for the next start, not offered in a dialog that waits.
TEST(CommandLineRun, ARefusedClosingRunLeavesLostTakesForTheNextStart) {
  QTemporaryDir dir;
  ScopedTmpFolder tmp(dir.path());
  DeviceError error = DeviceError::None;
  const QString take = TakeFile::Create(dir.path(), QByteArray::fromHex("0100020044ac000010b1020004001000"), error)->path();
  TestWindow run({"/PLAY", "/REC", dir.filePath("x.wav"), "/CLOSE"});
  StderrCapture err;
  run.w().startUp();
  OfferLostTakes(run.w().context(), FindLostTakes(LostTakeFolders(run.system)));
  EXPECT_TRUE(run.dialogs.shown().isEmpty());
  EXPECT_TRUE(QFile::exists(take));
  EXPECT_TRUE(err.text().contains(take)) << "named on standard error";
}

// Without /CLOSE somebody is at the window: the refusal is a box, and the program starts idle.
TEST(CommandLineRun, ARefusedFormatIsABoxWithoutCloseAndLeavesNoFile) {
  QTemporaryDir dir;
  const QString created = dir.filePath("new.wav");
  TestWindow run({"/REC", "/B", "12", created});
  run.dialogs.answer(MsgResult::Ok);
  run.dialogs.answer(MsgResult::Ok);
  StartUp(run);
  ASSERT_EQ(run.dialogs.shown().size(), 2);
  EXPECT_EQ(run.dialogs.shown()[0].box.text, UnrecordableFormatText(run.state));
  EXPECT_EQ(run.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_TRUE(run.w().isVisible());
  EXPECT_EQ(run.state.commandLineRun, CommandLineRun::None);
  EXPECT_FALSE(QFile::exists(created));
}

// A stored device that has gone leaves the run on the default device: the status bar says so, and
// a closing run says so on standard error and fails, unless the command line named the device.
TEST(CommandLineRun, AClosingRunOnTheDefaultDeviceForAMissingStoredOneSaysSoAndFails) {
  QTemporaryDir dir;
  const QString played = dir.filePath("a.wav"), recorded = dir.filePath("new.wav");
  WriteWav(played, 8000, 800);
  const QString recordRun[] = {"/REC", "/T", "1", "/F", "8000", "/CH", "1"};
  const struct {
    const char* what;
    StreamDirection stored;
    QStringList words;
    int status;
    StreamDirection used;
    const char* device;
  } cases[] = {
      {"record, input gone", StreamDirection::Capture, QStringList(std::begin(recordRun), std::end(recordRun)) << recorded << "/CLOSE",
       kRunStoppedEarlyStatus, StreamDirection::Capture, "virtual-mic"},
      {"record from /IN, input gone", StreamDirection::Capture,
       QStringList(std::begin(recordRun), std::end(recordRun)) << "/IN" << "usb" << recorded << "/CLOSE", 0,
       StreamDirection::Capture, "virtual-usb-mic"},
      {"record, output gone", StreamDirection::Playback, QStringList(std::begin(recordRun), std::end(recordRun)) << recorded << "/CLOSE",
       0, StreamDirection::Capture, "virtual-mic"},
      {"play, output gone", StreamDirection::Playback, {"/PLAY", played, "/CLOSE"}, kRunStoppedEarlyStatus,
       StreamDirection::Playback, "virtual-speakers"},
  };
  for (const auto& c : cases) {
    QFile::remove(recorded);
    TestWindow run(c.words);
    SaveDeviceChoice(run.settings, c.stored, {"unplugged", "virtual"});
    StderrCapture err;
    StartUp(run);
    EXPECT_EQ(run.virtualAudio().openedDevice(c.used), QString::fromUtf8(c.device)) << c.what;
    const RunEnd end = RunToTheEnd(run, err);
    EXPECT_EQ(end.status, c.status) << c.what << end.printed.toStdString();
    const QString note = QStringLiteral("vosket: デバイス「unplugged」が見つからないため、既定のデバイスを使います。\n");
    EXPECT_EQ(end.printed.contains(note), c.status != 0) << c.what << end.printed.toStdString();
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << c.what;
    EXPECT_FALSE(run.w().isVisible()) << c.what;
    if (c.used == StreamDirection::Capture) {
      EXPECT_EQ(ReadHeader(recorded).dataSize, 8000u * 2) << c.what << ": the take is saved";
    }
  }
}

TEST(CommandLineRun, RecordIntoAnExistingFileKeepsItsFormatAndStaysOpenWithoutClose) {
  QTemporaryDir dir;
  const QString file = dir.filePath("old.wav");
  WriteWav(file, 11025, 11025);
  TestWindow run({"/REC", "/F", "8000", "/CH", "1", file});
  StartUp(run);
  EXPECT_EQ(run.w().context().transport.mode(), mode::kRecording);
  EXPECT_EQ(ReadHeader(file).rate, 11025u) << "an existing file is not rewritten";
  EXPECT_FALSE(FindAction(run.w(), "mnuOptionSettingRecoadTimer")->isChecked());
  EXPECT_EQ(run.w().panelText(MainView::Panel::Message), QStringLiteral("f=8000Hz  16bit Sampling  Monaural"));

  RunCard(run, 500);
  run.w().context().transport.perform(Transport::Command::Stop);
  EXPECT_TRUE(QTest::qWaitFor([&] { return run.w().context().transport.mode() != mode::kRecording; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(run.w().isVisible()) << "without /CLOSE the window stays open";
  EXPECT_TRUE(run.document().isUnsaved());
  EXPECT_EQ(ReadHeader(file).dataSize, 11025u * 2) << "nothing is saved by itself";
}

TEST(CommandLineRun, ClosingPlayRunEndsWhenTheFileHasPlayed) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("my music"));
  const QString file = dir.filePath("my music/a b.wav");
  WriteWav(file, 8000, 4000);
  TestWindow run({"/PLAY", file, "/CLOSE"});
  StartUp(run);
  EXPECT_TRUE(run.dialogs.shown().isEmpty());
  EXPECT_EQ(run.w().context().transport.mode(), mode::kPlaying);
  EXPECT_EQ(run.w().windowTitle(), QStringLiteral("Vosket (") + file + QStringLiteral(")"));
  EXPECT_EQ(run.w().context().transport.updateInterval(), run.state.Interval);
  // The window shows the played file as an opened one: its length, and a slider that spans it.
  EXPECT_EQ(FindLabel(run.w(), "Label1_0")->text(), QStringLiteral("長さ=0.500"));
  EXPECT_EQ(FindSlider(run.w())->maximum(), 1);

  RunCard(run, 200);
  EXPECT_TRUE(run.w().isVisible()) << "still playing";
  RunCard(run, 600);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !run.w().isVisible(); }, 5000));
}

// Nobody is at the window of a closing run to save its recording elsewhere: a save that fails
// says so on standard error, the run ends with a failure, and the recording stays in the
// temporary folder with the file it was meant for, for the next start to offer.
TEST(CommandLineRun, AFailedSaveEndsTheRunAndLeavesTheRecordingForTheNextStart) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("target"));
  QDir().mkpath(dir.filePath("tmp"));
  ScopedTmpFolder tmp(dir.filePath("tmp"));
  const QString file = dir.filePath("target/new.wav");
  StderrCapture err;
  TestWindow run({"/REC", "/T", "1", "/F", "8000", "/CH", "1", file, "/CLOSE"});
  StartUp(run);
  ASSERT_EQ(run.w().context().transport.mode(), mode::kRecording);
  // The folder goes away while recording: the save has nowhere to write.
  QDir(dir.filePath("target")).removeRecursively();
  const RunEnd end = RunToTheEnd(run, err);
  EXPECT_EQ(end.status, kRunStoppedEarlyStatus);
  EXPECT_TRUE(end.printed.contains(QStringLiteral("vosket: 保存が正常に行われませんでした。\n") + file)) << end.printed.toStdString();
  EXPECT_TRUE(end.printed.contains(dir.filePath("tmp"))) << "where the recording is: " << end.printed.toStdString();
  EXPECT_TRUE(run.dialogs.shown().isEmpty()) << "a closing run's message goes to standard error";
  EXPECT_FALSE(run.w().isVisible());

  const QStringList takes = QDir(dir.filePath("tmp")).entryList({QStringLiteral("~MCI????.TMP")}, QDir::Files);
  ASSERT_EQ(takes.size(), 1);
  const QString take = dir.filePath("tmp/") + takes[0];
  EXPECT_EQ(ReadHeader(take).dataSize, 8000u * 2) << "the whole recording";
  const std::optional<TakeInfo> info = ReadTakeInfo(take);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->target, file);
}

// A run the device refuses would neither play nor record: with somebody at the window it says why
// in a box and starts idle.
TEST(CommandLineRun, ARunTheDeviceRefusesSaysSoAndStartsIdle) {
  QTemporaryDir dir;
  const QString wav = dir.filePath("a.wav");
  const QString notWav = dir.filePath("text.wav");
  WriteWav(wav, 8000, 800);
  QFile text(notWav);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("no sound in here");
  text.close();
  const QString play = QStringLiteral("コマンドラインで｢/play｣が指定されていますが、WAVファイルを再生できませんでした。\nFile= ");
  const QString rec = QStringLiteral("コマンドラインで｢/rec｣が指定されていますが、WAVファイルに録音できませんでした。\nFile= ");
  const struct {
    const char* what;
    QStringList words;
    bool noSoundCard;
    QString message;
  } cases[] = {
      {"play of no WAV file", {"/PLAY", notWav}, false, play + notWav},
      {"play without a sound card", {"/PLAY", wav}, true, play + wav},
      {"record into no WAV file", {"/REC", notWav}, false, rec + notWav},
      {"record without a sound card", {"/REC", wav}, true, rec + wav},
  };
  for (const auto& c : cases) {
    TestWindow run(c.words);
    if (c.noSoundCard) {
      run.virtualAudio().playbackFault = StreamError::NoDevice;
      run.virtualAudio().captureFault = StreamError::NoDevice;
    }
    run.dialogs.answer(MsgResult::Ok);
    StartUp(run);
    ASSERT_EQ(run.dialogs.shown().size(), 1) << c.what;
    EXPECT_TRUE(run.dialogs.shown()[0].box.text.startsWith(c.message + "\n")) << c.what;
    EXPECT_EQ(run.dialogs.shown()[0].box.icon, MsgIcon::Information) << c.what;
    EXPECT_FALSE(run.state.closeWhenDone) << c.what;
    EXPECT_EQ(run.state.commandLineRun, CommandLineRun::None) << c.what;
    EXPECT_EQ(run.state.commandLineRun, CommandLineRun::None) << c.what;
    EXPECT_FALSE(run.document().isUnsaved()) << c.what;
    EXPECT_TRUE(FindSlider(run.w())->isEnabled()) << c.what;
  }
}

// caf\xe9.wav is no UTF-8; Qt's decoding of it is the text of caf\xef\xbf\xbd.wav, another file
// in the same folder. The run must refuse the name and leave that other file alone.
TEST(CommandLineRun, AFileNameThatIsNoTextIsRefusedAndNoOtherFileIsTouched) {
  QTemporaryDir dir;
  const QString lookalike = dir.filePath(QStringLiteral("caf\uFFFD.wav"));
  WriteWav(lookalike, 8000, 800);
  const auto contents = [&] {
    QFile f(lookalike);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray before = contents();
  const QByteArray asked = QFile::encodeName(dir.path()) + "/caf\xe9.wav";
  const QString message = QStringLiteral(
                              "ファイル名に文字として読めないバイトが含まれているため、このファイルは扱えません。\nFile= ") +
                          dir.path() + QStringLiteral("/caf\\xE9.wav");
  const std::vector<std::vector<const char*>> runs = {
      {"vosket", "/REC", "/T", "2", asked.constData()},
      {"vosket", "/PLAY", asked.constData()},
  };
  for (const auto& argv : runs) {
    TestWindow run(CommandLineWords(static_cast<int>(argv.size()), argv.data()));
    run.w().show();
    run.dialogs.answer(MsgResult::Ok);
    run.w().startUp();
    RunCard(run, 2500);
    // A run that went ahead would end by itself after the timer's 2 s or the file's 0.1 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run.w().isVisible() || run.w().context().transport.mode() == mode::kNotReady; }, 5000));
    EXPECT_EQ(run.dialogs.texts().join('\n').toStdString(), message.toStdString()) << argv[1];
    EXPECT_EQ(run.state.commandLineRun, CommandLineRun::None) << argv[1];
    EXPECT_EQ(run.state.commandLineRun, CommandLineRun::None) << argv[1];
    EXPECT_FALSE(run.state.closeWhenDone) << argv[1];
    EXPECT_TRUE(run.document().path().isEmpty()) << argv[1];
    EXPECT_EQ(run.w().context().transport.mode(), mode::kNotReady) << "nothing is open";
    EXPECT_TRUE(run.w().isVisible()) << argv[1];
    EXPECT_TRUE(contents() == before) << "the other file is untouched: " << argv[1];
    EXPECT_NE(::access(asked.constData(), F_OK), 0) << "nothing is created under the asked name";
  }
}

}  // namespace

// /START: the recording is prepared and waits, counting down, for the wall clock; then it records
// for /T, saves and closes as any closing run. A start that has already passed records nothing
// and fails the run.
TEST(CommandLineRun, ClosingRecordRunWithAStartWaitsForItThenRecordsSavesAndCloses) {
  QTemporaryDir dir;
  const QString file = dir.filePath("later.wav");
  TestWindow run({"/REC", "/START", "12:00:30", "/T", "2", "/F", "8000", "/B", "16", "/CH", "1", file, "/CLOSE"});
  StartUp(run);
  ScheduledStart& start = run.w().scheduledStart();
  start.tick();
  EXPECT_TRUE(start.waiting());
  EXPECT_EQ(run.w().context().transport.mode(), mode::kStopped);
  EXPECT_EQ(run.w().panelText(MainView::Panel::Message), QStringLiteral("録音開始まで 0:00:30"));
  EXPECT_FALSE(run.document().isUnsaved()) << "nothing is recorded yet";
  EXPECT_TRUE(run.dialogs.shown().isEmpty());

  run.wallClock.advanceSeconds(30);
  start.tick();
  ASSERT_EQ(run.w().context().transport.mode(), mode::kRecording);
  RunCard(run, 2500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !run.w().isVisible(); }, 5000)) << "the run closes the window";
  EXPECT_EQ(ReadHeader(file).dataSize, 2u * 8000 * 2) << "the timer's length applies";
}

TEST(CommandLineRun, AClosingRunWhoseStartFindsNoSoundCardSaysSoAndFails) {
  QTemporaryDir dir;
  const QString file = dir.filePath("nocard.wav");
  TestWindow run({"/REC", "/START", "12:00:30", "/F", "8000", "/B", "16", "/CH", "1", file, "/CLOSE"});
  run.virtualAudio().captureFault = StreamError::NoDevice;
  StderrCapture err;
  run.w().startUp();
  run.w().show();
  // The wall clock moves 10 s at each look once the recording waits, until the start.
  ScheduledStart& start = run.w().scheduledStart();
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, &clock, [&] {
    start.tick();
    if (start.waiting()) run.wallClock.advanceSeconds(10);
  });
  clock.start(10);
  const RunEnd end = RunToTheEnd(run, err);
  EXPECT_EQ(end.status, kRunStoppedEarlyStatus);
  EXPECT_FALSE(run.w().isVisible());
  EXPECT_TRUE(end.printed.contains(QStringLiteral("vosket: "))) << end.printed.toStdString();
  EXPECT_FALSE(end.printed.contains(QStringLiteral("録音開始時刻"))) << "the time was not missed";
}

TEST(CommandLineRun, AClosingRunWhoseStartHasPassedSaysSoAndFails) {
  QTemporaryDir dir;
  const QString file = dir.filePath("missed.wav");
  TestWindow run({"/REC", "/START", "2026-12-31", "23:00", "/F", "8000", "/B", "16", "/CH", "1", file, "/CLOSE"});
  StderrCapture err;
  run.w().startUp();
  run.w().show();
  const RunEnd end = RunToTheEnd(run, err);
  EXPECT_EQ(end.status, kRunStoppedEarlyStatus);
  EXPECT_FALSE(run.w().isVisible());
  EXPECT_TRUE(end.printed.contains(QStringLiteral("録音開始時刻 (2026-12-31 23:00:00) を過ぎていたため"))) << end.printed.toStdString();
  EXPECT_EQ(ReadHeader(file).dataSize, 0u) << "nothing was recorded";
}
