// SPDX-License-Identifier: GPL-3.0-or-later
#include "context/UnattendedDialogs.h"

#include <cstdio>

// Writes in the local 8-bit encoding and flushes at once; message() comes through here before it
// picks an answer, so one unattended box adds one to the count.
void UnattendedDialogs::report(const QString& text) {
  ++reported_;
  std::fprintf(stderr, "vosket: %s\n", text.toLocal8Bit().constData());
  std::fflush(stderr);
}

MsgResult UnattendedDialogs::message(const MessageBoxSpec& box) {
  if (!unattended_) return shown_.message(box);
  report(box.text);
  switch (box.buttons) {
    case MsgButtons::Ok: break;
    case MsgButtons::OkCancel: return MsgResult::Cancel;
    case MsgButtons::YesNo: return MsgResult::No;
    case MsgButtons::SaveDiscardCancel: return MsgResult::Cancel;
  }
  return MsgResult::Ok;
}
