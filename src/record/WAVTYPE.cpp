/*
 * The recording format is chosen with radio buttons, whose indexes in Option1 are translated from
 * the program state on loading and back to numbers on OK. The constructor creates the buttons,
 * gives each frame a default and then loads the state. A click adjusts what the other frames allow
 * and works out the recordable time anew from the buttons on screen. Nothing reaches the state
 * before OK.
 */
#include "record/WAVTYPE.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/SystemHelpers.h"
#include "app/frmMain.h"
#include "platform/DialogPlacement.h"
#include "record/OkCancelButtons.h"

namespace {
// The index is both the button's slot in Option1 and the number in its object name; the caption is
// read as UTF-8.
struct Choice {
  int index;
  const char* caption;
};
}  // namespace

WAVTYPE::WAVTYPE(frmMain& f) : QDialog(&f), f_(f) {
  setObjectName(QStringLiteral("WAVTYPE"));
  setWindowTitle(QStringLiteral("ｵｰﾃﾞｨｵのﾌﾟﾛﾊﾟﾃｨ"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto frame = [this](int i, const QString& caption, std::initializer_list<Choice> choices) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    auto* column = new QVBoxLayout(box);
    for (const Choice& c : choices) {
      auto* option = new QRadioButton(QString::fromUtf8(c.caption), box);
      option->setObjectName(QStringLiteral("Option1_%1").arg(c.index));
      column->addWidget(option);
      Option1[c.index] = option;
      // Connected to clicked, which setChecked() does not emit, so select() can change buttons
      // inside Option1_Click without running it again. The index is captured by value because the
      // list of choices is gone when a click comes.
      connect(option, &QRadioButton::clicked, this, [this, idx = c.index] { Option1_Click(idx); });
    }
    Frame1[i] = box;
  };
  frame(0, QStringLiteral("ｻﾝﾌﾟﾘﾝｸﾞｻｲｽﾞ"), {{0, "4bit"}, {1, "8bit"}, {2, "16ｂｉｔ"}});
  frame(1, QStringLiteral("周波数"), {{20, "8000Hz"}, {21, "11025Hz"}, {22, "22050Hz"}, {23, "44100Hz"}});
  frame(2, QStringLiteral("ﾁｬﾝﾈﾙ"), {{30, "ﾓﾉﾗﾙ"}, {31, "ｽﾃﾚｵ"}});
  frame(3, QStringLiteral("形式"), {{10, "PCM"}, {11, "MS ADPCM"}, {12, "IMA ADPCM"}, {13, "GSM 6.10"}});
  // The design's state: no 4-bit PCM, and the format frame is never shown.
  Option1[0]->setHidden(true);
  Option1[0]->setEnabled(false);
  Frame1[3]->setHidden(true);
  // One checked button in each frame is what the on-screen readers rely on, as their last value
  // stands for "none of the others".
  Option1[2]->setChecked(true);
  Option1[23]->setChecked(true);
  Option1[31]->setChecked(true);
  Option1[10]->setChecked(true);

  Label1[0] = new QLabel(QStringLiteral("録音可能時間"), this);
  Label1[1] = new QLabel(this);
  Label1[1]->setObjectName(QStringLiteral("Label1_1"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(Frame1[0], 0, 0);
  grid->addWidget(Frame1[1], 0, 1);
  grid->addWidget(Frame1[2], 0, 2);
  grid->addWidget(Frame1[3], 0, 3);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(Label1[0]);
  timeRow->addWidget(Label1[1], 1);
  grid->addLayout(timeRow, 1, 0, 1, 3);
  grid->addLayout(MakeOkCancelButtons(this, Command1), 2, 0, 1, 3);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  CentreOnOwnerWhenShown(*this);
  Form_Load();
}

bool WAVTYPE::selected(int index) const { return Option1[index]->isChecked(); }
// Checking a button unchecks the others in its frame, and it works from code on hidden or disabled
// buttons too.
void WAVTYPE::select(int index) { Option1[index]->setChecked(true); }
void WAVTYPE::enable(int index, bool on) { Option1[index]->setEnabled(on); }

void WAVTYPE::Form_Load() {
  const ProgramState& s = f_.state;
  // Values without a button fall to the last choice of each line: 16 bits, stereo and 8000 Hz. A
  // stored 48000, for instance, selects button 20.
  select(s.BitsPerSample == 4 ? 0 : s.BitsPerSample == 8 ? 1 : 2);
  select(s.Channels == 1 ? 30 : 31);
  select(s.Frequency == 11025 ? 21 : s.Frequency == 22050 ? 22 : s.Frequency == 44100 ? 23 : 20);
  switch (s.FormatTag) {
    case 1: select(10); break;
    case 2: select(11); break;
    case 17: select(12); break;
    case 49: select(13); break;
    default: break;  // the design's PCM stays selected
  }
  // Selecting from code runs no click handler, so the first time is shown here, from the stored
  // values.
  showRecordableTime(s.Channels, s.Frequency, s.BitsPerSample);
}

int WAVTYPE::bitsOnScreen() const { return selected(0) ? 4 : selected(1) ? 8 : 16; }
int WAVTYPE::channelsOnScreen() const { return selected(30) ? 1 : 2; }
int WAVTYPE::rateOnScreen() const {
  return selected(23) ? 44100 : selected(22) ? 22050 : selected(21) ? 11025 : 8000;
}

void WAVTYPE::showRecordableTime(int channels, int rate, int bits) {
  // The free space is asked for at each call, so the time follows the disk as well as the chosen
  // format.
  const FixedPoint free = GetFreeBytes(f_.services.system, f_.state.TempDrive);
  Label1[1]->setText(SecondsToText(RecordableSeconds(free, channels, rate, bits)));
}

void WAVTYPE::Option1_Click(int index) {
  // Each format allows only the sample sizes and channel counts it can carry.
  switch (index) {
    case 10:  // PCM: 8 or 16 bits
      enable(0, false);
      enable(1, true);
      enable(2, true);
      enable(31, true);
      // Disabling a checked button does not uncheck it: coming from ADPCM, 4 bits would stay
      // selected, so the choice moves to 8 bits. A choice of 8 or 16 bits is kept.
      if (selected(0)) select(1);
      break;
    case 11:  // MS ADPCM
    case 12:  // IMA ADPCM: 4 bits only
      enable(0, true);
      enable(1, false);
      enable(2, false);
      enable(31, true);
      select(0);
      break;
    case 13:  // GSM 6.10: its own sample size, mono only
      enable(0, false);
      enable(1, false);
      enable(2, false);
      enable(31, false);
      // Stereo has just been disabled, so mono is selected in its place; the later cases that
      // allow stereo again leave mono selected.
      select(30);
      break;
    default: break;
  }
  // Comes after the switch so that the time counts any sample size or channel count changed there.
  showRecordableTime(channelsOnScreen(), rateOnScreen(), bitsOnScreen());
}

void WAVTYPE::Command1_Click(int index) {
  if (index != 0) {
    reject();
    return;
  }
  ProgramState& s = f_.state;
  s.BitsPerSample = static_cast<int16_t>(bitsOnScreen());
  s.Channels = static_cast<int16_t>(channelsOnScreen());
  s.Frequency = rateOnScreen();
  // The reverse of the switch in Form_Load; 17 is what remains when buttons 10, 11 and 13 are all
  // unchecked.
  s.FormatTag = selected(10) ? 1 : selected(11) ? 2 : selected(13) ? 49 : 17;
  f_.Msg(QStringLiteral("設定を変更しました。この設定は次回新規に作成するファイルから適用されます。"),
         MsgIcon::Information);
  accept();
}
