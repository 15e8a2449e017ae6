// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window helpers wait with: each step of theirs waits for its state, letting events run,
// under a limit that a loaded machine may approach but never reach.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

inline constexpr int kStepLimitMs = 60000;

// Lets events run until done holds or the step's limit has passed; returns done().
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < kStepLimitMs) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}
