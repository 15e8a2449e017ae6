// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AboutDialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/ScreenUnits.h"
#include "platform/Desktop.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"

namespace {
constexpr int m = 100;  // margin, design units
constexpr int kIconPixels = 32;

// The size a label needs for its text in its own font (one line high when empty).
QSize TextSize(const QLabel* label) {
  // The rectangle is far larger than the texts need and no word-wrap flag is passed, so a new line
  // starts only where the text itself has a line break.
  const QFontMetrics fm(label->font());
  // With no width but a full line's height, an empty text still keeps the labels below it at their
  // distance.
  if (label->text().isEmpty()) return {0, fm.height()};
  return fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label->text()).size() +
         QSize(1, 0);
}
}  // namespace

// The texts are copied, but boxes and desktop are kept as references and must outlive the dialog.
// Fonts are set before layOut() because it measures each text in its label's font; a font changed
// afterwards would no longer fit the geometry.
AboutDialog::AboutDialog(const AboutBoxTexts& texts, Dialogs& boxes, Desktop& desktop, QWidget* parent)
    : QDialog(parent), texts_(texts), boxes_(boxes), desktop_(desktop) {
  setObjectName(QStringLiteral("ABOUT"));
  // A fixed border with a title only: no minimise, maximise or close buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setPointSizeF(9.75);
  setFont(font);

  iconLabel = new QLabel(this);
  iconLabel->setObjectName(QStringLiteral("Picture1"));
  commentsLabel = new QLabel(this);
  productLabel = new QLabel(this);
  versionLabel = new QLabel(this);
  makerLabel = new QLabel(this);
  int index = 0;
  for (QLabel* label : {commentsLabel, productLabel, versionLabel, makerLabel}) {
    // The names follow the order of the list, from Label1_0 for the comments to Label1_3 for the
    // maker, so reordering the list renames the labels.
    label->setObjectName(QStringLiteral("Label1_%1").arg(index++));
    // QLabel has no double-click signal, so the dialog picks the event up in eventFilter().
    label->installEventFilter(this);
  }
  commentsLabel->setWordWrap(true);
  commentsLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  versionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  makerLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont big = font;
  big.setPointSize(36);
  big.setUnderline(true);
  productLabel->setFont(big);

  inquiryButton = new QPushButton(tr("問い合わせフォーム"), this);
  inquiryButton->setObjectName(QStringLiteral("Command1_0"));
  okButton = new QPushButton(tr("了解"), this);
  okButton->setObjectName(QStringLiteral("Command1_1"));
  connect(inquiryButton, &QPushButton::clicked, this, &AboutDialog::onInquiry);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  // 了解 is the default button; Esc closes the dialog as well.
  okButton->setDefault(true);
  // Buttons in a dialog are auto-default unless told otherwise, and the focus would then make this
  // one the default in place of 了解.
  inquiryButton->setAutoDefault(false);

  layOut();
  iconLabel->setAccessibleName(tr("アイコン"));
  // This test has to follow layOut(), which fills the label; before that the text is empty in
  // every case.
  if (commentsLabel->text().isEmpty()) commentsLabel->setAccessibleName(tr("コメントなし"));
  okButton->setFocus();
}

// Measured on the owner's screen, where the box appears.
int AboutDialog::px(int units) const { return DesignUnitsToPixels(parentWidget() ? parentWidget() : this, units); }
// Measures against the same widget as px(), so that sizes converted here and placed there use one
// scale.
int AboutDialog::units(int pixels) const {
  return PixelsToDesignUnits(parentWidget() ? parentWidget() : this, pixels);
}

