// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "platform/LocalFileNames.h"

namespace {

QMessageBox::Icon toQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQtButton(MsgResult r) {
  switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Save: return QMessageBox::Save;
    case MsgResult::Discard: return QMessageBox::Discard;
  }
  return QMessageBox::Ok;
}

// "description|pattern|description|pattern" becomes Qt's "description (pattern)" list. Linux file
// names are case-sensitive, so an upper-case pattern also matches its lower-case form.
QString toQtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    if (pattern != pattern.toLower()) pattern += ' ' + pattern.toLower();
    pattern.replace(';', ' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
  }
  return out.join(QStringLiteral(";;"));
}

// Qt's own file dialog reads a double quote in the typed name as the start of a list of quoted
// names and keeps only what stands between quotes: "/music/a\".wav" comes back as ".wav" in the
// dialog's folder. Such a name cannot come back as typed, so it is refused while the dialog is
// still open, and the user can correct it.
class TypedNameFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void accept() override {
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit && edit->text().contains(QLatin1Char('"'))) {
      QMessageBox::warning(this, windowTitle(),
                           QCoreApplication::translate("QtDialogs", "ファイル名に「\"」は使えません。\n%1").arg(edit->text()));
      return;
    }
    QFileDialog::accept();
  }
};

FileDialogResult runFileDialog(QWidget* parent, const FileDialogSpec& spec, bool save) {
  TypedNameFileDialog dlg(parent, spec.title, spec.initialDir, toQtFilter(spec.filter));
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::AnyFile);
  QFileDialog::Options options;
  if (!spec.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
  dlg.setOptions(options);
  QString ext = spec.defaultExt;
  if (ext.startsWith('.')) ext.remove(0, 1);
  dlg.setDefaultSuffix(ext);
  // The folder goes in through setDirectory, once the mode and options are set: the desktop
  // portal's file chooser gets it only from there (its "current_folder"), never from the path of
  // the file selected below, which it takes as the suggested name alone.
  if (!spec.initialDir.isEmpty() && QFileInfo(spec.initialDir).isDir()) dlg.setDirectory(spec.initialDir);
  if (!spec.fileName.isEmpty()) dlg.selectFile(spec.fileName);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  const QString chosen = dlg.selectedFiles().constFirst();
  if (spec.folderMustExist && !QFileInfo(chosen).absoluteDir().exists()) return {};
  // The dialog lists names that are no UTF-8 as U+FFFD text, which names another file.
  return {false, ListedPathAsOnDisk(QFileInfo(chosen).absoluteFilePath())};
}

// Qt's box leaves its icon and its row of buttons unnamed, and screen readers list both.
void NameBoxParts(QMessageBox& mb, MsgIcon icon) {
  if (auto* picture = mb.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    switch (icon) {
      case MsgIcon::None: picture->setAccessibleName(QCoreApplication::translate("QtDialogs", "アイコンなし")); break;
      case MsgIcon::Information: picture->setAccessibleName(QCoreApplication::translate("QtDialogs", "情報")); break;
      case MsgIcon::Warning: picture->setAccessibleName(QCoreApplication::translate("QtDialogs", "警告")); break;
      case MsgIcon::Question: picture->setAccessibleName(QCoreApplication::translate("QtDialogs", "質問")); break;
      case MsgIcon::Error: picture->setAccessibleName(QCoreApplication::translate("QtDialogs", "エラー")); break;
    }
  }
  if (auto* buttons = mb.findChild<QDialogButtonBox*>())
    buttons->setAccessibleName(QCoreApplication::translate("QtDialogs", "ボタン"));
}

}  // namespace

MsgResult QtDialogs::message(const MessageBoxSpec& box) {
  QMessageBox mb(toQtIcon(box.icon), box.title, box.text, QMessageBox::NoButton, parentWindow());
  switch (box.buttons) {
    case MsgButtons::Ok: mb.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::SaveDiscardCancel:
      mb.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      // Qt's own captions are English until its translation is loaded; these say what each does.
      mb.button(QMessageBox::Save)->setText(QCoreApplication::translate("QtDialogs", "保存(&S)"));
      mb.button(QMessageBox::Discard)->setText(QCoreApplication::translate("QtDialogs", "破棄(&D)"));
      mb.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("QtDialogs", "キャンセル"));
      break;
  }
  mb.setDefaultButton(toQtButton(box.defaultButton));
  NameBoxParts(mb, box.icon);
  switch (mb.exec()) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Save: return MsgResult::Save;
    case QMessageBox::Discard: return MsgResult::Discard;
    default: break;
  }
  // Closed by Esc or the title bar: the button that stands for "no".
  if (box.buttons == MsgButtons::YesNo) return MsgResult::No;
  return box.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
}

FileDialogResult QtDialogs::openFile(const FileDialogSpec& spec) {
  return runFileDialog(parentWindow(), spec, false);
}

FileDialogResult QtDialogs::saveFile(const FileDialogSpec& spec) {
  return runFileDialog(parentWindow(), spec, true);
}

int QtDialogs::runModal(QDialog& dialog) { return dialog.exec(); }
