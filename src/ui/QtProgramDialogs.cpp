#include "ui/QtProgramDialogs.h"

#include "app/Services.h"
#include "platform/ModalDialogs.h"
#include "ui/MarkInputDialog.h"

std::optional<MarkInputValues> QtProgramDialogs::askMarks(const MarkInputValues& shown) {
  MarkInputDialog dialog(shown, services_.modalDialogs.parentWindow());
  if (services_.modalDialogs.runModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}
