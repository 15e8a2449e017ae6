// SPDX-License-Identifier: GPL-3.0-or-later
// The transport bar as a view of the transport: a click gives the transport its command, and the
// buttons show which commands the transport takes in each state.
#include <QIcon>
#include <QImage>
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

  TransportBar bar{transport};
};

// Each button's icon is made as it is first drawn: at the button's size and at twice it, it
// draws a shape.
TEST_F(TransportBarTest, EachButtonDrawsItsIcon) {
  for (int i = 0; i < Transport::kCommandCount; ++i) {
    const QIcon icon = bar.button(static_cast<C>(i))->icon();
    for (qreal scale : {1.0, 2.0}) {
      const QImage drawn = icon.pixmap(QSize(16, 16), scale).toImage();
      EXPECT_EQ(drawn.size(), QSize(16, 16) * scale) << i;
      int visible = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) visible += qAlpha(drawn.pixel(x, y)) > 0;
      EXPECT_GT(visible, 16) << i;
    }
  }
}

TEST_F(TransportBarTest, ButtonsFollowTheStateAndAClickIsTheUsersCommand) {
  EXPECT_TRUE(enabledButtons().isEmpty());
  open(writeWav(QStringLiteral("a.wav"), 1000));
  EXPECT_EQ(enabledButtons(), (QList<C>{C::Previous, C::Next, C::Play, C::Back, C::Step}));
  transport.setRecordEnabled(true);
  EXPECT_TRUE(bar.button(C::Record)->isEnabled());

  QList<C> requested;
  QObject::connect(&transport, &Transport::commandRequested, &bar, [&](C c, bool&) { requested << c; });
  bar.button(C::Play)->click();
  EXPECT_EQ(requested, QList<C>{C::Play});
  EXPECT_EQ(transport.state(), Transport::State::Playing);
  EXPECT_EQ(enabledButtons(), (QList<C>{C::Previous, C::Next, C::Pause, C::Back, C::Step, C::Stop}));

  // The play's end, which the device reports by itself, shows as well.
  QSignalSpy done(&transport, &Transport::done);
  ASSERT_TRUE(runUntilDone(done));
  EXPECT_TRUE(bar.button(C::Play)->isEnabled());
  EXPECT_FALSE(bar.button(C::Stop)->isEnabled());

  transport.close();
  EXPECT_TRUE(enabledButtons().isEmpty());
}

}  // namespace
