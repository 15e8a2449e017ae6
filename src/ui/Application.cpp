// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QProxyStyle>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ProgramTranslation.h"
#include "context/ProgramState.h"
#include "platform/AppInfo.h"
#include "ui/PlatformServices.h"
#include "context/Services.h"
#include "ui/AfterFirstFrame.h"
#include "ui/LazyIcon.h"
#include "ui/MainWindow.h"

namespace {

void UseInterfaceFont() {
  // The window's texts are Japanese unless translated, and file names may be. In a default font without their glyphs, Qt looks for
  // each script's fallback through fontconfig as the window is built; a CJK family, which also
  // has the Latin letters, draws them all at once. The first installed one of these is taken.
  static const char* const kCjkFamilies[] = {"Noto Sans CJK JP", "Noto Sans JP",      "Source Han Sans JP",
                                             "IPAPGothic",       "IPAexGothic",        "VL PGothic",
                                             "TakaoPGothic"};
  // Looked up among the installed families: hasFamily first has fontconfig resolve the name as an
  // alias, which runs its whole rule set (half a millisecond) for a name that is no alias.
  const QStringList installed = QFontDatabase::families();
  for (const char* family : kCjkFamilies) {
    if (!installed.contains(QLatin1String(family), Qt::CaseInsensitive)) continue;
    QFont font = QApplication::font();
    font.setFamily(QLatin1String(family));
    QApplication::setFont(font);
    return;
  }
}

class LazyStandardIconStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
      return QProxyStyle::standardIcon(icon, option, widget);
    // Without the option and widget, which may be gone by the time it is drawn.
    return LazyIcon([this, icon] { return QProxyStyle::standardIcon(icon, nullptr, nullptr); });
  }
};
}  // namespace

void PrepareApplication() {
  // No display name: Qt would append it to every window title, and the titles are the program's.
  QApplication::setApplicationName(QStringLiteral("vosket"));
  InstallProgramTranslation(BuildAppInfo());
  UseInterfaceFont();
  QApplication::setStyle(new LazyStandardIconStyle);
}

int RunVosket(int argc, char** argv) {
  // --help and --version print and end before any window (or display connection) is made.
  QStringList given;
  for (int i = 1; i < argc; ++i) given << QString::fromLocal8Bit(argv[i]);
  if (const InfoRequest info = FindInfoRequest(given); info != InfoRequest::None) {
    // Without a display, but with the translation of the usage text.
    QCoreApplication core(argc, argv);
    InstallProgramTranslation(BuildAppInfo());
    std::fputs(InfoText(info).toLocal8Bit().constData(), stdout);
    return 0;
  }

  QApplication app(argc, argv);
  PrepareApplication();

  PlatformServices platform;
  Services& services = platform.services();
  ProgramState state;

  // From argv itself (which QApplication has cleared of its own options): QApplication::arguments()
  // decodes a name that is no UTF-8 into the text of another name.
  const QStringList words = CommandLineWords(argc, argv);
  MainWindow window(services, state, words);
  window.startUp();
  // The lost takes' search and the media controls wait for the first frame.
  const AfterFirstFrame afterFirstFrame(window);
  window.show();
  return QApplication::exec();
}
