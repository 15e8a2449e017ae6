// What a screen reader finds: every widget of the main window, of each of the program's dialogs
// and of its message boxes has an accessible name, as the accessibility bridge reads it.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ProgramDialogs.h"
#include "files/WavProperties.h"
#include "platform/QtDialogs.h"
#include "support/RecordWindow.h"

namespace {

// Qt's own parts of a scroll area (its viewport and scroll bar holders): a list or a table is
// read by its items, and these are no controls of the program.
bool InScrollAreaInternals(QWidget* w, QWidget& root) {
  for (QWidget* p = w; p && p != &root; p = p->parentWidget()) {
    if (p->objectName().startsWith(QLatin1String("qt_scrollarea_"))) return true;
  }
  return false;
}

// The widgets under root (root too) whose accessible name is empty, by class and object name.
QStringList Unnamed(QWidget& root) {
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  QStringList unnamed;
  for (QWidget* w : widgets) {
    if (InScrollAreaInternals(w, root)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
  }
  return unnamed;
}

}  // namespace

TEST(Accessibility, EveryWidgetOfTheMainWindowIsNamed) {
  RecordWindow t;
  t.w().show();
  EXPECT_EQ(Unnamed(t.w()).join(QLatin1Char('\n')).toStdString(), "");
}

// Each of the program's dialogs as the program shows it: its widgets named, and the focus on the
// choice in effect (or the first field) when it opens.
TEST(Accessibility, EveryDialogIsNamedAndOpensOnTheChoiceInEffect) {
  RecordWindow t;
  ProgramDialogs& pd = t.w().context().programDialogs;
  AudioDevice device{QStringLiteral("hw0"), QStringLiteral("内蔵マイク"), QStringLiteral("pulse"), 2, 44100, true, false};
  struct Case {
    const char* dialog;
    std::function<void()> open;
    QString focus;  // object name of the focus widget when the dialog opens
  };
  const Case cases[] = {
      {"marks", [&] { pd.askMarks({QStringLiteral("1.5"), QString()}); }, "Text1_1"},
      {"about", [&] { pd.showAbout({"Vosketについて", "", "Vosket", "Ver 1", "Revision=1", "Maker", "", "VOSKET"}); }, "Command1_1"},
      {"format", [&] { pd.askAudioFormat({{22050, 8, 1, 1}, QStringLiteral("/")}); }, "Option1_1"},
      {"timer", [&] { pd.askRecordTimer(0); }, "Check1"},
      {"timer set", [&] { pd.askRecordTimer(5000); }, "Text1"},
      {"interval", [&] { pd.askDisplayInterval(500); }, "Text1"},
      {"devices", [&] { pd.askDevices({{device}, {device}, {}, {}}); }, "lstInput"},
      {"properties", [&] { pd.showWavProperties({"/a.wav", "2026/01/01", "44", "A.WAV", "0", "PCM"}); }, "cmdOK"},
      {"lost takes", [&] { pd.askLostTakes({{"2026/01/01 10:00", "1秒", "PCM"}}); }, "Action_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    bool shown = false;
    t.dialogs.handleModal([&](QDialog& d) {
      shown = true;
      EXPECT_EQ(Unnamed(d).join(QLatin1Char('\n')).toStdString(), "");
      QWidget* focus = d.focusWidget();
      EXPECT_EQ((focus ? focus->objectName() : QString()).toStdString(), c.focus.toStdString());
      return int(QDialog::Rejected);
    });
    c.open();
    EXPECT_TRUE(shown);
  }
}

// Qt's message box as the program shows it: named throughout, and Enter presses the default
// button, "no" for a question that would discard a recording.
TEST(Accessibility, MessageBoxesAreNamedAndEnterPressesTheirDefault) {
  TestWindow t;
  t.w().show();
  QtDialogs boxes;
  boxes.setParentWindow(&t.w());
  QString unnamed = QStringLiteral("not shown");
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    unnamed = Unnamed(*box).join(QLatin1Char('\n'));
    QTest::keyClick(box, Qt::Key_Return);
  });
  const MsgResult answer = boxes.message({QStringLiteral("VOSKET"), QStringLiteral("WAVデータが保存されていません。破棄して終了しますか。"),
                                          MsgIcon::Question, MsgButtons::YesNo, MsgResult::No});
  EXPECT_EQ(unnamed.toStdString(), "");
  EXPECT_EQ(answer, MsgResult::No);
}
