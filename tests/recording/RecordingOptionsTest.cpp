// SPDX-License-Identifier: GPL-3.0-or-later
// The Options menu's recording commands on the main window: what each takes from its dialog into
// the program state, what it stores, applies and marks, after OK and after CANCEL.
#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "context/Settings.h"
#include "context/SystemHelpers.h"
#include "recording/RecordingOptions.h"
#include "support/RecordWindow.h"
#include "support/TimerTexts.h"
#include "transport/Transport.h"
#include "ui/AudioFormatDialog.h"
#include "ui/DisplayIntervalDialog.h"
#include "ui/RecordTimerDialog.h"

namespace {

// Runs three dialog-driven option commands and the record-into-existing toggle on a test window.
// Where a dialog is involved, a test queues a handler before it starts the command; the handler
// drives the widgets and returns the dialog's result, and the checks then look at the program
// state and, in most tests, the stored settings, the menu marks or the transport. The handlers and
// message answers must be queued first, because the command opens its dialog and boxes while it
// runs. Test values are put straight into the state, so finding them in the settings afterwards
// shows that the command itself wrote them.
struct FormatWindow : TestWindow {
  FormatWindow(int32_t rate, int16_t bits, int16_t channels) {
    state.Frequency = rate;
    state.BitsPerSample = bits;
    state.Channels = channels;
    state.FormatTag = 1;
    // The recordable time is worked out from the free space of this drive, so it has to be known
    // before the dialog opens.
    state.TempDrive = GetTempDrive(system);
  }
};

// The fallback "absent" keeps a key that was not written apart from one stored as an empty string,
// which is how a cleared start time is expected to read.
QString Stored(TestWindow& tw, const QString& key) {
  return tw.settings.GetSetting(settings::kApp, settings::kSection, key, "absent");
}

// Queues a run of the record timer dialog that types text (unless null), ticks the box as given
// and presses OK.
void ScriptTimerOk(ScriptedDialogs& dialogs, const char* text, bool tick = false) {
  // The handler runs later, inside the command, and holds the bare pointer to the text, so the
  // text must still exist then; string literals and table entries do. The cast to a reference
  // throws if a different dialog opens, which fails the test.
  dialogs.handleModal([text, tick](QDialog& dlg) {
    auto& d = dynamic_cast<RecordTimerDialog&>(dlg);
    // The box is set before the text, so that what was typed is what stands in the field when OK
    // is pressed.
    d.noTimerBox->setChecked(tick);
    if (text) d.secondsEdit->setText(QString::fromUtf8(text));
    d.okButton->click();
    return d.result();
  });
}

}  // namespace

TEST(AudioFormatCommand, RecordableTimeIsThatOfTheFreeSpaceOnTheTemporaryDrive) {
  FormatWindow tw(44100, 16, 2);
  tw.dialogs.handleModal([&tw](QDialog& dlg) {
    auto& d = dynamic_cast<AudioFormatDialog&>(dlg);
    // Other programs change the free space meanwhile: the times are compared to within 1%.
    auto expectSeconds = [&](int bytesPerSecond) {
      // Both sides come from a fresh reading of the same drive, taken at the time of the check
      // rather than when the dialog opened.
      const double free = FromFixed(GetFreeBytes(tw.system, tw.state.TempDrive));
      const double shown = TextSeconds(d.recordableTimeLabel->text());
      EXPECT_NEAR(shown, free / bytesPerSecond, free / bytesPerSecond / 100) << d.recordableTimeLabel->text().toStdString();
    };
    // 44100 frames of 2 channels with 2 bytes each make 176400 bytes a second.
    expectSeconds(176400);
    // Three clicks bring the rate down to 8000 frames of 1 channel and 1 byte, which is 8000 bytes
    // a second, so the time shown must grow about 22 times.
    d.rate8000->click();
    d.mono->click();
    d.bits8->click();
    // The state still holds the old format; the label shows the one on screen.
    expectSeconds(8000);
    EXPECT_EQ(tw.state.Frequency, 44100);
    d.cancelButton->click();
    return d.result();
  });
  onOptionAudioFormat(tw.w().context());
}

