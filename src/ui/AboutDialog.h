// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: the program's icon, name, version, maker and support address, sized to its
// texts; copies an inquiry form to the clipboard and answers double-clicks on its labels.
#include <QDialog>

#include "context/ProgramDialogs.h"

class Desktop;
class Dialogs;
class QLabel;
class QPushButton;

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  // Builds and lays out the box over parent (the main window, whose icon it shows). Its boxes go
  // through boxes, the inquiry form to desktop's clipboard.
  AboutDialog(const AboutBoxTexts& texts, Dialogs& boxes, Desktop& desktop, QWidget* parent = nullptr);

  // 問い合わせフォーム: puts the inquiry form on the clipboard after asking.
  void onInquiry();
  // Product name, version and maker answer with a message; the comments do not.
  void onLabelDoubleClicked(const QLabel* label);

  QLabel* iconLabel = nullptr;
  QLabel* commentsLabel = nullptr;
  QLabel* productLabel = nullptr;
  QLabel* versionLabel = nullptr;
  QLabel* makerLabel = nullptr;  // maker and e-mail
  QPushButton* inquiryButton = nullptr;
  QPushButton* okButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layOut();
  void showMessage(const QString& text) const;
  // Design units (ScreenUnits.h) in pixels of the owner's screen, and back.
  int px(int units) const;
  int units(int pixels) const;

  const AboutBoxTexts texts_;
  Dialogs& boxes_;
  Desktop& desktop_;
};
