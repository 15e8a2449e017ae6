// SPDX-License-Identifier: GPL-3.0-or-later
// Options > 入出力デバイス on the virtual sound card: the lists, the monitors on request, the live
// input level and the test tone, and what OK and CANCEL keep.
#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "context/ErrorTexts.h"
#include "context/AudioDevices.h"
#include "engine/DeviceMode.h"
#include "platform/VirtualAudioBackend.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"
#include "transport/Transport.h"
#include "ui/DeviceDialog.h"

namespace {

// Opens the device dialog through its menu action and works it from inside. Each test hands
// handleModal a function before it triggers the action; the function runs while the dialog is up,
// picks rows, clicks OK or CANCEL and returns the dialog's result. What must outlast the dialog,
// such as the stored choice, the streams closed and the device the next recording opens, is
// checked once the trigger has returned.
QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

// Selects the one row whose whole text matches. A default device has to be asked for with its
// suffix: "Virtual Microphone" alone finds no row, since that row reads "Virtual Microphone（既定）".
// On a failed match only this helper returns, and the list keeps the row it had.
void Choose(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->setCurrentItem(found[0]);
}

void StartUp(TestWindow& t) {
  t.w().startUp();
  t.w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.w()));
  QCoreApplication::processEvents();
}

}  // namespace

TEST(DeviceDialog, ListsTheDefaultFirstAndTheMonitorsOnRequest) {
  TestWindow t;
  StartUp(t);
  t.dialogs.handleModal([](QDialog& dlg) {
    // The cast to a reference throws std::bad_cast if the action opened some other dialog.
    auto& d = dynamic_cast<DeviceDialog&>(dlg);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("入出力デバイス"));
    // The default device appears twice: in row 0 as the system's default with the device's name in
    // brackets, and again in a row of its own.
    EXPECT_EQ(Texts(d.inputList), (QStringList{QStringLiteral("システムの既定（Virtual Microphone）"),
                                              QStringLiteral("Virtual Microphone（既定）"),
                                              QStringLiteral("USB Microphone")}));
    EXPECT_EQ(Texts(d.outputList), (QStringList{QStringLiteral("システムの既定（Virtual Speakers）"),
                                               QStringLiteral("Virtual Speakers（既定）"),
                                               QStringLiteral("USB Headset")}));
    EXPECT_EQ(d.inputList->currentRow(), 0) << "no choice stored: the default";
    EXPECT_EQ(d.outputList->currentRow(), 0);
    d.monitorsBox->setChecked(true);
    EXPECT_EQ(Texts(d.inputList).last(), QStringLiteral("Monitor of Virtual Speakers"));
    d.cancelButton->click();
    return d.result();
  });
  t.action("mnuOptionDevices")->trigger();
  // An empty DeviceChoice is what loading gives when nothing has been stored.
  EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Capture), DeviceChoice{}) << "CANCEL stores nothing";
}

TEST(DeviceDialog, ShowsTheChosenInputsLevelAndPlaysATone) {
  TestWindow t;
  StartUp(t);
  t.dialogs.handleModal([&t](QDialog& dlg) {
    auto& d = dynamic_cast<DeviceDialog&>(dlg);
    Choose(d.inputList, QStringLiteral("USB Microphone"));
    // Selecting the row is enough to open the capture stream; no button is clicked in between.
    EXPECT_EQ(t.virtualAudio().openedDevice(StreamDirection::Capture), QStringLiteral("virtual-usb-mic"));
    t.virtualAudio().advance(100);
    // qWaitFor runs the event loop while it polls, so the bar can be updated; it gives up after 5
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.inputLevel->value() > 0; }, 5000)) << "the level follows the input";

    Choose(d.outputList, QStringLiteral("USB Headset"));
    // Empties the record of played sound, so that the bytes examined below come after the click on
    // the test button.
    t.virtualAudio().clearPlayed();
    d.testButton->click();
    EXPECT_EQ(t.virtualAudio().openedDevice(StreamDirection::Playback), QStringLiteral("virtual-headset"));
    t.virtualAudio().advance(100);
    EXPECT_FALSE(t.virtualAudio().played().isEmpty());
    // The two numbers are equal only if every byte is zero; one other byte is enough to pass.
    EXPECT_NE(t.virtualAudio().played().count('\0'), t.virtualAudio().played().size()) << "a tone, not silence";
    d.cancelButton->click();
    return d.result();
  });
  t.action("mnuOptionDevices")->trigger();
  EXPECT_EQ(t.virtualAudio().openStreams(), 0) << "the dialog's streams end with it";
}

TEST(DeviceDialog, OkStoresTheChoiceAndTheNextRecordingUsesIt) {
  TestWindow t;
  StartUp(t);
  t.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<DeviceDialog&>(dlg);
    // Has to come before Choose: the monitor has no row until the box is ticked, and Choose would
    // find 0 matches instead of 1.
    d.monitorsBox->setChecked(true);
    Choose(d.inputList, QStringLiteral("Monitor of Virtual Speakers"));
    Choose(d.outputList, QStringLiteral("USB Headset"));
    d.okButton->click();
    return d.result();
  });
  t.action("mnuOptionDevices")->trigger();
  // The stored choice holds the device's id, "virtual-speakers.monitor", and not the text of its
  // row.
  EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Capture),
            (DeviceChoice{"virtual-speakers.monitor", "virtual"}));
  EXPECT_EQ(LoadDeviceChoice(t.settings, StreamDirection::Playback), (DeviceChoice{"virtual-headset", "virtual"}));

  Transport& transport = StartRecordingIntoNewFile(t);
  ASSERT_EQ(transport.error(), DeviceError::None) << ErrorMessage(transport).toStdString();
  EXPECT_EQ(t.virtualAudio().openedDevice(StreamDirection::Capture), QStringLiteral("virtual-speakers.monitor"));
  transport.stop();

  // Opened again, the dialog shows the stored choice, the monitor with it.
  t.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<DeviceDialog&>(dlg);
    // The box is not ticked in this handler, so the monitor's row is there only if the dialog
    // lists it by itself for a stored monitor.
    EXPECT_EQ(d.inputList->currentItem()->text(), QStringLiteral("Monitor of Virtual Speakers"));
    EXPECT_EQ(d.outputList->currentItem()->text(), QStringLiteral("USB Headset"));
    d.cancelButton->click();
    return d.result();
  });
  t.action("mnuOptionDevices")->trigger();
}
