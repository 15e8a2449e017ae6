// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The buttons of both toolbars, dispatched by key to the main window's menu items.
#include <QString>

class QToolBar;
class QWidget;

// Fills the file toolbar and the marks toolbar with their keyed buttons and separators. Each
// button's QAction carries its key as data(); its click runs onToolbarButton with that key.
// The menu items are the window's actions, found by their object names.
void buildToolbars(QWidget& window, QToolBar* fileBar, QToolBar* marksBar);
// Runs the window's menu item of the button with this key (exact, case-sensitive); other keys do
// nothing.
void onToolbarButton(QWidget& window, const QString& key);
