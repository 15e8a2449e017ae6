// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AudioFormatDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"
#include "ui/OkCancelButtons.h"
#include "ui/RadioGroupFocus.h"

namespace {
// One radio button to be built. The constructor's frame helper creates the button and stores it
// through this pointer to the dialog's member.
struct Choice {
  QRadioButton** button;
  int index;  // of the object name, "Option1_<index>"
  // Kept untranslated and passed to tr() when the button is made; QT_TR_NOOP only marks the
  // literal for the translation tools.
  const char* caption;
};
}  // namespace

// Builds the controls, gives them a default state and only then loads the current format. The
// recordableTime callback already runs during construction, through load(), and dialogs is kept as
// a reference that must outlive the dialog.
AudioFormatDialog::AudioFormatDialog(const RecordingFormat& current, RecordableTime recordableTime, Dialogs& dialogs,
                                     QString messageTitle, QWidget* parent)
    : QDialog(parent), recordableTime_(std::move(recordableTime)), dialogs_(dialogs),
      messageTitle_(std::move(messageTitle)) {
  setObjectName(QStringLiteral("WAVTYPE"));
  setWindowTitle(tr("ｵｰﾃﾞｨｵのﾌﾟﾛﾊﾟﾃｨ"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto frame = [this](int i, const QString& caption, std::initializer_list<Choice> choices) {
    // The group box is the parent of its radio buttons, and Qt makes sibling radio buttons
    // exclusive, so each frame holds one choice of its own.
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    auto* column = new QVBoxLayout(box);
    for (const Choice& c : choices) {
      auto* option = new QRadioButton(tr(c.caption), box);
      option->setObjectName(QStringLiteral("Option1_%1").arg(c.index));
      column->addWidget(option);
      *c.button = option;
    }
    return box;
  };
  sampleSizeBox = frame(0, tr("ｻﾝﾌﾟﾘﾝｸﾞｻｲｽﾞ"), {{&bits4, 0, "4bit"}, {&bits8, 1, "8bit"}, {&bits16, 2, QT_TR_NOOP("16ｂｉｔ")},
                                                 {&bits24, 3, QT_TR_NOOP("24ｂｉｔ")},
                                                 {&float32, 4, QT_TR_NOOP("32ｂｉｔ ﾌﾛｰﾄ")}});
  rateBox = frame(1, tr("周波数"), {{&rate8000, 20, "8000Hz"}, {&rate11025, 21, "11025Hz"},
                                              {&rate22050, 22, "22050Hz"}, {&rate44100, 23, "44100Hz"},
                                              {&rate48000, 24, "48000Hz"}, {&rate88200, 25, "88200Hz"},
                                              {&rate96000, 26, "96000Hz"}});
  channelsBox = frame(2, tr("ﾁｬﾝﾈﾙ"), {{&mono, 30, QT_TR_NOOP("ﾓﾉﾗﾙ")}, {&stereo, 31, QT_TR_NOOP("ｽﾃﾚｵ")}});
  formatBox = frame(3, tr("形式"), {{&pcm, 10, "PCM"}, {&msAdpcm, 11, "MS ADPCM"},
                                              {&imaAdpcm, 12, "IMA ADPCM"}, {&gsm610, 13, "GSM 6.10"}});
  // A format choice limits the other choices; every choice shows its recordable time.
  for (QRadioButton* choice : {bits4, bits8, bits16, bits24, float32, rate8000, rate11025, rate22050, rate44100,
                               rate48000, rate88200, rate96000, mono, stereo, pcm, msAdpcm, imaAdpcm, gsm610})
    connect(choice, &QRadioButton::clicked, this, [this, choice] { onChoiceClicked(choice); });
  // The design's state: no 4-bit PCM, and the format frame is never shown.
  bits4->setHidden(true);
  // Disabled as well as hidden, since onChoiceClicked() later switches only the enabled state and
  // leaves the button hidden.
  bits4->setEnabled(false);
  // The buttons in the hidden frame still hold the format: one loaded as MS ADPCM stays checked
  // here and comes back from chosenFormat() with tag 2.
  formatBox->setHidden(true);
  // setChecked() does not emit clicked, so neither these defaults nor load() run
  // onChoiceClicked().
  bits16->setChecked(true);
  rate44100->setChecked(true);
  stereo->setChecked(true);
  pcm->setChecked(true);

  auto* timeCaption = new QLabel(tr("録音可能時間"), this);
  recordableTimeLabel = new QLabel(this);
  recordableTimeLabel->setAccessibleDescription(tr("選んだ形式で録音できる時間"));
  recordableTimeLabel->setObjectName(QStringLiteral("Label1_1"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(sampleSizeBox, 0, 0);
  grid->addWidget(rateBox, 0, 1);
  grid->addWidget(channelsBox, 0, 2);
  grid->addWidget(formatBox, 0, 3);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(timeCaption);
  timeRow->addWidget(recordableTimeLabel, 1);
  // Spans the three columns of the visible frames, as the button row does.
  grid->addLayout(timeRow, 1, 0, 1, 3);
  grid->addLayout(MakeOkCancelButtons(this, okButton, cancelButton), 2, 0, 1, 3);
  // Keeps the dialog at its layout's size hint: the user cannot resize it, and it follows when a
  // recordable time of another length is shown.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  EnterRadioGroupsAtTheirChoice(*this);
  CentreOnOwnerWhenShown(*this);
  load(current);
}

// Checks one button in each frame, with a fallback for values that have none. For example, 12
// bits, 1 channel and 32000 Hz show as 16 bits, mono and 8000 Hz.
void AudioFormatDialog::load(const RecordingFormat& f) {
  // Both conditions are needed: 32 bits under tag 1 is not float and falls through to the 16-bit
  // button.
  const bool isFloat = f.formatTag == 3 && f.bitsPerSample == 32;
  (isFloat                  ? float32
   : f.bitsPerSample == 4  ? bits4
   : f.bitsPerSample == 8  ? bits8
   : f.bitsPerSample == 24 ? bits24
                           : bits16)
      ->setChecked(true);
  (f.channels == 1 ? mono : stereo)->setChecked(true);
  // Stays at 8000 Hz unless one of the listed rates matches exactly; there is no search for the
  // nearest.
  QRadioButton* rate = rate8000;
  for (auto [button, hz] : {std::pair{rate11025, 11025}, {rate22050, 22050}, {rate44100, 44100}, {rate48000, 48000},
                            {rate88200, 88200}, {rate96000, 96000}})
    if (f.frequency == hz) rate = button;
  rate->setChecked(true);
  switch (f.formatTag) {
    case 1:
    case 3: pcm->setChecked(true); break;  // float is a sample size of the PCM frame's
    case 2: msAdpcm->setChecked(true); break;
    case 17: imaAdpcm->setChecked(true); break;
    case 49: gsm610->setChecked(true); break;
    default: break;  // the design's PCM stays selected
  }
  // The focus starts on the size in effect, so that the arrow keys choose among the sizes.
  for (QRadioButton* size : {bits4, bits8, bits16, bits24, float32}) {
    // The dialog is not on screen yet; Qt remembers this widget and gives it the focus once the
    // window is active.
    if (size->isChecked()) size->setFocus();
  }
  // The time of the format as it was given, also when the screen shows it rounded to a choice.
  showRecordableTime(f.channels, f.frequency, f.bitsPerSample);
}

// The reverse of load(), read from the buttons at each call. 32-bit float at 48000 Hz in stereo
// goes in with tag 3 and comes out as 32 bits, 2 channels, 48000 Hz and tag 3.
RecordingFormat AudioFormatDialog::chosenFormat() const {
  RecordingFormat f;
  f.bitsPerSample = bits4->isChecked()    ? 4
                    : bits8->isChecked()  ? 8
                    : bits24->isChecked() ? 24
                    : float32->isChecked() ? 32
                                           : 16;
  f.channels = mono->isChecked() ? 1 : 2;
  // Stands for the 8000 Hz button, which the list below leaves out.
  f.frequency = 8000;
  for (auto [button, hz] : {std::pair{rate11025, 11025}, {rate22050, 22050}, {rate44100, 44100}, {rate48000, 48000},
                            {rate88200, 88200}, {rate96000, 96000}})
    if (button->isChecked()) f.frequency = hz;
  // 17, the tag of IMA ADPCM, is what remains when none of the other three is checked.
  f.formatTag = pcm->isChecked() ? 1 : msAdpcm->isChecked() ? 2 : gsm610->isChecked() ? 49 : 17;
  // Float shares the PCM button, so its tag is set from the sample size. load() needs tag 3 to
  // recognise the format again.
  if (f.formatTag == 1 && float32->isChecked()) f.formatTag = 3;
  return f;
}

void AudioFormatDialog::showRecordableTime(int channels, int rate, int bits) {
  recordableTimeLabel->setText(recordableTime_(channels, rate, bits));
}

// Runs after Qt has checked the clicked button, so chosenFormat() below already sees the new
// choice. A click on a size, rate or channel count matches no branch and only refreshes the time;
// the rates are not limited by any format.
void AudioFormatDialog::onChoiceClicked(QRadioButton* clicked) {
  // Each format allows only the sample sizes and channel counts it can carry.
  if (clicked == pcm) {  // 8, 16 or 24 bits, or 32-bit float
    bits4->setEnabled(false);
    bits8->setEnabled(true);
    bits16->setEnabled(true);
    bits24->setEnabled(true);
    float32->setEnabled(true);
    stereo->setEnabled(true);
    // Coming from an ADPCM format, the 4-bit choice is no longer allowed and moves to 8 bits; any
    // other size is kept.
    if (bits4->isChecked()) bits8->setChecked(true);
  } else if (clicked == msAdpcm || clicked == imaAdpcm) {  // 4 bits only
    bits4->setEnabled(true);
    bits8->setEnabled(false);
    bits16->setEnabled(false);
    bits24->setEnabled(false);
    float32->setEnabled(false);
    stereo->setEnabled(true);
    // Checking it also unchecks the size chosen before, as disabling a radio button does not
    // uncheck it.
    bits4->setChecked(true);
  } else if (clicked == gsm610) {  // its own sample size, mono only
    bits4->setEnabled(false);
    bits8->setEnabled(false);
    bits16->setEnabled(false);
    bits24->setEnabled(false);
    float32->setEnabled(false);
    stereo->setEnabled(false);
    // Stereo may still be checked although it is now disabled, so mono has to be chosen
    // explicitly.
    mono->setChecked(true);
  }
  const RecordingFormat f = chosenFormat();
  showRecordableTime(f.channels, f.frequency, f.bitsPerSample);
}

// Stores nothing itself: the buttons keep their state after accept(), and the new format has to be
// fetched with chosenFormat(). The message appears even if the format is the one the dialog opened
// with.
void AudioFormatDialog::onOk() {
  dialogs_.message({messageTitle_, tr("設定を変更しました。この設定は次回新規に作成するファイルから適用されます。"),
                    MsgIcon::Information, MsgButtons::Ok, MsgResult::Ok});
  accept();
}
