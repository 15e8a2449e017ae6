// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WavPropertiesDialog.h"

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

WavPropertiesDialog::WavPropertiesDialog(const WavPropertyRows& rows, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmWavPropertie"));
  setWindowTitle(tr("WavFileのプロパティ"));
  setModal(true);

  static const std::array<QString, kRows> kCaptions{
      tr("ファイル名"),       tr("更新日時"),     tr("サイズ"),
      tr("MS-DOSファイル名"), tr("ﾒﾃﾞｨｱの長さ"), tr("オーディオ形式")};
  QPalette grey = palette();
  grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));

  auto* grid = new QGridLayout;
  int gridRow = 0;
  for (int row = 0; row < kRows; ++row) {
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
    fields_[row]->setReadOnly(true);
    fields_[row]->setFrame(false);
    fields_[row]->setPalette(grey);
    fields_[row]->setMinimumWidth(360);
    captions_[row]->setBuddy(fields_[row]);  // names the field for screen readers
    grid->addWidget(captions_[row], gridRow, 0);
    grid->addWidget(fields_[row], gridRow, 1);
    ++gridRow;
  }

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("cmdOK"));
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
  okButton_->setFocus();

  const std::array<QString, kRows> texts{rows.fileName, rows.modified,    rows.size,
                                         rows.shortName, rows.length, rows.audioFormat};
  for (int row = 0; row < kRows; ++row) setText(row, texts[row]);
  CentreOnOwnerWhenShown(*this);
}

void WavPropertiesDialog::setText(int row, const QString& text) {
  fields_[row]->setText(text);
  // Long paths show from their start.
  fields_[row]->setCursorPosition(0);
}

QString WavPropertiesDialog::text(int row) const { return fields_[row]->text(); }
QString WavPropertiesDialog::caption(int row) const { return captions_[row]->text(); }
