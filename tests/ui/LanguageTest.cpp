// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a person reads is in the language chosen: under English no Japanese is left in the
// main window, its menus and context menu, its status bar, any of the program's dialogs, its message
// boxes or Qt's file dialog; under Japanese no English word is, apart from the few the program
// writes in Latin letters by design. In either language a menu's access keys are all different.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/QtDialogs.h"
#include "support/ProgramDialogList.h"
#include "support/RecordWindow.h"

namespace {

// Hiragana, katakana (full and half width), CJK ideographs, and the Japanese punctuation and
// full-width forms (「」、。（）１) that an English text has no use for.
bool HasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar ch) {
    const char16_t u = ch.unicode();
    return (u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x4dbf) || (u >= 0x4e00 && u <= 0x9fff) ||
           (u >= 0xff00 && u <= 0xffef);
  });
}

// The words of three or more Latin letters a Japanese text holds by design.
const QSet<QString>& LatinByDesign() {
  static const QSet<QString> words = {
      // The program's and its window's names.
      "Vosket", "VOSKET",
      // File formats and the names of their parts, as the file and the sound system spell them:
      // the audio format dialog's choices, the status line's "f=44100Hz  16bit Sampling  Stereo",
      // the properties' "WavFile" and its "MS-DOS" short name.
      "WAV", "wav", "WavFile", "PCM", "dBFS", "bit", "ADPCM", "IMA", "GSM", "Sampling", "Stereo", "DOS",
      // The library whose version Options > WINMM.DLLのバージョン shows, by its old name.
      "WINMM", "DLL",
      // The captions the windows have always had in English: the free-space caption, the mark
      // dialog's Cancel, the About box's CANCEL and the record timer's frames.
      "DiskFree", "Cancel", "CANCEL", "Timer", "Mode",
      // The About box's version lines ("Ver 1.56", "Revision=0063") and its licence, whose
      // Japanese name keeps "GNU".
      "Ver", "Revision", "GNU",
      // Keys, named as on the keyboard.
      "Home", "End", "PageUp", "PageDown", "Ctrl", "Space", "Esc",
      // The sound devices, named by the sound system: the device dialog's sample one and the test
      // sound card's input.
      "HDA", "Intel", "PCH", "Virtual", "Microphone",
  };
  return words;
}

QStringList EnglishWords(const QString& text) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
  QStringList found;
  for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
    if (!LatinByDesign().contains(m.captured())) found << m.captured();
  }
  return found;
}

// What a person reads of a widget, of its actions and of a reader's view of it, each after where
// it was found.
struct Texts {
  QStringList found;
  void add(const QString& where, const QString& text) {
    if (!text.trimmed().isEmpty()) found << where + QStringLiteral(": ") + text;
  }
  void addAccessible(const QString& where, QAccessibleInterface* a, int depth = 0) {
    if (!a || depth > 4) return;
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
      add(where + QStringLiteral(" (read)"), a->text(t));
    for (int i = 0; i < a->childCount(); ++i) {
      QAccessibleInterface* child = a->child(i);
      if (child && !child->object()) addAccessible(where, child, depth + 1);  // items, not widgets
    }
  }
  void addAction(const QString& where, QAction* action) {
    if (action->isSeparator()) return;
    add(where, action->text());
    add(where, action->toolTip());
    add(where, action->statusTip());
    if (QMenu* menu = action->menu()) add(where, menu->title());
  }
  void addWidget(QWidget* w) {
    const QString where = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    add(where, w->windowTitle());
    add(where, w->toolTip());
    add(where, w->statusTip());
    add(where, w->whatsThis());
    add(where, w->accessibleName());
    add(where, w->accessibleDescription());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) add(where, b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) add(where, l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) add(where, g->title());
    if (auto* e = qobject_cast<QLineEdit*>(w)) add(where, e->placeholderText());
    if (auto* box = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < box->count(); ++i) add(where, box->itemText(i));
    }
    if (auto* bar = qobject_cast<QStatusBar*>(w)) add(where, bar->currentMessage());
    for (QAction* action : w->actions()) addAction(where, action);
    addAccessible(where, QAccessible::queryAccessibleInterface(w));
  }
  void addTree(QWidget& root) {
    addWidget(&root);
    for (QWidget* w : root.findChildren<QWidget*>()) addWidget(w);
  }
};

