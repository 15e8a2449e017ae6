// SPDX-License-Identifier: GPL-3.0-or-later
// A question whose yes loses a recording or a file has no (or cancel) as its default button, so
// that Enter keeps the data; answering no keeps it indeed.
#include <QAction>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#include "support/RecordWindow.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"

// Raises each question in a fresh window that holds a.wav, then looks at the last box shown: its
// default button must be the answer listed in keeps. Where the document is unsaved, that same
// answer is also the scripted reply, so one pass checks both which button is the default and that
// pressing it leaves the window, the unsaved mark, the path and the file as they were.
TEST(DataLossQuestions, DefaultToTheAnswerThatKeepsTheData) {
  struct Case {
    const char* what;
    bool unsaved;
    std::function<void(RecordWindow&, const QString& file)> ask;
    MsgResult keeps;
  };
  auto item = [](const char* name) {
    return [name](RecordWindow& t, const QString&) { t.action(QString::fromLatin1(name))->trigger(); };
  };
  const Case cases[] = {
      {"closing", true, [](RecordWindow& t, const QString&) { t.w().close(); }, MsgResult::Cancel},
      {"File > Load", true, item("mnuFileLoad"), MsgResult::No},
      {"File > New", true, item("mnuFileNew"), MsgResult::No},
      {"File > Copy", true, item("mnuFileCopy"), MsgResult::No},
      {"a drop", true, [](RecordWindow& t, const QString& file) { DragAndDropFiles(&t.w(), {file}); }, MsgResult::No},
      {"clearing the settings", true, item("mnuOptionClearRegistrySetting"), MsgResult::Cancel},
      {"File > New over an existing file", false,
       [](RecordWindow& t, const QString& file) {
         t.dialogs.chooseFile(file);
         t.dialogs.answer(MsgResult::Ok);  // the estimate
         t.dialogs.answer(MsgResult::Cancel);
         t.action(QStringLiteral("mnuFileNew"))->trigger();
       },
       MsgResult::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordWindow t;
    const QString file = t.path(QStringLiteral("a.wav"));
    WriteFixtureWav(file, {8000, 16, 1}, QByteArray(1600, '\x11'));
    Transport& transport = t.w().context().transport;
    transport.open(file);
    t.document().open(file);
    t.document().setUnsaved(c.unsaved);
    t.w().show();
    // Queued before ask, as the box is answered while the action is still running. The case with
    // nothing unsaved queues its own two answers in ask; one more here would come first and be
    // taken by the estimate.
    if (c.unsaved) t.dialogs.answer(c.keeps);
    c.ask(t, file);
    ASSERT_FALSE(t.dialogs.shown().isEmpty());
    // The last box, not the first: File > New over an existing file shows the estimate before the
    // question.
    const MessageBoxSpec& question = t.dialogs.shown().last().box;
    EXPECT_EQ(question.defaultButton, c.keeps) << question.text.toStdString();
    EXPECT_TRUE(t.w().isVisible());
    EXPECT_EQ(t.document().isUnsaved(), c.unsaved);
    EXPECT_EQ(t.document().path(), file);
    EXPECT_TRUE(QFileInfo::exists(file));
  }
}
