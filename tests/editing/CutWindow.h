// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window with one fixture file open in its media control, for the cut tests.
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>

#include "editing/Cutting.h"
#include "transport/Transport.h"
#include "support/TestSupport.h"
#include "support/WavFixture.h"

enum class Cut { Front, After, Both };

struct CutWindow : TestWindow {
  WavFixture format;
  QByteArray data;
  QString file = path(QStringLiteral("take one.wav"));  // a blank in the name, as users have

  void open(const WavFixture& w, qint64 frames) { open(w, FixtureData(w, frames)); }
  void open(const WavFixture& w, const QByteArray& sound) {
    format = w;
    data = sound;
    WriteFixtureWav(file, w, data);
    MainWindow& f = this->w();
    f.context().transport.close();
    f.context().transport.open(file);
    f.context().document.open(file);
    ASSERT_EQ(f.context().transport.error(), DeviceError::None);
  }
  // The mark at a time in milliseconds, as the cases give it: the frame it begins in.
  Mark at(qint64 ms) const { return Mark(ms * format.rate / 1000); }
  // The data between the frames of two such times (-1: the end).
  QByteArray between(qint64 fromMs, qint64 toMs) const {
    const qint64 from = fromMs * format.rate / 1000 * format.blockAlign();
    const qint64 to = toMs < 0 ? data.size() : toMs * format.rate / 1000 * format.blockAlign();
    return data.mid(from, to - from);
  }
  // then: the answers to the boxes after the confirmation.
  void run(Cut cut, std::initializer_list<MsgResult> then = {}) {
    dialogs.answer(MsgResult::Ok);  // the confirmation
    for (const MsgResult answer : then) dialogs.answer(answer);
    switch (cut) {
      case Cut::Front: onEditCutBeforeMark1(w().context()); break;
      case Cut::After: onEditCutAfterMark2(w().context()); break;
      case Cut::Both: onEditKeepBetweenMarks(w().context()); break;
    }
  }
};
