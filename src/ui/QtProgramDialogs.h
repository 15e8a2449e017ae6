#pragma once
// The program's own dialogs on Qt widgets, shown through the modal-dialog service so that window
// tests can answer them.
#include "app/ProgramDialogs.h"

struct Services;

class QtProgramDialogs final : public ProgramDialogs {
 public:
  explicit QtProgramDialogs(Services& services) : services_(services) {}

  void showWavProperties(const WavPropertyRows& rows) override;

 private:
  Services& services_;
};
