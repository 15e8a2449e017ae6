// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program's commands show in the main window, and the little they ask of it. The main
// window implements it; the commands never reach its widgets. User-interface thread only.
#include <QSize>
#include <QString>

struct WindowGeometry;
struct WindowSpot;

class MainView {
 public:
  // The labels whose text the commands set: "長さ=…", "位置=…", the free space, the recordable time.
  enum class Text { Length, Position, DiskFree, RecordableTime };
  // The status bar's panels (keys "Msg" and "RecTimerBox").
  enum class Panel { Message, RecordTimer };
  // The check-mark items of the Options menu that the commands set.
  enum class Option { RecordTimer, DisplayInterval, RecordIntoExisting };
  // The Edit menu's items that take a cut back and make it again.
  enum class EditStep { Undo, Redo };
  // The rows that the Options menu shows and hides: the two toolbars, the level meter and the
  // waveform strip.
  enum class Row { FileToolBar, MarkToolBar, LevelMeter, Overview };

  virtual ~MainView() = default;

  virtual void setText(Text which, const QString& text) = 0;
  virtual QString text(Text which) const = 0;
  virtual void setPanelText(Panel which, const QString& text) = 0;
  virtual QString panelText(Panel which) const = 0;
  // Paints a panel at once, for progress shown while a command keeps the thread busy.
  virtual void repaintPanel(Panel which) = 0;
  // The Edit menu's items of mark 1 and mark 2.
  virtual void setMarkCaption(int mark, const QString& caption) = 0;
  virtual QString markCaption(int mark) const = 0;
  virtual void setEditStep(EditStep which, const QString& caption, bool enabled) = 0;
  virtual void setOptionChecked(Option which, bool checked) = 0;
  virtual bool optionChecked(Option which) const = 0;

  // The position slider, in whole seconds.
  virtual int sliderValue() const = 0;
  virtual void setSliderValue(int seconds) = 0;
  virtual int sliderMaximum() const = 0;
  virtual void setSliderMaximum(int seconds) = 0;
  virtual void setSliderTickInterval(int seconds) = 0;  // 0: no ticks
  virtual bool sliderEnabled() const = 0;
  virtual void setSliderEnabled(bool enabled) = 0;
  // The transport buttons as a whole, and the menus with the toolbars.
  virtual bool transportEnabled() const = 0;
  virtual void setTransportEnabled(bool enabled) = 0;
  virtual void setCommandsEnabled(bool enabled) = 0;

  // What the level meter listens to: a short caption shown with it (empty: none), and the
  // sentence its tooltip and accessible description give.
  virtual void setLevelMeterInput(const QString& caption, const QString& description) = 0;

  // Shows or hides a row, with its Options item's check mark; the window lays itself out anew.
  virtual void setRowShown(Row which, bool shown) = 0;
  virtual bool rowShown(Row which) const = 0;

  // Where the window is on its screen (Settings.h), its least size in pixels of that screen, and
  // placing it before it shows: its frame's top left corner and its size.
  virtual WindowGeometry windowGeometry() const = 0;
  virtual QSize designSize() const = 0;
  virtual void placeWindow(const WindowSpot& spot) = 0;

  virtual void setTitle(const QString& title) = 0;
  virtual QString title() const = 0;
  // Lets pending window events run (a long command's progress, drops, the device's news).
  virtual void processEvents() = 0;
  // Asks the window to close, as its close box does; true when it has closed.
  virtual bool requestClose() = 0;
};
