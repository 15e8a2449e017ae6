// SPDX-License-Identifier: GPL-3.0-or-later
// The audio format dialog on its own: loading a format, the format rules, the recordable time of
// the choices on screen, and what OK and CANCEL return.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "ui/AudioFormatDialog.h"

namespace {

RecordingFormat Format(int32_t rate, int16_t bits, int16_t channels, int16_t tag = 1) { return {rate, bits, channels, tag}; }

// The recordable time shown is the text of the format it was asked for.
QString TimeOf(int channels, int rate, int bits) { return QStringLiteral("%1/%2/%3").arg(channels).arg(rate).arg(bits); }

struct Dialog {
  explicit Dialog(const RecordingFormat& f) : d(f, TimeOf, dialogs, QStringLiteral("VOSKET")) {}
  ScriptedDialogs dialogs;
  AudioFormatDialog d;
  QList<QRadioButton*> checked() const {
    QList<QRadioButton*> out;
    for (QRadioButton* b : {d.bits4, d.bits8, d.bits16, d.bits24, d.float32, d.pcm, d.msAdpcm, d.imaAdpcm, d.gsm610,
                            d.rate8000, d.rate11025, d.rate22050, d.rate44100, d.rate48000, d.rate88200, d.rate96000,
                            d.mono, d.stereo})
      if (b->isChecked()) out << b;
    return out;
  }
};

}  // namespace