TEST(AudioFormatCommand, OkStoresTheSelectionConfirmsAndWritesTheSettings) {
  FormatWindow tw(32000, 16, 2);
  // This answers the confirmation box that follows OK.
  tw.dialogs.answer(MsgResult::Ok);
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<AudioFormatDialog&>(dlg);
    // The rate is left untouched on purpose: what is stored for it is the dialog's own replacement
    // for a rate it does not offer.
    d.mono->click();
    d.bits8->click();
    d.okButton->click();
    return d.result();
  });
  // Triggering the menu item rather than calling the command also proves that the item is
  // connected to it.
  FindAction(tw.w(), "mnuOptionAudioPropaty")->trigger();
  EXPECT_EQ(tw.state.Frequency, 8000);  // 32000 was not on the list
  EXPECT_EQ(tw.state.BitsPerSample, 8);
  EXPECT_EQ(tw.state.Channels, 1);
  EXPECT_EQ(tw.state.FormatTag, 1);
  // A fatal check, since the next line reads the first entry and an empty list has none.
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = tw.dialogs.shown()[0].box;
  EXPECT_EQ(box.text, QStringLiteral("設定を変更しました。この設定は次回新規に作成するファイルから適用されます。"));
  EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
  EXPECT_EQ(box.icon, MsgIcon::Information);
  EXPECT_EQ(Stored(tw, settings::kFrequency), "8000");
  EXPECT_EQ(Stored(tw, settings::kBitsPerSample), "8");
  EXPECT_EQ(Stored(tw, settings::kChannel), "1");
  EXPECT_EQ(Stored(tw, settings::kFormatTag), "1");
}

TEST(AudioFormatCommand, FloatAndTheNewRatesAreStoredWithTheirFormatTag) {
  FormatWindow tw(44100, 16, 2);
  tw.dialogs.answer(MsgResult::Ok);
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<AudioFormatDialog&>(dlg);
    // Choosing float alone changes both the sample size, 16 to 32 bits, and the format tag, 1 to
    // 3; in WAV files tag 1 is integer PCM and tag 3 IEEE float.
    d.float32->click();
    d.rate96000->click();
    d.okButton->click();
    return d.result();
  });
  FindAction(tw.w(), "mnuOptionAudioPropaty")->trigger();
  EXPECT_EQ(tw.state.Frequency, 96000);
  EXPECT_EQ(tw.state.BitsPerSample, 32);
  EXPECT_EQ(tw.state.FormatTag, 3);
  EXPECT_EQ(Stored(tw, settings::kFrequency), "96000");
  EXPECT_EQ(Stored(tw, settings::kBitsPerSample), "32");
  EXPECT_EQ(Stored(tw, settings::kFormatTag), "3");

  // And back to 24-bit PCM at 48 kHz.
  tw.dialogs.answer(MsgResult::Ok);
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<AudioFormatDialog&>(dlg);
    // The second dialog must open on what the first one left in the state, or an OK without
    // changes would alter the format.
    EXPECT_TRUE(d.float32->isChecked());
    EXPECT_TRUE(d.rate96000->isChecked());
    d.bits24->click();
    d.rate48000->click();
    d.okButton->click();
    return d.result();
  });
  FindAction(tw.w(), "mnuOptionAudioPropaty")->trigger();
  EXPECT_EQ(tw.state.Frequency, 48000);
  EXPECT_EQ(tw.state.BitsPerSample, 24);
  // The tag has to return to 1 together with the sample size; left at 3 it would declare 24-bit
  // integer samples to be floating point.
  EXPECT_EQ(tw.state.FormatTag, 1);
  EXPECT_EQ(Stored(tw, settings::kFormatTag), "1");
}

