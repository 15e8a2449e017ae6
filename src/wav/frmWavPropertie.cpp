/*
 * Builds a modal dialog of captioned, read-only text rows above an OK button. The constructor
 * makes every widget and leaves the values blank; setText then fills them one row at a time. A
 * row's index ties its caption to its value, so code that fills the dialog depends on the order of
 * the captions.
 */
#include "wav/frmWavPropertie.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/DialogPlacement.h"

frmWavPropertie::frmWavPropertie(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmWavPropertie"));
  setWindowTitle(QStringLiteral("WavFileのプロパティ"));
  setModal(true);

  // The position here is the row number that setText, text and caption take, so a new or moved
  // caption shifts the rows after it and the place of the dividing line.
  static const std::array<QString, kRows> kCaptions{
      QStringLiteral("ファイル名"),       QStringLiteral("更新日時"),     QStringLiteral("サイズ"),
      QStringLiteral("MS-DOSファイル名"), QStringLiteral("ﾒﾃﾞｨｱの長さ"), QStringLiteral("オーディオ形式")};
  // Base is the colour a line edit paints behind its text; the grey marks the values as not
  // editable while they can still be selected and copied.
  QPalette grey = palette();
  grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));

  auto* grid = new QGridLayout;
  int gridRow = 0;
  for (int row = 0; row < kRows; ++row) {
    // The line takes a grid row of its own, which is why gridRow runs apart from row: rows 0 to 3
    // sit at grid rows 0 to 3, the line at 4, rows 4 and 5 at 5 and 6.
    if (row == 4) {
      // The file system's facts above the line, the header's below.
      auto* line = new QFrame(this);
      line->setObjectName(QStringLiteral("Line1"));
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      grid->addWidget(line, gridRow++, 0, 1, 2);
    }
    Label1[row] = new QLabel(kCaptions[row], this);
    Label1[row]->setObjectName(QStringLiteral("Label1_%1").arg(row));
    Text1[row] = new QLineEdit(this);
    Text1[row]->setObjectName(QStringLiteral("Text1_%1").arg(row));
    Text1[row]->setReadOnly(true);
    Text1[row]->setFrame(false);
    Text1[row]->setPalette(grey);
    Text1[row]->setMinimumWidth(360);
    grid->addWidget(Label1[row], gridRow, 0);
    grid->addWidget(Text1[row], gridRow, 1);
    ++gridRow;
  }

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addStretch();
  auto* column = new QVBoxLayout(this);
  column->addLayout(grid);
  column->addLayout(buttons);
  // A fixed border: the dialog keeps the size its contents need. Being parented, it has no
  // task-bar entry of its own.
  column->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, &frmWavPropertie::cmdOK_Click);
  CentreOnOwnerWhenShown(*this);
}

// row must lie between 0 and kRows - 1, as for text and caption.
void frmWavPropertie::setText(int row, const QString& text) {
  Text1[row]->setText(text);
  // Long paths show from their start.
  Text1[row]->setCursorPosition(0);
}

QString frmWavPropertie::text(int row) const { return Text1[row]->text(); }
QString frmWavPropertie::caption(int row) const { return Label1[row]->text(); }

void frmWavPropertie::cmdOK_Click() { accept(); }
