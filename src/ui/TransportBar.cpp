#include "ui/TransportBar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "ui/TransportIcons.h"

namespace {

struct ButtonInfo {
  Transport::Command command;
  const char16_t* tip;
};

using C = Transport::Command;
const ButtonInfo kButtons[Transport::kCommandCount] = {
    {C::Previous, u"先頭へ"}, {C::Next, u"末尾へ"}, {C::Play, u"再生"}, {C::Pause, u"一時停止"},
    {C::Back, u"戻る"},       {C::Step, u"進む"},   {C::Stop, u"停止"}, {C::Record, u"録音"},
};

}  // namespace

TransportBar::TransportBar(Transport& transport, QWidget* parent) : QWidget(parent), transport_(transport) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const ButtonInfo& info : kButtons) {
    auto* b = new QToolButton(this);
    b->setIcon(TransportIcon(info.command));
    b->setToolTip(QString::fromUtf16(info.tip));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setFocusPolicy(Qt::NoFocus);
    const Transport::Command which = info.command;
    connect(b, &QToolButton::clicked, this, [this, which] { transport_.perform(which); });
    row->addWidget(b);
    buttons_[static_cast<int>(which)] = b;
  }
  connect(&transport_, &Transport::changed, this, &TransportBar::refresh);
  refresh();
}

void TransportBar::refresh() {
  for (const ButtonInfo& info : kButtons) button(info.command)->setEnabled(transport_.isAvailable(info.command));
}