// The texts among found that are not in the language: Japanese left under English, English words
// outside the allowlist under Japanese. Where the test's own folder shows, it is no text of the
// program's.
QStringList Foreign(const QStringList& found, bool english, const QString& testFolder) {
  QStringList foreign;
  for (QString text : found) {
    text.replace(testFolder, QStringLiteral("…"));
    if (english ? HasJapanese(text) : !EnglishWords(text.section(QStringLiteral(": "), 1)).isEmpty())
      foreign << text;
  }
  foreign.removeDuplicates();
  return foreign;
}

// Every window of the program with a file being recorded: the main window, each dialog, a message
// box of each set of buttons and the file dialog (which lists files, so only under English, whose
// names are Latin letters as well).
QStringList EveryWindowsTexts(bool english, QString& testFolder) {
  RecordWindow t;
  testFolder = t.path(QString());
  Texts texts;
  t.newRecording(t.path(QStringLiteral("1.wav")));
  t.statusTick();
  t.w().show();
  texts.addTree(t.w());

  for (const DialogOpening& c : EveryProgramDialog(t.w().context().programDialogs)) {
    bool shown = false;
    t.dialogs.handleModal([&](QDialog& d) {
      shown = true;
      texts.addTree(d);
      return int(QDialog::Rejected);
    });
    c.open();
    EXPECT_TRUE(shown) << c.dialog;
  }

  QtDialogs qt;
  qt.setParentWindow(&t.w());
  auto whileShown = [&](const std::function<void()> show) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      seen = true;
      texts.addTree(*modal);
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    });
    show();
    EXPECT_TRUE(seen);
  };
  const QString unsaved = QCoreApplication::translate("Shutdown", "WAVデータが保存されていません。保存して終了しますか。");
  for (MsgButtons buttons : {MsgButtons::Ok, MsgButtons::OkCancel, MsgButtons::YesNo, MsgButtons::SaveDiscardCancel}) {
    whileShown([&] { qt.message({QStringLiteral("VOSKET"), unsaved, MsgIcon::Question, buttons, MsgResult::Ok}); });
  }
  if (english) {
    FileDialogSpec spec;
    spec.title = QCoreApplication::translate("OpenFile", "WAVﾌｧｲﾙを開く");
    spec.filter = QCoreApplication::translate("StartUp", "ｳｴｰﾌﾞﾌｧｲﾙ(*.WAV)|*.WAV");
    spec.initialDir = testFolder;
    whileShown([&] { qt.openFile(spec); });
  }
  return texts.found;
}

}  // namespace

TEST(Language, UnderEnglishNoJapaneseTextIsLeft) {
  UseLanguages({QStringLiteral("en-US")});
  QString testFolder;
  const QStringList found = EveryWindowsTexts(true, testFolder);
  UseLanguages({QStringLiteral("ja")});
  EXPECT_TRUE(found.contains(QStringLiteral("QMenu mnuFile: &Load..."))) << found.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Foreign(found, true, testFolder).join(QLatin1Char('\n')).toStdString(), "");
}

TEST(Language, UnderJapaneseOnlyTheLatinWordsByDesignAreLeft) {
  QString testFolder;
  const QStringList found = EveryWindowsTexts(false, testFolder);
  EXPECT_TRUE(found.contains(QStringLiteral("QMenu mnuFile: 読み込み(&L)..."))) << found.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Foreign(found, false, testFolder).join(QLatin1Char('\n')).toStdString(), "");
}

// Within a menu, and along the menu bar, each access key opens one item, in either language.
TEST(Language, EachMenusAccessKeysAreTheirOwn) {
  for (const QString& language : {QStringLiteral("en-US"), QStringLiteral("ja")}) {
    UseLanguages({language});
    RecordWindow t;
    QStringList shared;
    QList<QWidget*> menus;
    for (QMenu* menu : t.w().findChildren<QMenu*>()) menus << menu;
    menus << t.w().menuBar();
    for (QWidget* menu : menus) {
      QMap<QChar, QString> keys;
      for (QAction* a : menu->actions()) {
        static const QRegularExpression accessKey(QStringLiteral("&([^&])"));
        const QRegularExpressionMatch m = accessKey.match(a->text());
        if (a->isSeparator() || !m.hasMatch()) continue;
        const QChar key = m.captured(1).at(0).toLower();
        if (keys.contains(key)) shared << language + QStringLiteral(": ") + keys[key] + QStringLiteral(" / ") + a->text();
        keys[key] = a->text();
      }
    }
    EXPECT_EQ(shared.join(QLatin1Char('\n')).toStdString(), "");
  }
  UseLanguages({QStringLiteral("ja")});
}
