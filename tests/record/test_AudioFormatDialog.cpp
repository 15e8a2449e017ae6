// The audio format dialog: loading from the program state, the format rules, OK and CANCEL
// through the menu command, and the settings written afterwards.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/SystemHelpers.h"
#include "record/AudioFormatDialog.h"
#include "record/WAVTYPE.h"
#include "support/RecordWindow.h"

namespace {

struct FormatWindow : TestWindow {
  FormatWindow(int32_t rate, int16_t bits, int16_t channels) {
    state.Frequency = rate;
    state.BitsPerSample = bits;
    state.Channels = channels;
    state.FormatTag = 1;
    state.TempDrive = GetTempDrive(system);
  }
  QString stored(const QString& key) { return settings.GetSetting(settings::kApp, settings::kSection, key, "absent"); }
};

QList<int> Checked(const WAVTYPE& d) {
  QList<int> out;
  for (int i = 0; i < 32; ++i)
    if (d.Option1[i] && d.Option1[i]->isChecked()) out << i;
  return out;
}

}  // namespace

TEST(AudioFormatDialog, LoadSelectsTheChoicesOfTheState) {
  struct Case {
    int32_t rate;
    int16_t bits, channels;
    QList<int> checked;
  };
  const Case cases[] = {
      {44100, 16, 2, {2, 10, 23, 31}},
      {48000, 8, 1, {1, 10, 20, 30}},  // a rate not in the list falls back to 8000 Hz
      {11025, 4, 2, {0, 10, 21, 31}},  // the hidden 4-bit choice
      {22050, 12, 1, {2, 10, 22, 30}},  // any other size shows as 16 bits
  };
  for (const Case& c : cases) {
    FormatWindow tw(c.rate, c.bits, c.channels);
    WAVTYPE d(tw.w());
    EXPECT_EQ(Checked(d), c.checked) << c.rate << " Hz " << c.bits << " bit " << c.channels << " ch";
    EXPECT_TRUE(d.Frame1[3]->isHidden());
    EXPECT_TRUE(d.Option1[0]->isHidden());
    EXPECT_FALSE(d.Option1[0]->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ｵｰﾃﾞｨｵのﾌﾟﾛﾊﾟﾃｨ"));
  }
}

TEST(AudioFormatDialog, FormatChoicesEnableOnlyTheirSizesAndChannels) {
  FormatWindow tw(44100, 16, 2);
  WAVTYPE d(tw.w());
  auto enabled = [&](std::initializer_list<int> idx) {
    QList<bool> out;
    for (int i : idx) out << d.Option1[i]->isEnabled();
    return out;
  };
  d.Option1[11]->click();  // MS ADPCM: 4 bits only
  EXPECT_EQ(enabled({0, 1, 2, 31}), (QList<bool>{true, false, false, true}));
  EXPECT_TRUE(d.Option1[0]->isChecked());
  d.Option1[10]->click();  // back to PCM: 4 bits goes to 8
  EXPECT_EQ(enabled({0, 1, 2, 31}), (QList<bool>{false, true, true, true}));
  EXPECT_TRUE(d.Option1[1]->isChecked());
  d.Option1[13]->click();  // GSM 6.10: mono only
  EXPECT_EQ(enabled({0, 1, 2, 31}), (QList<bool>{false, false, false, false}));
  EXPECT_TRUE(d.Option1[30]->isChecked());
  d.Option1[12]->click();
  EXPECT_TRUE(d.Option1[0]->isChecked());
  EXPECT_TRUE(d.Option1[31]->isEnabled());
}

TEST(AudioFormatDialog, RecordableTimeFollowsTheChoicesOnScreen) {
  FormatWindow tw(44100, 16, 2);
  WAVTYPE d(tw.w());
  // Other programs change the free space meanwhile: the times are compared to within 1%.
  auto expectSeconds = [&](int bytesPerSecond) {
    const double free = FromFixed(GetFreeBytes(tw.system, tw.state.TempDrive));
    const double shown = TextSeconds(d.Label1[1]->text());
    EXPECT_NEAR(shown, free / bytesPerSecond, free / bytesPerSecond / 100) << d.Label1[1]->text().toStdString();
  };
  expectSeconds(176400);
  d.Option1[20]->click();
  d.Option1[30]->click();
  d.Option1[1]->click();
  // The state still holds the old format; the label shows the one on screen.
  expectSeconds(8000);
  EXPECT_EQ(tw.state.Frequency, 44100);
}

TEST(AudioFormatDialog, OkStoresTheSelectionConfirmsAndWritesTheSettings) {
  FormatWindow tw(48000, 16, 2);
  tw.dialogs.answer(MsgResult::Ok);
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<WAVTYPE&>(dlg);
    d.Option1[30]->click();
    d.Option1[1]->click();
    d.Command1[0]->click();
    return d.result();
  });
  mnuOptionAudioPropaty_Click(tw.w());
  EXPECT_EQ(tw.state.Frequency, 8000);  // 48000 was not on the list
  EXPECT_EQ(tw.state.BitsPerSample, 8);
  EXPECT_EQ(tw.state.Channels, 1);
  EXPECT_EQ(tw.state.FormatTag, 1);
  ASSERT_EQ(tw.dialogs.shown().size(), 1);
  const MessageBoxSpec& box = tw.dialogs.shown()[0].box;
  EXPECT_EQ(box.text, QStringLiteral("設定を変更しました。この設定は次回新規に作成するファイルから適用されます。"));
  EXPECT_EQ(box.title, QStringLiteral("VOSKET"));
  EXPECT_EQ(box.icon, MsgIcon::Information);
  EXPECT_EQ(tw.stored(settings::kFrequency), "8000");
  EXPECT_EQ(tw.stored(settings::kBitsPerSecond), "8");
  EXPECT_EQ(tw.stored(settings::kChannel), "1");
}

TEST(AudioFormatDialog, CancelChangesNothingButStillWritesTheSettings) {
  FormatWindow tw(22050, 16, 2);
  tw.dialogs.handleModal([](QDialog& dlg) {
    auto& d = dynamic_cast<WAVTYPE&>(dlg);
    d.Option1[23]->click();
    d.Command1[1]->click();
    return d.result();
  });
  mnuOptionAudioPropaty_Click(tw.w());
  EXPECT_EQ(tw.state.Frequency, 22050);
  EXPECT_TRUE(tw.dialogs.shown().isEmpty());
  EXPECT_EQ(tw.stored(settings::kFrequency), "22050");
  EXPECT_EQ(tw.stored(settings::kBitsPerSecond), "16");
  EXPECT_EQ(tw.stored(settings::kChannel), "2");
}
