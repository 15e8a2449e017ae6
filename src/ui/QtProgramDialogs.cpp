#include "ui/QtProgramDialogs.h"

#include "app/Services.h"
#include "platform/ModalDialogs.h"
#include "ui/WavPropertiesDialog.h"

void QtProgramDialogs::showWavProperties(const WavPropertyRows& rows) {
  WavPropertiesDialog dialog(rows, services_.modalDialogs.parentWindow());
  services_.modalDialogs.runModal(dialog);
}
