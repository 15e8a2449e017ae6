#include "ui/QtProgramDialogs.h"

#include "app/Services.h"
#include "platform/ModalDialogs.h"
#include "ui/AboutDialog.h"

void QtProgramDialogs::showAbout(const AboutBoxTexts& texts) {
  AboutDialog dialog(texts, services_.dialogs, services_.desktop, services_.modalDialogs.parentWindow());
  services_.modalDialogs.runModal(dialog);
}
