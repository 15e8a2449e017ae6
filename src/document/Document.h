// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open file as the program works on it: its path, its two marks, whether it holds a recording
// not yet saved, and whether a recording into it is set up or runs. The one holder of these: the
// commands ask it and change it, and the window follows its signals (the title, the mark
// captions, the slider). It opens and saves nothing itself; the transport holds the sound.
// User-interface thread only.
#include <QObject>
#include <QString>

#include "document/CutHistory.h"
#include "document/Mark.h"

class Document : public QObject {
  Q_OBJECT
 public:
  // How a mark was given, for its caption: taken at a place (the position, the overview strip,
  // a cut moving or clearing it), or typed in the mark dialog.
  enum class MarkOrigin { Place, Typed };
  Q_ENUM(MarkOrigin)

  explicit Document(QObject* parent = nullptr);

  // The open file's path; empty before any file is in use. For a new recording, the file it
  // will be saved as.
  QString path() const { return path_; }
  // Mark 1 or 2; any other index is unset.
  Mark mark(int index) const;
  // The mark the user last set, dragged or nudged (1 or 2), which the mark nudges move; 0 for
  // none, as after an open. Kept here beside the marks, so that it goes with the file they are of.
  int chosenMark() const { return chosenMark_; }
  // A recording not yet saved.
  bool isUnsaved() const { return unsaved_; }
  // A recording into the file is set up (File > New, the command line) or runs.
  bool recordingUnderWay() const { return recordingUnderWay_; }
  // The cuts that undo can take back and redo make again; emptied when another file is opened.
  CutHistory& history() { return history_; }
  const CutHistory& history() const { return history_; }

  // A file has just become the open one: its path, no marks (a mark taken from its start would be
  // set, and a cut after mark 2 would then take the whole file), nothing unsaved, no cuts to undo. pathChanged is
  // emitted also for the path already open, which is then opened again.
  void open(const QString& path);
  // The open file is now under another name, its marks kept (a duplicate the program moved to).
  void setPath(const QString& path);
  // Sets mark 1 or 2 (another index is ignored); marksChanged follows even for the same mark, so
  // that its caption shows how it was given last.
  void setMark(int index, Mark mark, MarkOrigin origin = MarkOrigin::Place);
  void clearMarks();
  // Makes mark 1 or 2 the chosen one (another index chooses none).
  void chooseMark(int index) { chosenMark_ = index == 1 || index == 2 ? index : 0; }
  void setUnsaved(bool unsaved);
  void setRecordingUnderWay(bool underWay);

 signals:
  void pathChanged(const QString& path);
  void marksChanged(int index, Document::MarkOrigin origin);
  void unsavedChanged(bool unsaved);
  void recordingUnderWayChanged(bool underWay);

 private:
  QString path_;
  Mark marks_[2];
  int chosenMark_ = 0;
  bool unsaved_ = false;
  bool recordingUnderWay_ = false;
  CutHistory history_;
};
