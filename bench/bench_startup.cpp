// SPDX-License-Identifier: GPL-3.0-or-later
// startup: a fresh process that builds the main window, runs its start-up (settings read) and shows
// it (with what the program starts after its first frame, the search for lost takes and the media
// controls, waiting for that frame as in the program), against a fresh process that shows an empty
// QMainWindow.
// startup_label: a fresh process that prepares the application as the program does and shows a
// QMainWindow holding one Japanese label, against the same empty window: what any window that
// draws text pays before it shows (the font configuration, the database, the face), which the
// empty window never loads.
// startup_over_label: the main window's time against the label's of the same rounds: what the
// window costs above what any window with text pays.
// startup_with_file: the same window given a 1 GiB file with /PLAY on its command line, against
// the same window given none.
// Each is timed from spawn to the window being mapped (the child's "mapped" line on its standard
// output, written when the expose arrives), which is what a user waits for, Qt's own start
// included; the child is then ended. With the file, the file must not be open by then: the child
// says so on its standard error if it is.
// The children run on an X server of their own (Xvfb), where a window is mapped and exposed by the
// server, as on a desktop; where Xvfb cannot be started they fall back to Qt's offscreen platform,
// and say so.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Bench.h"
#include "ui/AfterFirstFrame.h"
#include "PrivateDisplay.h"
#include "ui/Application.h"
#include "app/CommandLine.h"
#include "context/ProgramState.h"
#include "ui/PlatformServices.h"
#include "context/Services.h"
#include "ui/MainWindow.h"
#include "engine/TakeFile.h"

namespace {
// Writes "mapped" on standard output when the window's expose arrives; with a file, first checks
// that the process does not hold it open, and if it does says so on standard error before (the
// parent ends the child once it has read the line).
class MappedReporter : public QObject {
 public:
  explicit MappedReporter(QString file) : file_(std::move(file)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWindow*>(watched);
    if (event->type() == QEvent::Expose && window && window->isExposed() && !reported_) {
      reported_ = true;
      if (!file_.isEmpty() && isOpen()) std::fprintf(stderr, "startup_with_file: the file is open before the window shows\n");
      std::fputs("mapped\n", stdout);
      std::fflush(stdout);
      loop_.quit();
    }
    return false;
  }
  // Runs the event loop until the first expose, for at most 10 s: on an X server it comes from the
  // server, after the map, and need not have arrived by the time the window is shown.
  void waitForIt() {
    if (reported_) return;
    QTimer::singleShot(10000, &loop_, &QEventLoop::quit);
    loop_.exec();
  }

 private:
  bool isOpen() const {
    const QString target = QFileInfo(file_).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
      if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target) return true;
    }
    return false;
  }
  QString file_;
  bool reported_ = false;
  QEventLoop loop_;
};

void ReportMapped(QWidget& w, MappedReporter& reporter) {
  w.winId();  // the window handle exists before the show, so that the first expose is seen
  w.windowHandle()->installEventFilter(&reporter);
}
}  // namespace

// "--startup-child empty|label|window", or "--startup-child window-file FILE" for the window given
// FILE with /PLAY on its command line.
int RunStartupChild(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool withFile = std::strcmp(argv[2], "window-file") == 0 && argc > 3;
  MappedReporter reporter(withFile ? QString::fromLocal8Bit(argv[3]) : QString());
  const bool label = std::strcmp(argv[2], "label") == 0;
  if (label || std::strcmp(argv[2], "empty") == 0) {
    if (label) PrepareApplication();
    QMainWindow w;
    if (label) w.setCentralWidget(new QLabel(QStringLiteral("録音時間")));
    ReportMapped(w, reporter);
    w.show();
    reporter.waitForIt();
    return 0;
  }
  PrepareApplication();
  PlatformServices platform;
  Services& services = platform.services();
  ProgramState state;
  const char* const words[] = {"", "/PLAY", withFile ? argv[3] : ""};
  MainWindow w(services, state, withFile ? CommandLineWords(3, words) : QStringList());
  w.startUp();
  ReportMapped(w, reporter);  // after the start-up, which in the program also precedes the window handle
  const AfterFirstFrame afterFirstFrame(w);
  w.show();
  reporter.waitForIt();
  return 0;
}

