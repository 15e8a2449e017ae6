// SPDX-License-Identifier: GPL-3.0-or-later
// When the command line's run starts: only once the start-up has read it and the view has reported
// the window drawn, after the report returns, and once.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/CommandLineStart.h"
#include "app/StartUp.h"
#include "support/ViewDouble.h"
#include "support/WavFixture.h"

TEST(CommandLineStart, TheRunWaitsForTheStartUpAndTheDrawnWindowAndStartsOnce) {
  // A lone file word opens the file: the run's one step that needs no sound stream.
  for (const bool drawnFirst : {false, true}) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.wav"), other = dir.filePath("b.wav");
    for (const QString& path : {file, other}) WriteFixtureWav(path, {8000, 16, 1}, FixtureData({8000, 16, 1}, 800));
    ViewContext run({file});
    startUp(run.context);
    CommandLineStart start(run.context);

    if (drawnFirst) start.windowDrawn(); else start.startUpDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.context.document.path().isEmpty()) << "one of the two alone starts nothing, drawn first: " << drawnFirst;

    if (drawnFirst) start.startUpDone(); else start.windowDrawn();
    EXPECT_TRUE(run.context.document.path().isEmpty()) << "not inside the report, drawn first: " << drawnFirst;
    QCoreApplication::processEvents();
    EXPECT_EQ(run.context.document.path(), file) << "drawn first: " << drawnFirst;

    // Reported again (the window shown again): the run is not repeated.
    run.state.commandLineFile = other;
    start.windowDrawn();
    start.startUpDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(run.context.document.path(), file) << "drawn first: " << drawnFirst;
  }
}