TEST(AudioFormatDialog, LoadSelectsTheChoicesOfTheFormat) {
  struct Case {
    RecordingFormat format;
    std::function<QList<QRadioButton*>(const AudioFormatDialog&)> checked;
  };
  const Case cases[] = {
      {Format(44100, 16, 2), [](auto& d) { return QList<QRadioButton*>{d.bits16, d.pcm, d.rate44100, d.stereo}; }},
      // a rate not in the list falls back to 8000 Hz
      {Format(32000, 8, 1), [](auto& d) { return QList<QRadioButton*>{d.bits8, d.pcm, d.rate8000, d.mono}; }},
      {Format(48000, 24, 2), [](auto& d) { return QList<QRadioButton*>{d.bits24, d.pcm, d.rate48000, d.stereo}; }},
      {Format(88200, 16, 1), [](auto& d) { return QList<QRadioButton*>{d.bits16, d.pcm, d.rate88200, d.mono}; }},
      {Format(96000, 32, 2, 3), [](auto& d) { return QList<QRadioButton*>{d.float32, d.pcm, d.rate96000, d.stereo}; }},
      // 32-bit integer PCM has no choice of its own: it shows as 16 bits
      {Format(96000, 32, 2, 1), [](auto& d) { return QList<QRadioButton*>{d.bits16, d.pcm, d.rate96000, d.stereo}; }},
      // the hidden 4-bit choice
      {Format(11025, 4, 2), [](auto& d) { return QList<QRadioButton*>{d.bits4, d.pcm, d.rate11025, d.stereo}; }},
      // any other size shows as 16 bits
      {Format(22050, 12, 1), [](auto& d) { return QList<QRadioButton*>{d.bits16, d.pcm, d.rate22050, d.mono}; }},
      {Format(22050, 4, 1, 17), [](auto& d) { return QList<QRadioButton*>{d.bits4, d.imaAdpcm, d.rate22050, d.mono}; }},
  };
  for (const Case& c : cases) {
    Dialog t(c.format);
    const AudioFormatDialog& d = t.d;
    SCOPED_TRACE(QStringLiteral("%1 Hz %2 bit %3 ch").arg(c.format.frequency).arg(c.format.bitsPerSample).arg(c.format.channels).toStdString());
    EXPECT_EQ(t.checked(), c.checked(d));
    EXPECT_TRUE(d.formatBox->isHidden());
    EXPECT_TRUE(d.bits4->isHidden());
    EXPECT_FALSE(d.bits4->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ｵｰﾃﾞｨｵのﾌﾟﾛﾊﾟﾃｨ"));
    // The time is that of the format given, not of the choice it shows as.
    EXPECT_EQ(d.recordableTimeLabel->text(), TimeOf(c.format.channels, c.format.frequency, c.format.bitsPerSample));
  }
}

TEST(AudioFormatDialog, FormatChoicesEnableOnlyTheirSizesAndChannels) {
  Dialog t(Format(44100, 16, 2));
  AudioFormatDialog& d = t.d;
  auto enabled = [&] {
    return QList<bool>{d.bits4->isEnabled(), d.bits8->isEnabled(), d.bits16->isEnabled(), d.stereo->isEnabled()};
  };
  d.msAdpcm->click();  // MS ADPCM: 4 bits only
  EXPECT_EQ(enabled(), (QList<bool>{true, false, false, true}));
  EXPECT_TRUE(d.bits4->isChecked());
  d.pcm->click();  // back to PCM: 4 bits goes to 8
  EXPECT_EQ(enabled(), (QList<bool>{false, true, true, true}));
  EXPECT_TRUE(d.bits8->isChecked());
  d.gsm610->click();  // GSM 6.10: mono only
  EXPECT_EQ(enabled(), (QList<bool>{false, false, false, false}));
  EXPECT_TRUE(d.mono->isChecked());
  d.imaAdpcm->click();
  EXPECT_TRUE(d.bits4->isChecked());
  EXPECT_TRUE(d.stereo->isEnabled());
}

TEST(AudioFormatDialog, RecordableTimeFollowsTheChoicesOnScreen) {
  Dialog t(Format(44100, 16, 2));
  AudioFormatDialog& d = t.d;
  d.rate8000->click();
  EXPECT_EQ(d.recordableTimeLabel->text(), TimeOf(2, 8000, 16));
  d.mono->click();
  d.bits8->click();
  EXPECT_EQ(d.recordableTimeLabel->text(), TimeOf(1, 8000, 8));
  d.msAdpcm->click();
  EXPECT_EQ(d.recordableTimeLabel->text(), TimeOf(1, 8000, 4));
}

TEST(AudioFormatDialog, OkConfirmsAndReturnsTheFormatOnScreen) {
  Dialog t(Format(32000, 16, 2));
  AudioFormatDialog& d = t.d;
  t.dialogs.answer(MsgResult::Ok);
  d.mono->click();
  d.bits8->click();
  d.okButton->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const RecordingFormat chosen = d.chosenFormat();
  EXPECT_EQ(chosen.frequency, 8000);  // 32000 was not on the list
  EXPECT_EQ(chosen.bitsPerSample, 8);
  EXPECT_EQ(chosen.channels, 1);
  EXPECT_EQ(chosen.formatTag, 1);
  ASSERT_EQ(t.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = t.dialogs.shown()[0].box;
  EXPECT_EQ(box.text, QStringLiteral("設定を変更しました。この設定は次回新規に作成するファイルから適用されます。"));
  EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
  EXPECT_EQ(box.icon, MsgIcon::Information);
}

TEST(AudioFormatDialog, CancelRejectsWithoutABox) {
  Dialog t(Format(22050, 16, 2));
  t.d.rate44100->click();
  t.d.cancelButton->click();
  EXPECT_EQ(t.d.result(), QDialog::Rejected);
  EXPECT_TRUE(t.dialogs.shown().isEmpty());
}

TEST(AudioFormatDialog, OpensOnTheChosenSizeTheArrowKeysChooseAndEnterAccepts) {
  Dialog t(Format(22050, 16, 1));
  AudioFormatDialog& d = t.d;
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(QApplication::focusWidget(), d.bits16);
  QTest::keyClick(d.bits16, Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), d.bits8);
  EXPECT_TRUE(d.bits8->isChecked());
  EXPECT_EQ(d.recordableTimeLabel->text(), TimeOf(1, 22050, 8));
  QTest::keyClick(d.bits8, Qt::Key_Up);  // the hidden 4-bit choice is not reached
  EXPECT_TRUE(d.bits8->isChecked());

  // Tab goes on to the next group's choice in effect, where the arrows choose as well.
  QTest::keyClick(d.bits8, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), d.rate22050);
  QTest::keyClick(d.rate22050, Qt::Key_Down);
  EXPECT_TRUE(d.rate44100->isChecked());

  t.dialogs.answer(MsgResult::Ok);  // the notice of the change
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const RecordingFormat chosen = d.chosenFormat();
  EXPECT_EQ(chosen.bitsPerSample, 8);
  EXPECT_EQ(chosen.frequency, 44100);
}

