#pragma once
// Files dropped on the window or any of its controls. On this desktop a list of files is dragged
// as text/uri-list; only a list of local files is taken, and only as a copy.
#include <QList>
#include <QString>
#include <Qt>

class QMimeData;
class QWidget;
class frmMain;
struct ProgramState;

// Makes the window and each control of drops() accept file drops through one event filter.
void InstallDropTargets(frmMain& f);
// The widgets that take drops: the window, its labels, the media control, the status bar, the
// slider and both toolbars.
QList<QWidget*> DropTargets(frmMain& f);

// The drag-over rule: copy when the data is a list of local files and the source offers copy,
// otherwise nothing (the pointer then refuses the drop).
Qt::DropAction AllowedDropAction(const QMimeData* data, Qt::DropActions proposed);
// Appends the dropped names to DroppedFiles in the list's own order, up to its last slot.
void CollectDroppedFiles(ProgramState& state, const QMimeData& data);
// The drop steps: collects the names and loads the first one; a list without names is ignored.
void DropFiles(frmMain& f, const QMimeData& data);
// Takes the first collected name, empties the list and loads that name.
void GET_DDFN(frmMain& f);
// Loads one dropped file: refused while recording; while playing the new file plays on.
void DnDLoadWavFile(frmMain& f, const QString& name);
