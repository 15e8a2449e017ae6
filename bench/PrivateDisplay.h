// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An X server of its own (Xvfb) for the measures' children, ended with the holder. Without one,
// the children use Qt's offscreen platform, which maps nothing and has no server to wait for;
// the holder says so on standard error.
#include <QProcessEnvironment>

#include "Bench.h"

class PrivateDisplay {
 public:
  // env becomes the children's environment: DISPLAY and the xcb platform, or offscreen.
  explicit PrivateDisplay(QProcessEnvironment& env);
  bool real() const { return real_; }

 private:
  OwnedProcess server_;
  bool real_ = false;
};
