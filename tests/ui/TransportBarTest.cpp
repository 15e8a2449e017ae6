// The transport bar as a view of the transport: a click gives the transport its command, and the
// buttons show which commands the transport takes in each state.
#include <QToolButton>

#include "transport/TransportFixture.h"
#include "ui/TransportBar.h"

namespace {

using C = Transport::Command;

class TransportBarTest : public TransportTest {
 protected:
  // The commands whose buttons are enabled, in the bar's order.
  QList<C> enabledButtons() const {
    QList<C> on;
    for (int i = 0; i < Transport::kCommandCount; ++i) {
      if (bar.button(static_cast<C>(i))->isEnabled()) on << static_cast<C>(i);
    }
    return on;
  }

  TransportBar bar{mc};
};

TEST_F(TransportBarTest, ButtonsFollowTheStateAndAClickIsTheUsersCommand) {
  EXPECT_TRUE(enabledButtons().isEmpty());
  open(writeWav(QStringLiteral("a.wav"), 1000));
  EXPECT_EQ(enabledButtons(), (QList<C>{C::Previous, C::Next, C::Play, C::Back, C::Step}));
  mc.setRecordEnabled(true);
  EXPECT_TRUE(bar.button(C::Record)->isEnabled());

  QList<C> requested;
  QObject::connect(&mc, &Transport::commandRequested, &bar, [&](C c, bool&) { requested << c; });
  bar.button(C::Play)->click();
  EXPECT_EQ(requested, QList<C>{C::Play});
  EXPECT_EQ(mc.state(), Transport::State::Playing);
  EXPECT_EQ(enabledButtons(), (QList<C>{C::Previous, C::Next, C::Pause, C::Back, C::Step, C::Stop}));

  // The play's end, which the device reports by itself, shows as well.
  QSignalSpy done(&mc, &Transport::done);
  ASSERT_TRUE(runUntilDone(done));
  EXPECT_TRUE(bar.button(C::Play)->isEnabled());
  EXPECT_FALSE(bar.button(C::Stop)->isEnabled());

  mc.close();
  EXPECT_TRUE(enabledButtons().isEmpty());
}

}  // namespace
