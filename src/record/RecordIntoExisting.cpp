/*
 * Flips the option's check mark, then passes the resulting value to the transport and the program
 * state.
 */
#include "record/RecordIntoExisting.h"

#include <QAction>

#include "app/frmMain.h"
#include "transport/Transport.h"

void mnuOptionRecoadFlag_Click(frmMain& f) {
  f.mnuOptionRecoadFlag->setChecked(!f.mnuOptionRecoadFlag->isChecked());
  const bool on = f.mnuOptionRecoadFlag->isChecked();
  f.transport->setRecordEnabled(on);  // the open file is affected at once
  f.state.RecordIntoExisting = on ? 1 : 0;
}
