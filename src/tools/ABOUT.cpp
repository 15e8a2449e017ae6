/*
 * Builds the About dialog in its constructor and answers its clicks. The widgets and their fonts
 * are made first, because Form_Load then fills in the texts, measures them in those fonts and
 * derives every position and the window size from the result. The layout is worked out in twips at
 * the main window's scale and becomes pixels when it is applied. Afterwards the buttons copy the
 * inquiry form or close the dialog, and an event filter turns double-clicks on the labels into
 * messages.
 */
#include "tools/ABOUT.h"

#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/Numbers.h"
#include "app/Settings.h"
#include "ui/ScreenUnits.h"
#include "app/frmMain.h"
#include "platform/AppInfo.h"
#include "platform/Desktop.h"
#include "platform/DialogPlacement.h"
#include "tools/AboutBox.h"

namespace {
constexpr int m = 100;  // margin, twips
constexpr int kIconPixels = 32;

// The size a label needs for its text in its own font (one line high when empty).
QSize TextSize(const QLabel* label) {
  const QFontMetrics fm(label->font());
  if (label->text().isEmpty()) return {0, fm.height()};
  // No word-wrap flag is passed, so only the text's own line breaks count. The extra pixel leaves
  // a little slack in the width.
  return fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label->text()).size() +
         QSize(1, 0);
}
}  // namespace

