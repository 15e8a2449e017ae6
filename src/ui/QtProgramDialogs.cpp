#include "ui/QtProgramDialogs.h"

#include "app/Services.h"
#include "platform/ModalDialogs.h"
#include "ui/AboutDialog.h"
#include "ui/MarkInputDialog.h"

std::optional<MarkInputValues> QtProgramDialogs::askMarks(const MarkInputValues& shown) {
  MarkInputDialog dialog(shown, services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}

void QtProgramDialogs::showAbout(const AboutBoxTexts& texts) {
  AboutDialog dialog(texts, services_.dialogs, services_.desktop, services_.modalDialogs.parentWindow());
  services_.modalDialogs.runModal(dialog);
}
