// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecordStartDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/DialogPlacement.h"
#include "ui/OkCancelButtons.h"

namespace {
// Builds a fixed-size dialog of three rows, each a tick box with its number field, and hands what
// they show back as a RecordStartValues. The constructor fills the widgets from the values passed
// in, then enableFields() greys the numbers whose option is off, once at the start and again after
// each toggle. The widgets themselves hold the state, so values() simply reads them and keeps no
// copy.
QSpinBox* NumberField(QWidget* parent, const char* name, int min, int max, int value, const QString& accessibleName) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(QLatin1String(name));
  // The range must come before the value, which is clamped to the range in force. A new spin box
  // spans 0 to 99, so a level of -40 set first would turn into 0, and then into -1 under the
  // level's range.
  field->setRange(min, max);
  field->setValue(value);
  field->setAccessibleName(accessibleName);
  // A reader that lands in the box's own editor hears the same name.
  if (auto* editor = field->findChild<QLineEdit*>()) editor->setAccessibleName(accessibleName);
  return field;
}
}  // namespace

RecordStartDialog::RecordStartDialog(const RecordStartValues& v, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RECORDSTART"));
  setWindowTitle(tr("録音の開始"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  preRecordBox = new QCheckBox(tr("録音ボタンの前の音も録音する"), this);
  preRecordBox->setObjectName(QStringLiteral("PreRecord"));
  preRecordBox->setChecked(v.preRecord);
  preRecordSeconds = NumberField(this, "PreRecordSeconds", 1, RecordStartValues::kMaxPreRecordSeconds, v.preRecordSeconds,
                                 tr("録音ボタンの前に録音する秒数"));
  triggerBox = new QCheckBox(tr("音が入ってから録音を始める"), this);
  triggerBox->setObjectName(QStringLiteral("Trigger"));
  triggerBox->setChecked(v.trigger);
  levelDb = NumberField(this, "TriggerLevel", RecordStartValues::kLowestLevelDb, -1, v.levelDb, tr("録音を始める音の大きさ（dBFS）"));
  pauseBox = new QCheckBox(tr("無音が続いたら一時停止する"), this);
  pauseBox->setObjectName(QStringLiteral("TriggerPause"));
  pauseBox->setChecked(v.pauseOnSilence);
  pauseSeconds = NumberField(this, "TriggerPauseSeconds", 1, RecordStartValues::kMaxPauseSeconds, v.pauseSeconds,
                             tr("一時停止するまでの無音の秒数"));

  auto* grid = new QGridLayout;
  const auto row = [&](int r, QWidget* box, QSpinBox* field, const QString& unit) {
    grid->addWidget(box, r, 0);
    grid->addWidget(field, r, 1);
    grid->addWidget(new QLabel(unit, this), r, 2);
  };
  row(0, preRecordBox, preRecordSeconds, tr("秒"));
  row(1, triggerBox, levelDb, tr("dBFS 以上"));
  row(2, pauseBox, pauseSeconds, tr("秒"));
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addWidget(new QLabel(tr("音が入るのを待つ間、状態表示は「待機中」になります。"), this));
  column->addLayout(MakeOkCancelButtons(this, okButton, cancelButton));
  column->setSizeConstraint(QLayout::SetFixedSize);

  // Connected after the boxes got their first state, so those changes reach no slot; the direct
  // call below sets the fields for the opening values.
  for (QCheckBox* box : {preRecordBox, triggerBox, pauseBox}) connect(box, &QCheckBox::toggled, this, [this] { enableFields(); });
  enableFields();
  CentreOnOwnerWhenShown(*this);
  preRecordBox->setFocus();
}

// A number counts only with its option on; the pause belongs to the trigger.
void RecordStartDialog::enableFields() {
  preRecordSeconds->setEnabled(preRecordBox->isChecked());
  levelDb->setEnabled(triggerBox->isChecked());
  pauseBox->setEnabled(triggerBox->isChecked());
  // Both boxes are tested because a disabled pauseBox keeps its tick: with the trigger off it may
  // still read as checked.
  pauseSeconds->setEnabled(triggerBox->isChecked() && pauseBox->isChecked());
}

// Disabled fields are read as well, so pauseOnSilence can be true while trigger is false, and a
// number survives its option being switched off.
RecordStartValues RecordStartDialog::values() const {
  RecordStartValues v;
  v.preRecord = preRecordBox->isChecked();
  v.preRecordSeconds = preRecordSeconds->value();
  v.trigger = triggerBox->isChecked();
  v.levelDb = levelDb->value();
  v.pauseOnSilence = pauseBox->isChecked();
  v.pauseSeconds = pauseSeconds->value();
  return v;
}
