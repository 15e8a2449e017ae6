// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WavPropertiesDialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/WavProperties.h"
#include "platform/DialogPlacement.h"

// CustomizeWindowHint drops the default title bar hints, so only the title and the close button
// are asked for. The rows are built first, then coloured, and filled last through setText.
WavPropertiesDialog::WavPropertiesDialog(const WavPropertyRows& rows, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmWavPropertie"));
  setWindowTitle(tr("WavFileのプロパティ"));
  setModal(true);

  // Translated each time: the language may have changed since the last one was shown.
  const std::array<QString, kRows> kCaptions{
      tr("ファイル名"),       tr("更新日時"),     tr("サイズ"),
      tr("MS-DOSファイル名"), tr("ﾒﾃﾞｨｱの長さ"), tr("オーディオ形式")};

  auto* grid = new QGridLayout;
  int gridRow = 0;
  for (int row = 0; row < kRows; ++row) {
    // The line takes a grid row of its own, so gridRow runs one ahead of row from here on: rows 4
    // and 5 land in grid rows 5 and 6.
    if (row == 4) {
      // The file system's facts above the line, the header's below.
      auto* line = new QFrame(this);
      line->setObjectName(QStringLiteral("Line1"));
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      line->setAccessibleName(tr("区切り"));
      grid->addWidget(line, gridRow++, 0, 1, 2);
    }
    captions_[row] = new QLabel(kCaptions[row], this);
    captions_[row]->setObjectName(QStringLiteral("Label1_%1").arg(row));
    fields_[row] = new QLineEdit(this);
    fields_[row]->setObjectName(QStringLiteral("Text1_%1").arg(row));
    // Read-only, unlike disabled, still lets the user select and copy the text.
    fields_[row]->setReadOnly(true);
    fields_[row]->setFrame(false);
    fields_[row]->setMinimumWidth(360);
    captions_[row]->setBuddy(fields_[row]);  // names the field for screen readers
    grid->addWidget(captions_[row], gridRow, 0);
    grid->addWidget(fields_[row], gridRow, 1);
    ++gridRow;
  }

  // Needs all the fields to exist, as it goes through the whole of fields_.
  colourFields();

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("cmdOK"));
  // Enter presses OK, also while the focus is in one of the fields.
  okButton_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  // A fixed border: the dialog keeps the size its contents need. Being parented, it has no
  // task-bar entry of its own.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
  // The fields come before the button in the tab order, so without this the focus would start in
  // the file name.
  okButton_->setFocus();

  // Must keep the order of kCaptions, since caption and text are matched by index alone.
  const std::array<QString, kRows> texts{rows.fileName, rows.modified,    rows.size,
                                         rows.shortName, rows.length, rows.audioFormat};
  for (int row = 0; row < kRows; ++row) setText(row, texts[row]);
  CentreOnOwnerWhenShown(*this);
}

// QLineEdit::setText leaves the cursor at the end, which would scroll a long text to its tail. The
// row indexes fields_ directly, so it must lie from 0 to kRows - 1.
void WavPropertiesDialog::setText(int row, const QString& text) {
  fields_[row]->setText(text);
  // Long paths show from their start.
  fields_[row]->setCursorPosition(0);
}

QString WavPropertiesDialog::text(int row) const { return fields_[row]->text(); }
QString WavPropertiesDialog::caption(int row) const { return captions_[row]->text(); }

// The fields hold Base and Text colours set explicitly, which do not follow a new theme by
// themselves, so they are worked out again. Setting a field's palette notifies the field, not this
// dialog, so this does not call itself.
void WavPropertiesDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) colourFields();
}

void WavPropertiesDialog::colourFields() {
  QPalette fieldColours = palette();
  // Each group is set separately, because a palette may use other colours for an inactive or
  // disabled window.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    fieldColours.setColor(group, QPalette::Base, fieldColours.color(group, QPalette::Window));
    fieldColours.setColor(group, QPalette::Text, fieldColours.color(group, QPalette::WindowText));
  }
  for (QLineEdit* field : fields_) field->setPalette(fieldColours);
}