// Works from top to bottom, each box starting from the edges of those before it. A label's text
// must be set before textBox() measures it, and whatever is centred waits until the client width
// is known.
void AboutDialog::layOut() {
  setWindowTitle(texts_.windowTitle);
  // Every placement is worked out in design units and then set in pixels.
  struct Box {
    int left, top, width, height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
  };
  auto place = [this](QWidget* w, const Box& b) { w->setGeometry(px(b.left), px(b.top), px(b.width), px(b.height)); };
  auto textBox = [this](const QLabel* l, int left, int top) {
    const QSize s = TextSize(l);
    return Box{left, top, units(s.width()), units(s.height())};
  };

  QIcon icon = parentWidget() ? parentWidget()->windowIcon() : QIcon();
  if (icon.isNull()) icon = QIcon(QStringLiteral(":/ui/icons/Vosket.svg"));
  iconLabel->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
  const Box pic{m, m, units(kIconPixels), units(kIconPixels)};
  const int x = pic.right() + 2 * m;

  commentsLabel->setText(texts_.comments);
  const Box l0 = textBox(commentsLabel, x, m);
  productLabel->setText(texts_.productName);
  const Box l1 = textBox(productLabel, x, l0.bottom() + 200);
  versionLabel->setText(texts_.version);
  // The top of 0 is a placeholder, since the real one depends on the height measured here.
  Box l2 = textBox(versionLabel, l1.right() + m, 0);
  l2.top = l1.bottom() - l2.height;  // the two texts share their bottom line
  makerLabel->setText(texts_.maker);
  // The left edge is provisional but counts in the width: a maker text 3000 wide ends at 3200,
  // which makes the client 3400 wide if nothing reaches further, and centring puts it back at 200.
  Box l3 = textBox(makerLabel, 2 * m, l1.bottom() + 400);

  // The product name can be left out, because the version starts to the right of it.
  const int clientWidth = std::max({l0.right(), l2.right(), l3.right()}) + 2 * m;

  Box b0{0, l3.bottom() + 200, units(inquiryButton->sizeHint().width()), 0};
  Box b1{0, b0.top, units(okButton->sizeHint().width()), 0};
  b0.height = b1.height = std::max({375, units(inquiryButton->sizeHint().height()), units(okButton->sizeHint().height())});
  // Centres the two buttons and the gap of 200 as one group. With a client width of 6000 and
  // buttons of 2000 and 1000, they start at 1400 and 3600 and leave 1400 free on the right.
  b0.left = (clientWidth - b0.width - b1.width - 2 * m) / 2;
  b1.left = b0.right() + 2 * m;
  const int clientHeight = b0.bottom() + 400;
  l3.left = (clientWidth - l3.width) / 2;

  place(iconLabel, pic);
  place(commentsLabel, l0);
  place(productLabel, l1);
  place(versionLabel, l2);
  place(makerLabel, l3);
  place(inquiryButton, b0);
  place(okButton, b1);
  // There is no layout to move the labels, so the size is fixed to the one they were placed for.
  setFixedSize(px(clientWidth), px(clientHeight));
  CentreOnOwnerWhenShown(*this);
}

void AboutDialog::onInquiry() {
  if (boxes_.message({texts_.messageTitle,
                      tr("%1の問い合わせフォームをクリップボードにコピーします。").arg(texts_.productName),
                      MsgIcon::Information, MsgButtons::YesNo, MsgResult::Yes}) == MsgResult::No) {
    return;
  }
  desktop_.SetClipboardText(texts_.inquiryForm);
}

// Labels are told apart by pointer, and one that matches no branch, such as the comments, shows
// nothing.
void AboutDialog::onLabelDoubleClicked(const QLabel* label) {
  if (label == productLabel) showMessage(tr("なかなかいいソフトでしょ。"));
  else if (label == versionLabel) showMessage(texts_.revision);
  else if (label == makerLabel) showMessage(tr("痛い。つつかないでください。"));
}

void AboutDialog::showMessage(const QString& text) const {
  boxes_.message({texts_.messageTitle, text, MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (const QLabel* label : {commentsLabel, productLabel, versionLabel, makerLabel}) {
      if (watched == label) {
        onLabelDoubleClicked(label);
        // The event stops here for all four labels, also for the comments, which have no answer.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
