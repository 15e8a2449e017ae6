// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the transport tests share: a transport on the virtual sound card, with the files of the
// command-string tests, and a clock driver that runs until done() fires.
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include "engine/VirtualDeviceFixture.h"
#include "transport/Transport.h"

class TransportTest : public VirtualDeviceTest {
 protected:
  // The open call order of the windows.
  void open(const QString& file) {
    transport.close();
    transport.open(file);
    ASSERT_EQ(transport.error(), DeviceError::None);
  }

  // Advances the clock until done() has fired `count` times in all; false if it never does.
  bool runUntilDone(QSignalSpy& done, int count = 1) {
    for (int i = 0; i < 2000 && done.count() < count; ++i) {
      audio.advance(20);
      QThread::msleep(1);
      QCoreApplication::processEvents();
    }
    return done.count() >= count;
  }

  // Delivers what the commands have queued: done() is posted before the command that ended the
  // run returns, so one pass of the event loop brings it, without waiting.
  static void processEvents() { QCoreApplication::processEvents(); }

  bool enabled(Transport::Command c) const { return transport.isAvailable(c); }

  Transport transport{audio};
};