TEST(AudioFormatCommand, CancelChangesNothingButStillWritesTheSettings) {
  FormatWindow tw(22050, 16, 2);
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<AudioFormatDialog&>(dlg);
    // The click differs from the state, so a selection leaking past CANCEL would turn 22050 into
    // 44100.
    d.rate44100->click();
    d.cancelButton->click();
    return d.result();
  });
  onOptionAudioFormat(tw.w().context());
  EXPECT_EQ(tw.state.Frequency, 22050);
  // No answer was queued, because the confirmation belongs to OK.
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  EXPECT_EQ(Stored(tw, settings::kFrequency), "22050");
  EXPECT_EQ(Stored(tw, settings::kBitsPerSample), "16");
  EXPECT_EQ(Stored(tw, settings::kChannel), "2");
}

TEST(DisplayIntervalCommand, OkTakesTheDialogsMilliseconds) {
  struct Case {
    const char* text;  // null: untick the box and keep what that puts in the text
    bool tick;
    int32_t ms;
  };
  // Seconds become milliseconds: 0.25 gives 250. A ticked box outweighs the text, so 2 gives 0;
  // unticking alone fills in 0.1 s, hence 100; a negative time ends as 0 instead of being refused.
  const Case cases[] = {{"0.25", false, 250}, {"2", true, 0}, {nullptr, false, 100}, {"-3", false, 0}};
  for (const Case& c : cases) {
    TestWindow tw;
    tw.state.Interval = 0;  // opens ticked
    tw.dialogs.handleModal([&c](QDialog& dlg) {
      auto& d = dynamic_cast<DisplayIntervalDialog&>(dlg);
      EXPECT_TRUE(d.noDisplayBox->isChecked());
      EXPECT_FALSE(d.intervalBox->isEnabled());
      // Unticking fills the text field by itself, so the case's own text must be typed after it.
      d.noDisplayBox->setChecked(c.tick);
      if (c.text) d.secondsEdit->setText(QString::fromUtf8(c.text));
      d.okButton->click();
      return d.result();
    });
    onOptionDisplayInterval(tw.w().context());
    EXPECT_EQ(tw.state.Interval, c.ms) << (c.text ? c.text : "(unticked)");
  }
}

TEST(DisplayIntervalCommand, MenuAppliesStoresAndMarksTheInterval) {
  struct Case {
    const char* text;
    int32_t ms;
    bool checked;
  };
  // Up to 65 s reaches the control unchanged, past the 16-bit range.
  const Case cases[] = {{"65", 65000, true}, {"0.5", 500, true}, {"0", 0, false}};
  for (const Case& c : cases) {
    TestWindow tw;
    // 100 ms must open as "0.1", the reverse of the conversion made on OK.
    tw.state.Interval = 100;
    tw.dialogs.handleModal([&c](QDialog& dlg) {
      auto& d = dynamic_cast<DisplayIntervalDialog&>(dlg);
      EXPECT_EQ(d.secondsEdit->text(), "0.1");
      d.secondsEdit->setText(QString::fromUtf8(c.text));
      d.okButton->click();
      return d.result();
    });
    onOptionDisplayInterval(tw.w().context());
    // One command has to bring three places into line: the transport's interval, the stored
    // setting and the menu mark. The mark is off for 0, although the box was not ticked in that
    // case.
    EXPECT_EQ(tw.w().context().transport.updateInterval(), c.ms) << c.text;
    EXPECT_EQ(Stored(tw, settings::kInterval), QString::number(c.ms));
    EXPECT_EQ(FindAction(tw.w(), "mnuOptionSettingInterval")->isChecked(), c.checked) << c.text;
  }
}

TEST(DisplayIntervalCommand, CancelKeepsTheIntervalButAppliesAndStoresIt) {
  TestWindow tw;
  tw.state.Interval = 2000;
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<DisplayIntervalDialog&>(dlg);
    EXPECT_EQ(d.secondsEdit->text(), "2");
    // Had CANCEL taken this text, the interval would read 9000 instead of 2000.
    d.secondsEdit->setText("9");
    d.cancelButton->click();
    return d.result();
  });
  onOptionDisplayInterval(tw.w().context());
  EXPECT_EQ(tw.state.Interval, 2000);
  // The 2000 was written to the state alone, so the transport can have it only if the command
  // applies the interval after CANCEL too.
  EXPECT_EQ(tw.w().context().transport.updateInterval(), 2000);
  EXPECT_EQ(Stored(tw, settings::kInterval), "2000");
}

