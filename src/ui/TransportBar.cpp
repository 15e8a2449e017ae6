// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TransportBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include "ui/TransportIcons.h"

namespace {

struct ButtonInfo {
  Transport::Command command;
  const char* actionName;
  const char* tip;          // the button's tooltip and accessible name
  const char* menuText;     // its menu item, with the access key
  const char* description;  // what it does, for screen readers
  QList<QKeySequence> keys;
};

using C = Transport::Command;
const QKeySequence kSpace(Qt::Key_Space);
const ButtonInfo kButtons[Transport::kCommandCount] = {
    {C::Previous, "mnuControlPrevious", QT_TRANSLATE_NOOP("TransportBar", "先頭へ"), QT_TRANSLATE_NOOP("TransportBar", "先頭へ(&H)"),
     QT_TRANSLATE_NOOP("TransportBar", "先頭に移動します"),
     {QKeySequence(Qt::Key_Home)}},
    {C::Next, "mnuControlNext", QT_TRANSLATE_NOOP("TransportBar", "末尾へ"), QT_TRANSLATE_NOOP("TransportBar", "末尾へ(&E)"),
     QT_TRANSLATE_NOOP("TransportBar", "末尾に移動します"),
     {QKeySequence(Qt::Key_End)}},
    {C::Play, "mnuControlPlay", QT_TRANSLATE_NOOP("TransportBar", "再生"), QT_TRANSLATE_NOOP("TransportBar", "再生(&P)"),
     QT_TRANSLATE_NOOP("TransportBar", "再生します。一時停止中の再生は再開します"),
     {kSpace}},
    {C::Pause, "mnuControlPause", QT_TRANSLATE_NOOP("TransportBar", "一時停止"), QT_TRANSLATE_NOOP("TransportBar", "一時停止(&A)"),
     QT_TRANSLATE_NOOP("TransportBar", "再生か録音を一時停止します。一時停止中は再開します"),
     {kSpace}},
    {C::Back, "mnuControlBack", QT_TRANSLATE_NOOP("TransportBar", "戻る"), QT_TRANSLATE_NOOP("TransportBar", "戻る(&B)"),
     QT_TRANSLATE_NOOP("TransportBar", "1秒戻ります"),
     {QKeySequence(Qt::Key_Left)}},
    {C::Step, "mnuControlStep", QT_TRANSLATE_NOOP("TransportBar", "進む"), QT_TRANSLATE_NOOP("TransportBar", "進む(&F)"),
     QT_TRANSLATE_NOOP("TransportBar", "1秒進みます"),
     {QKeySequence(Qt::Key_Right)}},
    {C::Stop, "mnuControlStop", QT_TRANSLATE_NOOP("TransportBar", "停止"), QT_TRANSLATE_NOOP("TransportBar", "停止(&S)"),
     QT_TRANSLATE_NOOP("TransportBar", "再生か録音を停止します"),
     {QKeySequence(Qt::Key_S), QKeySequence(Qt::Key_Escape)}},
    {C::Record, "mnuControlRecord", QT_TRANSLATE_NOOP("TransportBar", "録音"), QT_TRANSLATE_NOOP("TransportBar", "録音(&R)"),
     QT_TRANSLATE_NOOP("TransportBar", "録音します。一時停止中の録音は再開します"),
     {QKeySequence(Qt::Key_R)}},
};

QString KeysText(const QList<QKeySequence>& keys) {
  QStringList texts;
  for (const QKeySequence& k : keys) texts << k.toString(QKeySequence::NativeText);
  return texts.join(QStringLiteral(" / "));
}

}  // namespace

TransportBar::TransportBar(Transport& transport, QWidget* parent) : QWidget(parent), transport_(transport) {
  setAccessibleName(tr("再生・録音ボタン"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const ButtonInfo& info : kButtons) {
    const QString tip = tr(info.tip);
    const QString keys = KeysText(info.keys);
    auto* b = new QToolButton(this);
    b->setIcon(TransportIcon(info.command));
    b->setToolTip(tip + QStringLiteral(" (") + keys + QStringLiteral(")"));
    b->setAccessibleName(tip);
    b->setAccessibleDescription(tr("%1（キー: %2）").arg(tr(info.description), keys));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // In the Tab order, but a click leaves the focus where it was (on the slider, say).
    b->setFocusPolicy(Qt::TabFocus);
    b->installEventFilter(this);
    const Transport::Command which = info.command;
    connect(b, &QToolButton::clicked, this, [this, which] {
      if (which == C::Stop && waitingToRecord_ && !transport_.isAvailable(C::Stop)) emit waitStopped();
      else transport_.perform(which);
    });
    row->addWidget(b);
    buttons_[static_cast<int>(which)] = b;

    auto* a = new QAction(tr(info.menuText), this);
    a->setObjectName(QString::fromLatin1(info.actionName));
    // Play and pause share Space, which playPause_ holds; their items only show it (after a tab,
    // as the menu shows a shortcut). As shortcuts of their own, even bound to their widgets, the
    // two would be ambiguous whenever the menu bar has the focus, and Space would do nothing.
    if (info.keys.first() == kSpace) a->setText(a->text() + QLatin1Char('\t') + keys);
    else a->setShortcuts(info.keys);
    connect(a, &QAction::triggered, b, &QToolButton::click);
    // The keys work wherever the bar is shown and enabled, also with the menus held disabled.
    addAction(a);
    actions_[static_cast<int>(which)] = a;
  }
  button(C::Pause)->setCheckable(true);

  playPause_ = new QAction(tr("再生/一時停止"), this);
  playPause_->setObjectName(QStringLiteral("actPlayPause"));
  playPause_->setShortcut(kSpace);
  connect(playPause_, &QAction::triggered, this, [this] {
    (transport_.isAvailable(C::Pause) ? button(C::Pause) : button(C::Play))->click();
  });
  addAction(playPause_);

  playSelection_ = new QAction(tr("マーク1からマーク2まで再生(&M)"), this);
  playSelection_->setObjectName(QStringLiteral("mnuControlPlaySelection"));
  playSelection_->setShortcut(QKeySequence(Qt::Key_P));
  addAction(playSelection_);
  loop_ = new QAction(tr("繰り返し再生(&L)"), this);
  loop_->setObjectName(QStringLiteral("mnuControlLoop"));
  loop_->setShortcut(QKeySequence(Qt::Key_L));
  loop_->setCheckable(true);
  addAction(loop_);

  connect(&transport_, &Transport::changed, this, &TransportBar::refresh);
  refresh();
}

bool TransportBar::eventFilter(QObject* watched, QEvent* event) {
  // A button with the focus keeps Space, which presses it, from the window's Space.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
      event->accept();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TransportBar::setWaitingToRecord(bool waiting) {
  waitingToRecord_ = waiting;
  refresh();
}

void TransportBar::refresh() {
  for (const ButtonInfo& info : kButtons) {
    const bool available = transport_.isAvailable(info.command) || (info.command == C::Stop && waitingToRecord_);
    button(info.command)->setEnabled(available);
    action(info.command)->setEnabled(available);
  }
  const Transport::State state = transport_.state();
  button(C::Pause)->setChecked(state == Transport::State::PlayPaused || state == Transport::State::RecordPaused);
  playPause_->setEnabled(transport_.isAvailable(C::Play) || transport_.isAvailable(C::Pause));
  // The typed play takes a file that is not recording, also over a play under way.
  playSelection_->setEnabled(state == Transport::State::Stopped || state == Transport::State::Playing ||
                             state == Transport::State::PlayPaused);
}
