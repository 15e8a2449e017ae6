#pragma once
// What a drop of files does with their names: the first one is loaded, the others are ignored.
// The drop itself, on the window's widgets, is taken by ui/DropTargets.
#include <QString>
#include <QStringList>

struct AppContext;
struct ProgramState;

// Appends the dropped names to DroppedFiles in the list's own order, up to its last slot.
void CollectDroppedFiles(ProgramState& state, const QStringList& paths);
// The drop steps: collects the names, takes the first, empties the list and loads that name; a
// list without names is ignored.
void readDroppedFiles(AppContext& c, const QStringList& paths);
// Loads one dropped file: refused while recording; while playing the new file plays on.
void loadDroppedFile(AppContext& c, const QString& path);