TEST(RecordTimerCommand, OkTakesTheDialogsTimeAndStoresIt) {
  for (const TimerTextCase& c : kTimerTextCases) {
    TestWindow tw;
    // A start value other than 0 keeps a case that expects 0 from passing merely because nothing
    // was changed.
    tw.state.RecTimer = 7000;
    ScriptTimerOk(tw.dialogs, c.text, c.tick);
    onOptionRecordTimer(tw.w().context());
    EXPECT_EQ(tw.state.RecTimer, c.ms) << c.text << (c.tick ? " ticked" : "");
    EXPECT_EQ(Stored(tw, settings::kRecTimer), QString::number(c.ms)) << c.text;
  }
}

TEST(RecordTimerCommand, RefusesTimesOutsideThirtyTwoBitMillisecondsAndStaysOpen) {
  // The middle value is the boundary: 2147483.648 s are 2147483648 ms, one more than a signed
  // 32-bit integer holds. 1e12 is a valid number far beyond it, and -1 lies below the range.
  for (const char* bad : {"-1", "2147483.648", "1e12"}) {
    TestWindow tw;
    tw.state.RecTimer = 5000;
    tw.dialogs.answer(MsgResult::Ok);
    tw.dialogs.handleModal([bad](QDialog& dlg) {
      auto& d = dynamic_cast<RecordTimerDialog&>(dlg);
      d.secondsEdit->setText(QString::fromUtf8(bad));
      d.okButton->click();
      EXPECT_EQ(d.result(), QDialog::Rejected) << bad;  // still open
      // The correction can be typed because the refusal left the dialog open; this second OK
      // closes it, and 30 s become 30000 ms.
      d.secondsEdit->setText("30");
      d.okButton->click();
      return d.result();
    });
    onOptionRecordTimer(tw.w().context());
    // Exactly one box: the first OK was refused with a message, the second passed without one.
    ASSERT_EQ(tw.dialogs.shown().size(), 1) << bad;
    EXPECT_EQ(tw.dialogs.shown()[0].box.text, QStringLiteral("録音時間は0から2147483.647秒までの数値で指定してください。"));
    EXPECT_EQ(tw.state.RecTimer, 30000) << bad;
  }
}

TEST(RecordTimerCommand, MenuShowsTheTimerAndKeepsTheLabelWhenTurnedOff) {
  TestWindow tw;
  // 5 s are stored as 5000 ms, which turns the mark on and gives the label its timer caption.
  ScriptTimerOk(tw.dialogs, "5");
  onOptionRecordTimer(tw.w().context());
  EXPECT_TRUE(FindAction(tw.w(), "mnuOptionSettingRecoadTimer")->isChecked());
  EXPECT_EQ(FindLabel(tw.w(), "Label1_0")->text(), QStringLiteral("録音タイマー"));

  // Reopened, it shows 5 unticked, and OK without changes keeps 5 s.
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<RecordTimerDialog&>(dlg);
    EXPECT_EQ(d.secondsEdit->text(), "5");
    EXPECT_FALSE(d.noTimerBox->isChecked());
    d.okButton->click();
    return d.result();
  });
  FindAction(tw.w(), "mnuOptionSettingRecoadTimer")->trigger();
  EXPECT_EQ(tw.state.RecTimer, 5000);

  // With no text given the field still holds 5, so the tick must outweigh it and set the timer to
  // 0.
  ScriptTimerOk(tw.dialogs, nullptr, true);
  onOptionRecordTimer(tw.w().context());
  EXPECT_EQ(tw.state.RecTimer, 0);
  EXPECT_FALSE(FindAction(tw.w(), "mnuOptionSettingRecoadTimer")->isChecked());
  // Turning the timer off clears the mark but does not rewrite this label.
  EXPECT_EQ(FindLabel(tw.w(), "Label1_0")->text(), QStringLiteral("録音タイマー"));
}

