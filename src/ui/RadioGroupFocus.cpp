// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RadioGroupFocus.h"

#include <QRadioButton>
#include <algorithm>

namespace {

// Only the checked button of a group that has one is in the Tab order; the others take the
// focus by a click or the arrow keys.
void KeepOneTabStop(QWidget* group) {
  const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  const bool anyChecked = std::any_of(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); });
  for (QRadioButton* b : buttons) b->setFocusPolicy(!anyChecked || b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void EnterRadioGroupsAtTheirChoice(QWidget& root) {
  for (QRadioButton* b : root.findChildren<QRadioButton*>()) {
    if (!b->autoExclusive()) continue;
    QWidget* group = b->parentWidget();
    QObject::connect(b, &QRadioButton::toggled, group, [group] { KeepOneTabStop(group); });
    KeepOneTabStop(group);
  }
}