// The main window is the dialog's parent and is also kept as a reference, so it has to outlive the
// dialog.
ABOUT::ABOUT(frmMain& f) : QDialog(&f), f_(f) {
  setObjectName(QStringLiteral("ABOUT"));
  // A fixed border with a title only: no minimise, maximise or close buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QFont font;
  // The families are tried in this order; the last one serves systems without the first two.
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setPointSizeF(9.75);
  setFont(font);

  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  QPalette darkBlue = palette();
  // WindowText is the palette role a label draws its text with.
  darkBlue.setColor(QPalette::WindowText, QColor(0, 0, 128));
  for (int i = 0; i < 4; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setPalette(darkBlue);
    // QLabel has no double-click signal, so the dialog watches the labels' events itself.
    Label1[i]->installEventFilter(this);
  }
  Label1[0]->setWordWrap(true);
  Label1[0]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1[2]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1[3]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont big = font;
  big.setPointSize(36);
  big.setUnderline(true);
  Label1[1]->setFont(big);

  Command1[0] = new QPushButton(QStringLiteral("問い合わせフォーム"), this);
  Command1[1] = new QPushButton(QStringLiteral("了解"), this);
  for (int i = 0; i < 2; ++i) {
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    // The index is captured by value, so each button keeps its own number after the loop.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // 了解 is the default button; Esc closes the dialog as well.
  Command1[1]->setDefault(true);
  // Push buttons in a dialog are auto-default, and the focused one would take Enter. With this
  // off, Enter stays with the default button even while this one has the focus.
  Command1[0]->setAutoDefault(false);

  Form_Load();
}

// At 15 twips per pixel, 100 twips are 6.67 pixels and become 7; the other way, 32 pixels become
// 480 twips.
int ABOUT::px(int tw) const { return static_cast<int>(RoundHalfEven(tw / TwipsPerPixel(&f_))); }
int ABOUT::twips(int pixels) const { return static_cast<int>(RoundHalfEven(pixels * TwipsPerPixel(&f_))); }

void ABOUT::Form_Load() {
  AppInfo& app = f_.services.app;
  setWindowTitle(app.FileDescription() + QStringLiteral("について"));

  // Every placement is worked out in twips and then set in pixels.
  struct Box {
    int left, top, width, height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
  };
  auto place = [this](QWidget* w, const Box& b) { w->setGeometry(px(b.left), px(b.top), px(b.width), px(b.height)); };
  // Measures the label as it stands, so its text has to be set before this is called.
  auto textBox = [this](const QLabel* l, int left, int top) {
    const QSize s = TextSize(l);
    return Box{left, top, twips(s.width()), twips(s.height())};
  };

  QIcon icon = f_.windowIcon();
  if (icon.isNull()) icon = QIcon(QStringLiteral(":/tools/icons/Vosket.svg"));
  Picture1->setPixmap(icon.pixmap(kIconPixels, kIconPixels));
  const Box pic{m, m, twips(kIconPixels), twips(kIconPixels)};
  // At 15 twips per pixel the icon ends at 100 + 480 = 580, and the texts start at 780.
  const int x = pic.right() + 2 * m;

  Label1[0]->setText(app.Comments());
  const Box l0 = textBox(Label1[0], x, m);
  Label1[1]->setText(app.ProductName());
  const Box l1 = textBox(Label1[1], x, l0.bottom() + 200);
  Label1[2]->setText(AboutVersionText(app.VersionMajor(), app.VersionMinor()));
  // The top is a placeholder: it depends on the height, which is known only once the text is
  // measured.
  Box l2 = textBox(Label1[2], l1.right() + m, 0);
  l2.top = l1.bottom() - l2.height;  // the two texts share their bottom line
  Label1[3]->setText(app.CompanyName() + QLatin1Char('\n') + app.SupportEmail());
  // This left edge is provisional. It gives the text its share in the window width and is replaced
  // by the centred position once that width is known.
  Box l3 = textBox(Label1[3], 2 * m, l1.bottom() + 400);

  // Label1[1] needs no place in the maximum, since Label1[2] starts to the right of it.
  const int clientWidth = std::max({l0.right(), l2.right(), l3.right()}) + 2 * m;

  Box b0{0, l3.bottom() + 200, twips(Command1[0]->sizeHint().width()), 0};
  Box b1{0, b0.top, twips(Command1[1]->sizeHint().width()), 0};
  // Both buttons get the height of the taller one, and at least 375 twips.
  b0.height = b1.height = std::max({375, twips(Command1[0]->sizeHint().height()), twips(Command1[1]->sizeHint().height())});
  // The pair is centred with a gap of 200. For a width of 6000 and buttons of 1800 and 900, the
  // first starts at 1550 and the second at 3550, which leaves 1550 on the right.
  b0.left = (clientWidth - b0.width - b1.width - 2 * m) / 2;
  b1.left = b0.right() + 2 * m;
  const int clientHeight = b0.bottom() + 400;
  l3.left = (clientWidth - l3.width) / 2;

  place(Picture1, pic);
  place(Label1[0], l0);
  place(Label1[1], l1);
  place(Label1[2], l2);
  place(Label1[3], l3);
  place(Command1[0], b0);
  place(Command1[1], b1);
  setFixedSize(px(clientWidth), px(clientHeight));
  CentreOnOwnerWhenShown(*this);
}

void ABOUT::Command1_Click(int index) {
  if (index == 1) {
    accept();
    return;
  }
  AppInfo& app = f_.services.app;
  // Answering No leaves the clipboard as it was. In both cases the dialog stays open.
  if (f_.Msg(app.ProductName() + QStringLiteral("の問い合わせフォームをクリップボードにコピーします。"),
             MsgIcon::Information, MsgButtons::YesNo) == MsgResult::No) {
    return;
  }
  f_.services.desktop.SetClipboardText(InquiryFormText(app.ProductName(), app.SupportEmail(), app.VersionMajor(),
                                                       app.VersionMinor(), app.VersionRevision()));
}

void ABOUT::Label1_DblClick(int index) {
  switch (index) {
    case 1: f_.Msg(QStringLiteral("なかなかいいソフトでしょ。")); break;
    case 2: f_.Msg(AboutRevisionText(f_.services.app.VersionRevision())); break;
    case 3: f_.Msg(QStringLiteral("痛い。つつかないでください。")); break;
    // Label1[0] has no message, though its double-click is still consumed by the event filter.
    default: break;
  }
}

bool ABOUT::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    for (int i = 0; i < 4; ++i) {
      if (watched == Label1[i]) {
        Label1_DblClick(i);
        return true;
      }
    }
  }
  // Everything but a double-click on one of the four labels takes its normal course.
  return QDialog::eventFilter(watched, event);
}
