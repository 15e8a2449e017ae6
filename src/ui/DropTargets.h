// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped on the window or any of its controls. On this desktop a list of files is dragged
// as text/uri-list; only a list of local files is taken, and only as a copy. What the drop does
// with the names is files/DroppedFiles.
#include <QList>
#include <Qt>

class QMimeData;
class QWidget;
class QObject;
struct AppContext;

// Makes each of targets (the window and its controls) accept file drops through one event filter,
// owned by owner.
void InstallDropTargets(AppContext& c, QObject& owner, const QList<QWidget*>& targets);

// The drag-over rule: copy when the data is a list of local files and the source offers copy,
// otherwise nothing (the pointer then refuses the drop).
Qt::DropAction AllowedDropAction(const QMimeData* data, Qt::DropActions proposed);
// A drop's data: a list of local files goes to readDroppedFiles with their names; other data is
// ignored.
void DropFiles(AppContext& c, const QMimeData& data);
