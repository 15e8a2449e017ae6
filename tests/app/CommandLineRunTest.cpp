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
#include <unistd.h>

#include <unistd.h>

#include <QApplication>
#include <QTemporaryFile>
#include <QTimer>
#include <optional>

#include "app/CommandLine.h"
#include "engine/DeviceError.h"
#include "engine/DeviceMode.h"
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
    EXPECT_TRUE(run.w().context().transport.fileName().isEmpty());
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
  TestWindow t({"/PLAY", "/nowhere/a.wav", "/CLOSE"});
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

TEST(CommandLineRun, RecordWithoutAFileNameCannotCreateOne) {
  // The extension in mixed case is no file word, so the create step gets an empty name.
  TestWindow t({"/REC", "x.Wav", "/CLOSE"});
  t.dialogs.answer(MsgResult::Ok);
  t.dialogs.answer(MsgResult::Ok);
  StartUp(t);
  const QStringList texts = t.dialogs.texts();
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.last(),
            QStringLiteral("コマンドラインで｢/rec｣が指定されていますが、WAVファイルが作成できませんでした。\nFile= "));
  EXPECT_EQ(t.state.commandLineRun, CommandLineRun::None);
  EXPECT_FALSE(t.state.closeWhenDone);
  EXPECT_FALSE(t.w().state.unsaved);
  EXPECT_NE(t.w().context().transport.mode(), mode::kRecording);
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
  EXPECT_TRUE(run.w().state.unsaved);
  EXPECT_FALSE(FindSlider(run.w())->isEnabled());
  EXPECT_TRUE(FindAction(run.w(), "mnuOptionSettingRecoadTimer")->isChecked());
  EXPECT_EQ(FindLabel(run.w(), "Label1_0")->text(), QStringLiteral("録音タイマー"));

  RunCard(run, 2500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !run.w().isVisible(); }, 5000)) << "the run closes the window";
  EXPECT_FALSE(run.w().state.unsaved);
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

// A closing run as the program runs it, in the application's event loop with the sound card
// running: the loop's exit status, what went to standard error, and the saved file.
TEST(CommandLineRun, AClosingRecordRunThatLostSoundSavesWhatItTookAndFails) {
  const struct {
    const char* what;
    std::optional<rlim_t> fileSizeLimit;
    int status;
    Card card = Card::Runs;
    QString printedError = {};
  } cases[] = {
      {"the timer ends it", std::nullopt, 0},
      {"a full disk ends it within 1 s", 44 + 16000, kRunStoppedEarlyStatus, Card::Runs, DeviceErrorText(mci::kDiskFull)},
      {"the card drops 0.1 s", std::nullopt, kRunStoppedEarlyStatus, Card::DropsSound, QStringLiteral("音切れ 1回 (0.10秒)")},
      {"the card stops delivering", std::nullopt, kRunStoppedEarlyStatus, Card::StopsDelivering,
       DeviceErrorText(mci::kHardware)},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    ScopedTmpFolder tmp(dir.path());
    const QString file = dir.filePath("new.wav");
    TestWindow run({"/REC", "/T", "2", "/F", "8000", "/B", "16", "/CH", "1", file, "/CLOSE"});
    StartUp(run);
    ASSERT_EQ(run.w().context().transport.mode(), mode::kRecording) << c.what;
    QTimer card;
    qint64 cardMs = 0;
    QObject::connect(&card, &QTimer::timeout, &card, [&] {
      if (c.card == Card::StopsDelivering && cardMs >= 500) return;
      if (c.card == Card::DropsSound && cardMs == 500) run.virtualAudio().dropCaptureFrames(800);
      run.virtualAudio().advance(20);
      cardMs += 20;
    });
    card.start(5);
    QTimer deadline;  // for a run that never ends
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &deadline, [] { QCoreApplication::exit(99); });
    deadline.start(60000);
    StderrCapture err;
    std::optional<ScopedFileSizeLimit> disk;
    if (c.fileSizeLimit) disk.emplace(*c.fileSizeLimit);
    const int status = QApplication::exec();
    disk.reset();
    const QString printed = err.text();

    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_FALSE(run.w().isVisible()) << c.what;
    EXPECT_TRUE(run.dialogs.shown().isEmpty()) << c.what << ": nobody need be at the window";
    const Header h = ReadHeader(file);
    if (c.status == 0) {
      EXPECT_FALSE(printed.contains(QStringLiteral("vosket: "))) << printed.toStdString();
    } else {
      EXPECT_TRUE(printed.contains(QStringLiteral("vosket: ") + file + QStringLiteral(": ") + c.printedError))
          << printed.toStdString();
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
  EXPECT_TRUE(run.w().state.unsaved);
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
  EXPECT_EQ(FindLabel(run.w(), "Label1_0")->text(), QStringLiteral("長さ=0.5"));
  EXPECT_EQ(FindSlider(run.w())->maximum(), 1);

  RunCard(run, 200);
  EXPECT_TRUE(run.w().isVisible()) << "still playing";
  RunCard(run, 600);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !run.w().isVisible(); }, 5000));
}

TEST(CommandLineRun, AFailedSaveKeepsTheWindowAndTheRecording) {
  QTemporaryDir dir;
  QDir().mkpath(dir.filePath("target"));
  const QString file = dir.filePath("target/new.wav");
  TestWindow run({"/REC", "/T", "1", "/F", "8000", "/CH", "1", file, "/CLOSE"});
  StartUp(run);
  ASSERT_EQ(run.w().context().transport.mode(), mode::kRecording);
  // The folder goes away while recording: the save has nowhere to write.
  QDir(dir.filePath("target")).removeRecursively();
  run.dialogs.answer(MsgResult::Ok);
  RunCard(run, 1500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !run.dialogs.shown().isEmpty(); }, 5000));
  ASSERT_EQ(run.dialogs.shown().size(), 1);
  EXPECT_EQ(run.dialogs.shown()[0].box.text, QStringLiteral("保存が正常に行われませんでした。\n") + file);
  EXPECT_EQ(run.dialogs.shown()[0].box.icon, MsgIcon::Error);
  EXPECT_TRUE(run.w().isVisible());
  EXPECT_TRUE(run.w().state.unsaved);
}

// A run the device refuses would neither play nor record and never end: it says why and starts idle.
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
      {"play of no WAV file", {"/PLAY", notWav, "/CLOSE"}, false, play + notWav},
      {"play without a sound card", {"/PLAY", wav, "/CLOSE"}, true, play + wav},
      {"record into no WAV file", {"/REC", notWav, "/CLOSE"}, false, rec + notWav},
      {"record without a sound card", {"/REC", wav, "/CLOSE"}, true, rec + wav},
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
    EXPECT_FALSE(run.w().state.unsaved) << c.what;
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
      {"vosket", "/REC", "/T", "2", asked.constData(), "/CLOSE"},
      {"vosket", "/PLAY", asked.constData(), "/CLOSE"},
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
    EXPECT_TRUE(run.state.CurrentFile.isEmpty()) << argv[1];
    EXPECT_EQ(run.w().context().transport.mode(), mode::kNotReady) << "nothing is open";
    EXPECT_TRUE(run.w().isVisible()) << argv[1];
    EXPECT_TRUE(contents() == before) << "the other file is untouched: " << argv[1];
    EXPECT_NE(::access(asked.constData(), F_OK), 0) << "nothing is created under the asked name";
  }
}

}  // namespace