TEST(RecordTimerCommand, CancelKeepsTheValueAndStillStoresIt) {
  TestWindow tw;
  tw.state.RecTimer = 12000;
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<RecordTimerDialog&>(dlg);
    d.secondsEdit->setText("99");
    d.cancelButton->click();
    return d.result();
  });
  // The dialog shows 99 when it is cancelled; both the state and the setting must still say 12000.
  onOptionRecordTimer(tw.w().context());
  EXPECT_EQ(tw.state.RecTimer, 12000);
  EXPECT_EQ(Stored(tw, settings::kRecTimer), "12000");
}

TEST(RecordIntoExisting, EachChoiceReversesTheMarkTheControlAndTheOption) {
  TestWindow tw;
  MainWindow& f = tw.w();
  struct Step {
    bool checked;
    int16_t option;
  };
  // Starting from off, the third step shows that the item can be turned on again after it was
  // turned off.
  for (const Step& s : {Step{true, 1}, Step{false, 0}, Step{true, 1}}) {
    FindAction(f, "mnuOptionRecoadFlag")->trigger();
    EXPECT_EQ(FindAction(f, "mnuOptionRecoadFlag")->isChecked(), s.checked);
    EXPECT_EQ(f.context().transport.recordEnabled(), s.checked);
    EXPECT_EQ(tw.state.RecordIntoExisting, s.option);
  }
  // A cleared mark with the option still on (as opening a file leaves them): choosing the item
  // shows the mark again and keeps the option on.
  FindAction(f, "mnuOptionRecoadFlag")->setChecked(false);
  // The option has to follow the new mark. Simply reversing the old option would turn 1 into 0
  // here and leave it contradicting the mark.
  FindAction(f, "mnuOptionRecoadFlag")->trigger();
  EXPECT_TRUE(FindAction(f, "mnuOptionRecoadFlag")->isChecked());
  EXPECT_EQ(tw.state.RecordIntoExisting, 1);
}

TEST(RecordTimerCommand, StartTimeIsTakenStoredAndShownThenCleared) {
  TestWindow tw;
  const QDateTime start = tw.wallClock.now().addSecs(3600);
  tw.dialogs.handleModal([start](QDialog& dlg) {
    auto& d = dynamic_cast<RecordTimerDialog&>(dlg);
    // The box is unticked before the start is chosen, since a ticked box means no timer at all.
    d.noTimerBox->setChecked(false);
    d.startTimerButton->setChecked(true);
    d.startEdit->setDateTime(start);
    // A length of 0 next to a start time means that recording begins then with no set end, so the
    // two values are kept separately.
    d.secondsEdit->setText("0");
    d.okButton->click();
    return d.result();
  });
  onOptionRecordTimer(tw.w().context());
  EXPECT_EQ(tw.state.RecStart, start);
  EXPECT_EQ(tw.state.RecTimer, 0);
  EXPECT_EQ(Stored(tw, settings::kRecStart), start.toString(Qt::ISODate));
  // A start alone is a timer that is on.
  EXPECT_TRUE(FindAction(tw.w(), "mnuOptionSettingRecoadTimer")->isChecked());

  ScriptTimerOk(tw.dialogs, nullptr, true);
  onOptionRecordTimer(tw.w().context());
  // An invalid date stands for no start time. Ticking the box must clear the start as well as the
  // length, or a forgotten start would remain in force.
  EXPECT_FALSE(tw.state.RecStart.isValid());
  // Empty, not "absent": the cleared start is written over the old one, so it cannot come back
  // from the settings.
  EXPECT_EQ(Stored(tw, settings::kRecStart), "");
  EXPECT_FALSE(FindAction(tw.w(), "mnuOptionSettingRecoadTimer")->isChecked());
}
