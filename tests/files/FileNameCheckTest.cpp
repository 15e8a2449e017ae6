// SPDX-License-Identifier: GPL-3.0-or-later
// File names from the file dialogs and from drops reach the file system as the user gave them, or
// are refused with a message. The name caf\xe9.wav is no UTF-8: Qt decodes it to the text of
// caf\xef\xbf\xbd.wav, another file, which must never be read or written in its place.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ui/DropTargets.h"
#include "files/Duplicate.h"
#include "files/OpenFile.h"
#include "engine/DeviceMode.h"
#include "transport/Transport.h"
#include "platform/LocalFileNames.h"
#include "platform/QtDialogs.h"
#include "recording/NewRecording.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"

namespace {

const QString kLookalike = QStringLiteral("caf\uFFFD.wav");
const QByteArray kUndecodable = "caf\xe9.wav";

QString Refusal(const QString& printable) {
  return QStringLiteral("ファイル名に文字として読めないバイトが含まれているため、このファイルは扱えません。\nFile= ") +
         printable;
}

bool ExistsAsBytes(const QByteArray& path) { return ::access(path.constData(), F_OK) == 0; }

// A file made under a name given as bytes, removed again at the end: QTemporaryDir lists names
// through Qt and cannot remove one that is no UTF-8.
struct FileAsBytes {
  explicit FileAsBytes(QByteArray p) : path(std::move(p)) {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
  }
  ~FileAsBytes() { ::unlink(path.constData()); }
  QByteArray path;
};

TEST(LocalFileNames, TextKeepsTheBytesOfEveryName) {
  const struct {
    QByteArray bytes;
    bool exact;
    QString printable;
  } cases[] = {
      {"/music/a b.wav", true, QStringLiteral("/music/a b.wav")},
      {"/music/caf\xc3\xa9.wav", true, QStringLiteral("/music/café.wav")},
      {"/music/caf\xef\xbf\xbd.wav", true, QStringLiteral("/music/caf\uFFFD.wav")},
      {"/music/caf\xe9.wav", false, QStringLiteral("/music/caf\\xE9.wav")},
      {"\xe6\x97\xa5\xff\xe6\x9c\xac.wav", false, QStringLiteral("日\\xFF本.wav")},
      {"overlong\xc0\xaf.wav", false, QStringLiteral("overlong\\xC0\\xAF.wav")},
      {"surrogate\xed\xa0\x80.wav", false, QStringLiteral("surrogate\\xED\\xA0\\x80.wav")},
      {"cut short\xe6\x97", false, QStringLiteral("cut short\\xE6\\x97")},
  };
  for (const auto& c : cases) {
    const QString name = FileNameFromBytes(c.bytes);
    EXPECT_EQ(IsExactFileName(name), c.exact) << c.bytes.toHex().constData();
    EXPECT_EQ(PrintableFileName(name), c.printable) << c.bytes.toHex().constData();
    if (c.exact) {
      EXPECT_EQ(QFile::encodeName(name), c.bytes);
    }
  }
  EXPECT_NE(FileNameFromBytes(kUndecodable), FileNameFromBytes("caf\xef\xbf\xbd.wav"));
}

// Plays the user at Qt's own modal windows: each step runs on the next modal window that shows.
// A window no step is left for is closed, and the test fails.
class ModalSteps {
 public:
  using Step = std::function<void(QWidget*)>;
  explicit ModalSteps(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
    timer_.start(10);
  }
  bool done() const { return steps_.empty(); }

  // Steps for Qt's file dialog and its message boxes.
  static Step Type(const QString& name) {
    return [name](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr) << "expected the file dialog";
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      edit->setText(name);
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    };
  }
  static Step ReadBox(QString& text) {
    return [&text](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr) << "expected a message box";
      text = box->text();
      QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
    };
  }

 private:
  void poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == last_) return;
    last_ = w;
    if (steps_.empty()) {
      ADD_FAILURE() << "unexpected window: " << w->windowTitle().toStdString();
      QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
      return;
    }
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    step(w);
    if (::testing::Test::HasFatalFailure()) QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
  }

  std::deque<Step> steps_;
  QTimer timer_;
  QWidget* last_ = nullptr;
};

FileDialogSpec NewRecordingSpec(const QString& folder) {
  FileDialogSpec spec;
  spec.title = QStringLiteral("名前を付けて新規作成");
  spec.filter = QStringLiteral("ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV");
  spec.defaultExt = QStringLiteral(".WAV");
  spec.initialDir = folder;
  return spec;
}

