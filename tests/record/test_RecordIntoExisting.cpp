// The option that allows recording into files opened from disk.
#include <QAction>
#include <gtest/gtest.h>

#include "transport/Transport.h"
#include "support/TestSupport.h"

TEST(RecordIntoExisting, EachChoiceReversesTheMarkTheControlAndTheOption) {
  TestWindow tw;
  frmMain& f = tw.w();
  struct Step {
    bool checked;
    int16_t option;
  };
  for (const Step& s : {Step{true, 1}, Step{false, 0}, Step{true, 1}}) {
    f.mnuOptionRecoadFlag->trigger();
    EXPECT_EQ(f.mnuOptionRecoadFlag->isChecked(), s.checked);
    EXPECT_EQ(f.transport->recordEnabled(), s.checked);
    EXPECT_EQ(tw.state.RecordIntoExisting, s.option);
  }
  // A cleared mark with the option still on (as opening a file leaves them): choosing the item
  // shows the mark again and keeps the option on.
  f.mnuOptionRecoadFlag->setChecked(false);
  f.mnuOptionRecoadFlag->trigger();
  EXPECT_TRUE(f.mnuOptionRecoadFlag->isChecked());
  EXPECT_EQ(tw.state.RecordIntoExisting, 1);
}