namespace {
// Spawn to the child's "mapped" line. The child is then ended: only that time counts, and what the
// window shows next (the lost takes offered, a play's error box on a machine without a sound
// card) would wait for a user.
double mappedSeconds(const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer t;
  t.start();
  p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--startup-child")} + args);
  while (!p.canReadLine() && p.state() != QProcess::NotRunning) p.waitForReadyRead(60000);
  const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
  if (!p.readLine().startsWith("mapped")) std::fprintf(stderr, "startup: a child ended before its window showed\n");
  p.kill();
  p.waitForFinished(10000);
  return seconds;
}
// Each start takes some tens of milliseconds, which the machine's other work shifts by as much
// again: the medians of this many interleaved rounds are steady from run to run.
constexpr int kRounds = 25;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The environment of a start: settings and a runtime folder of its own, a stored frequency, a
// display, and ten takes of one second that a dead recorder left in the temporary folder, for the
// lost-take search to find.
struct StartEnvironment {
  QTemporaryDir config, takes;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  PrivateDisplay display{env};
  StartEnvironment();
};

StartEnvironment::StartEnvironment() {
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), config.path());
  IniSettingsStore(config.path() + QStringLiteral("/vosket")).SaveSetting("Vosket", "Vosket", "Frequency", "22050");
  env.insert(QStringLiteral("TMP"), takes.path());
  const QByteArray second(176400, '\x11');
  for (int i = 0; i < 10; ++i) {
    DeviceError error = DeviceError::None;
    auto take = TakeFile::Create(takes.path(), QByteArray::fromHex("0100020044ac000010b1020004001000"), error);
    if (take) take->append(second.constData(), static_cast<size_t>(second.size()));
  }
}

// A 1 GiB file of 44.1 kHz 16-bit stereo sound in a folder of its own in the work folder (other
// runs may share that), removed with the holder.
struct LargeWav {
  QTemporaryDir dir;
  QString path;
  explicit LargeWav(const QString& workDir)
      : dir(QDir(workDir).filePath(QStringLiteral("vosket-bench-startup-XXXXXX"))),
        path(dir.filePath(QStringLiteral("large.wav"))) {
    constexpr quint32 kData = (1u << 30) - 44;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    auto le = [](quint32 v, int n) {
      QByteArray b(n, 0);
      for (int i = 0; i < n; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
      return b;
    };
    f.write("RIFF" + le(36 + kData, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(44100, 4) +
            le(44100 * 4, 4) + le(4, 2) + le(16, 2) + "data" + le(kData, 4));
    QByteArray block(4 << 20, 0);
    for (qsizetype i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 31) >> 3);
    for (qint64 left = kData; left > 0; left -= block.size()) f.write(block.constData(), std::min<qint64>(left, block.size()));
  }
};

}  // namespace

BENCH_MEASURE(startup) {
  StartEnvironment start;
  const QProcessEnvironment& env = start.env;
  const QStringList emptyWindow{QStringLiteral("empty")}, labelWindow{QStringLiteral("label")},
      mainWindow{QStringLiteral("window")};
  mappedSeconds(mainWindow, env);  // warm the disk cache for all three
  std::vector<double> empty, label, window;
  for (int i = 0; i < kRounds; ++i) {  // interleaved, so machine noise falls on all alike
    empty.push_back(mappedSeconds(emptyWindow, env));
    label.push_back(mappedSeconds(labelWindow, env));
    window.push_back(mappedSeconds(mainWindow, env));
  }
  PrintRatio("startup", median(window), median(empty));
  PrintRatio("startup_label", median(label), median(empty));
  PrintRatio("startup_over_label", median(window), median(label));
}

BENCH_MEASURE(startup_with_file) {
  StartEnvironment start;
  LargeWav file(options.workDir);
  const QStringList withFile{QStringLiteral("window-file"), file.path}, without{QStringLiteral("window")};
  mappedSeconds(withFile, start.env);  // warm the disk cache for both
  std::vector<double> plain, played;
  for (int i = 0; i < kRounds; ++i) {
    plain.push_back(mappedSeconds(without, start.env));
    played.push_back(mappedSeconds(withFile, start.env));
  }
  PrintRatio("startup_with_file", median(played), median(plain));
}
