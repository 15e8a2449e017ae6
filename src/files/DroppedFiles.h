// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drop of files does with their names: the first one is loaded, the others are ignored.
// The drop itself, on the window's widgets, is taken by ui/DropTargets.
#include <QString>
#include <QStringList>

struct AppContext;

// The drop command: loads the first of the dropped names (loadDroppedFile); a list without names
// is ignored.
void readDroppedFiles(AppContext& c, const QStringList& paths);
// Loads one dropped file: refused while recording; while playing the new file plays on.
void loadDroppedFile(AppContext& c, const QString& path);