TEST(AudioFormatDialog, TheNewChoicesHaveTheirCaptionsAndNamesAndRoundTrip) {
  Dialog t(Format(44100, 16, 2));
  AudioFormatDialog& d = t.d;
  struct Named {
    QRadioButton* button;
    const char* name;
    QString caption;
  };
  // The existing choices keep their names and texts; the new ones continue the numbering.
  for (const Named& n : {Named{d.bits8, "Option1_1", "8bit"}, Named{d.bits16, "Option1_2", QStringLiteral("16ｂｉｔ")},
                         Named{d.bits24, "Option1_3", QStringLiteral("24ｂｉｔ")},
                         Named{d.float32, "Option1_4", QStringLiteral("32ｂｉｔ ﾌﾛｰﾄ")},
                         Named{d.rate44100, "Option1_23", "44100Hz"}, Named{d.rate48000, "Option1_24", "48000Hz"},
                         Named{d.rate88200, "Option1_25", "88200Hz"}, Named{d.rate96000, "Option1_26", "96000Hz"},
                         Named{d.pcm, "Option1_10", "PCM"}, Named{d.stereo, "Option1_31", QStringLiteral("ｽﾃﾚｵ")}}) {
    EXPECT_EQ(n.button->objectName(), QLatin1String(n.name));
    EXPECT_EQ(n.button->text(), n.caption);
  }
  EXPECT_EQ(d.bits24->parentWidget(), d.sampleSizeBox);
  EXPECT_EQ(d.float32->parentWidget(), d.sampleSizeBox);
  EXPECT_EQ(d.rate96000->parentWidget(), d.rateBox);
  QStringList names;
  for (QRadioButton* b : d.findChildren<QRadioButton*>()) names << b->objectName();
  EXPECT_EQ(names.removeDuplicates(), 0) << names.join(' ').toStdString();

  struct Case {
    QRadioButton* size;
    QRadioButton* rate;
    RecordingFormat expected;
  };
  for (const Case& c : {Case{d.bits24, d.rate48000, Format(48000, 24, 2, 1)}, Case{d.float32, d.rate88200, Format(88200, 32, 2, 3)},
                        Case{d.float32, d.rate96000, Format(96000, 32, 2, 3)}, Case{d.bits16, d.rate96000, Format(96000, 16, 2, 1)}}) {
    c.size->click();
    c.rate->click();
    const RecordingFormat f = d.chosenFormat();
    SCOPED_TRACE(c.expected.frequency);
    EXPECT_EQ(f.frequency, c.expected.frequency);
    EXPECT_EQ(f.bitsPerSample, c.expected.bitsPerSample);
    EXPECT_EQ(f.channels, c.expected.channels);
    EXPECT_EQ(f.formatTag, c.expected.formatTag);
    EXPECT_EQ(d.recordableTimeLabel->text(), TimeOf(2, c.expected.frequency, c.expected.bitsPerSample));
    // The format chosen opens again on the same choices.
    Dialog again(f);
    EXPECT_EQ(again.d.chosenFormat().frequency, f.frequency);
    EXPECT_EQ(again.d.chosenFormat().bitsPerSample, f.bitsPerSample);
    EXPECT_EQ(again.d.chosenFormat().formatTag, f.formatTag);
  }
  // A coded format disables the new sizes as it does the others; PCM enables them again.
  d.msAdpcm->click();
  EXPECT_FALSE(d.bits24->isEnabled());
  EXPECT_FALSE(d.float32->isEnabled());
  d.pcm->click();
  EXPECT_TRUE(d.bits24->isEnabled());
  EXPECT_TRUE(d.float32->isEnabled());
}