// Qt's dialog reads a typed double quote as the start of quoted names: ".../quote\".wav" came
// back as ".wav" in the dialog's folder. The name is refused in the dialog, which stays open.
TEST(FileDialog, ATypedDoubleQuoteIsRefusedAndTheDialogStaysOpen) {
  TestServices t;
  QDir().mkpath(t.path("Documents"));
  QDir().mkpath(t.path("music"));
  const struct {
    const char* what;
    bool save;  // the duplicate's dialog, which asks before replacing a file
    QString typed, corrected, chosen;
  } cases[] = {
      {"open dialog, a path", false, t.path("music/quote\".wav"), t.path("music/plain.wav"), t.path("music/plain.wav")},
      {"save dialog, a name", true, QStringLiteral("copy\".wav"), QStringLiteral("copy"), t.path("Documents/copy.WAV")},
  };
  for (const auto& c : cases) {
    QtDialogs dialogs;
    FileDialogSpec spec = NewRecordingSpec(t.path("Documents"));
    spec.confirmOverwrite = c.save;
    QString refusal;
    ModalSteps user({ModalSteps::Type(c.typed), ModalSteps::ReadBox(refusal), ModalSteps::Type(c.corrected)});
    const FileDialogResult result = c.save ? dialogs.saveFile(spec) : dialogs.openFile(spec);
    EXPECT_TRUE(user.done()) << c.what;
    EXPECT_EQ(refusal.toStdString(), (QStringLiteral("ファイル名に「\"」は使えません。\n") + c.typed).toStdString());
    EXPECT_FALSE(result.cancelled) << c.what;
    EXPECT_EQ(result.fileName.toStdString(), c.chosen.toStdString());
  }
}

// The dialog lists caf\xe9.wav as the text of caf\xef\xbf\xbd.wav; choosing it must not give the
// other file's name.
TEST(FileDialog, AListedNameThatIsNoTextComesBackAsItsBytes) {
  TestServices t;
  const QByteArray folder = QFile::encodeName(t.dir.path());
  const FileAsBytes undecodable(folder + "/" + kUndecodable);
  ASSERT_TRUE(fixture::WriteFile(t.path(kLookalike), "other"));
  QtDialogs dialogs;
  ModalSteps user({ModalSteps::Type(kLookalike)});
  const FileDialogResult chosen = dialogs.openFile(NewRecordingSpec(t.dir.path()));
  EXPECT_TRUE(user.done());
  EXPECT_FALSE(IsExactFileName(chosen.fileName));
  EXPECT_EQ(PrintableFileName(chosen.fileName).toStdString(), (t.dir.path() + QStringLiteral("/caf\\xE9.wav")).toStdString());
}

// A file open in the player, and beside it the file whose name is the decoded text of caf\xe9.wav.
struct OpenWithLookalike : TestWindow {
  OpenWithLookalike() {
    w().startUp();
    WriteFixtureWav(path("open.wav"), {}, FixtureData({}, 800));
    WriteFixtureWav(path(kLookalike), {}, FixtureData({}, 400));
    lookalikeBytes = ReadAll(path(kLookalike));
    dialogs.chooseFile(path("open.wav"));
    onFileOpen(w().context());
    dialogs.clear();
  }
  static QByteArray ReadAll(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  ~OpenWithLookalike() { ::unlink(asked().constData()); }  // in case a command made it after all
  QByteArray asked() const { return QFile::encodeName(dir.path()) + "/" + kUndecodable; }
  // Nothing changed: the open file is still in use and neither name was touched.
  void ExpectNothingChanged(const char* what) {
    EXPECT_EQ(dialogs.texts(), QStringList{Refusal(dir.path() + QStringLiteral("/caf\\xE9.wav"))}) << what;
    EXPECT_EQ(w().context().document.path(), path("open.wav")) << what;
    EXPECT_EQ(w().context().transport.mode(), mode::kStopped) << what;
    EXPECT_EQ(document().path(), path("open.wav")) << what;
    EXPECT_TRUE(ReadAll(path(kLookalike)) == lookalikeBytes) << what;
    EXPECT_FALSE(ExistsAsBytes(asked())) << what;
  }
  QByteArray lookalikeBytes;
};

TEST(FileNames, CommandsRefuseADialogChoiceThatIsNoText) {
  const struct {
    const char* what;
    std::function<void(MainWindow&)> command;
  } cases[] = {
      {"File > Load", [](MainWindow& f) { onFileOpen(f.context()); }},
      {"File > New", [](MainWindow& f) { onFileNew(f.context()); }},
      {"File > Duplicate", [](MainWindow& f) { onFileDuplicate(f.context()); }},
  };
  for (const auto& c : cases) {
    OpenWithLookalike t;
    t.dialogs.chooseFile(FileNameFromBytes(t.asked()));
    t.dialogs.answer(MsgResult::Ok);
    c.command(t.w());
    t.ExpectNothingChanged(c.what);
  }
}

TEST(FileNames, ADropOfANameThatIsNoTextIsRefused) {
  OpenWithLookalike t;
  // A file manager's list: the name's bytes, percent-encoded.
  auto data = std::make_unique<QMimeData>();
  data->setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(t.dir.path()).toEncoded() + "/caf%E9.wav\r\n");
  t.dialogs.answer(MsgResult::Ok);
  DropFiles(t.w().context(), *data);
  t.ExpectNothingChanged("drop");
}

}  // namespace
