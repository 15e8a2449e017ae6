// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds: every widget of the main window, of each of the program's dialogs
// and of its message boxes has a Japanese accessible name, as the accessibility bridge reads it.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/QtDialogs.h"
#include "support/ProgramDialogList.h"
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

// A name in the program's language: it holds kana, kanji or full-width forms. A button that shows
// only its icon says nothing else to a reader, so an identifier (a key such as "Mark1") is no name
// for it; a control that shows a text ("OK", "8000Hz") is read as it shows.
bool Japanese(const QString& name) {
  return std::any_of(name.begin(), name.end(), [](QChar ch) {
    const char16_t u = ch.unicode();
    return (u >= 0x3000 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef);
  });
}

bool IconOnly(QWidget* w) {
  auto* b = qobject_cast<QToolButton*>(w);
  return b && b->toolButtonStyle() == Qt::ToolButtonIconOnly;
}

// The widgets under root (root too) whose accessible name is empty, or not Japanese on a button
// that shows only its icon; by class, object name and name.
QStringList Unnamed(QWidget& root) {
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  QStringList unnamed;
  for (QWidget* w : widgets) {
    if (InScrollAreaInternals(w, root)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
    if (name.isEmpty() || (IconOnly(w) && !Japanese(name)))
      unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
                     QStringLiteral(" \"") + name + QLatin1Char('"');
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
  for (const DialogOpening& c : EveryProgramDialog(t.w().context().programDialogs)) {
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

// The recovery dialog's table as a reader walks it: each take's choice is the text of its cell under
// the column "扱い", described as that take's, and its combo box gives the choice as its value with
// the same description. A choice changed with the keys is in its cell at once. While an assistive
// technology listens (the run on the accessibility bus), the change is also told for both: the
// combo box's new value, and the cell's new name (the item view says nothing of it by itself).
TEST(Accessibility, TheLostTakesChoicesAreReadAndTheirChangesTold) {
  TestWindow t;
  QStringList read, told;
  static QStringList* events = nullptr;
  events = &told;
  const bool listening = qEnvironmentVariableIsSet("VOSKET_TEST_ACCESSIBILITY_BUS");
  t.dialogs.handleModal([&](QDialog& d) {
    d.show();
    if (!QTest::qWaitForWindowExposed(&d)) return int(QDialog::Rejected);
    auto* table = d.findChild<QTableWidget*>(QStringLiteral("LostTakes"));
    QAccessibleInterface* view = table ? QAccessible::queryAccessibleInterface(table) : nullptr;
    QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
    if (!cells) return int(QDialog::Rejected);
    const int choice = cells->columnCount() - 1;
    for (int r = 0; r < cells->rowCount(); ++r) {
      QAccessibleInterface* cell = cells->cellAt(r, choice);
      const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
      read << (headers.isEmpty() ? QString() : headers.front()->text(QAccessible::Name)) + QLatin1Char('=') +
                  cell->text(QAccessible::Name) + QStringLiteral(" (") + cell->text(QAccessible::Description) + QLatin1Char(')');
      // Qt makes the header cells for the caller and keeps none of them: handed to its cache, they go.
      for (QAccessibleInterface* h : headers) QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(h));
      QAccessibleInterface* box = QAccessible::queryAccessibleInterface(table->cellWidget(r, choice));
      read << box->text(QAccessible::Description) + QLatin1Char('=') + box->text(QAccessible::Value);
    }
    if (listening && !WaitUntil([] { return QAccessible::isActive(); })) return int(QDialog::Rejected);
    const QAccessible::UpdateHandler old = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
      QAccessibleInterface* a = e->accessibleInterface();
      if (!a || (e->type() != QAccessible::NameChanged && e->type() != QAccessible::ValueChanged)) return;
      *events << (a->role() == QAccessible::Cell ? QStringLiteral("cell ") + a->text(QAccessible::Name)
                                                 : QStringLiteral("box ") + a->text(QAccessible::Value));
    });
    QTest::keyClick(d.focusWidget(), Qt::Key_Tab);   // to the second take's choice
    QTest::keyClick(d.focusWidget(), Qt::Key_Down);  // 保存する
    QAccessible::installUpdateHandler(old);
    read << cells->cellAt(1, choice)->text(QAccessible::Name);
    return int(QDialog::Rejected);
  });
  t.w().context().programDialogs.askLostTakes(
      {{"2026/01/01 10:00", "1秒", "PCM", {}}, {"2026/01/01 11:00", "2秒", "PCM", "/home/user/b.wav"}});
  EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(),
            "扱い=後で決める (2026/01/01 10:00 に始まった録音の扱い)\n"
            "2026/01/01 10:00 に始まった録音の扱い=後で決める\n"
            "扱い=後で決める (2026/01/01 11:00 に始まった録音の扱い)\n"
            "2026/01/01 11:00 に始まった録音の扱い=後で決める\n"
            "保存する");
  if (listening) {
    EXPECT_TRUE(told.contains(QStringLiteral("box 保存する"))) << told.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("cell 保存する"))) << told.join(QLatin1Char(' ')).toStdString();
  }
}

// Qt's message box as the program shows it: named throughout, and Enter presses the default
// button, "no" for a question that would discard a recording.
TEST(Accessibility, MessageBoxesAreNamedAndEnterPressesTheirDefault) {
  const struct {
    MsgButtons buttons;
    MsgResult byDefault;
    Qt::Key key;
    MsgResult expected;
  } cases[] = {
      {MsgButtons::YesNo, MsgResult::No, Qt::Key_Return, MsgResult::No},
      {MsgButtons::SaveDiscardCancel, MsgResult::Cancel, Qt::Key_Return, MsgResult::Cancel},
      {MsgButtons::SaveDiscardCancel, MsgResult::Save, Qt::Key_Escape, MsgResult::Cancel},
  };
  for (const auto& c : cases) {
    TestWindow t;
    t.w().show();
    QtDialogs boxes;
    boxes.setParentWindow(&t.w());
    QString unnamed = QStringLiteral("not shown");
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      unnamed = Unnamed(*box).join(QLatin1Char('\n'));
      QTest::keyClick(box, c.key);
    });
    const MsgResult answer = boxes.message({QStringLiteral("VOSKET"), QStringLiteral("WAVデータが保存されていません。"),
                                            MsgIcon::Question, c.buttons, c.byDefault});
    EXPECT_EQ(unnamed.toStdString(), "");
    EXPECT_EQ(answer, c.expected) << static_cast<int>(c.buttons);
  }
}
