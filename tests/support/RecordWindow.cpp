// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecordWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include "transport/Transport.h"

namespace {
// A null value means the variable was not set at all, so it is unset again; one that was set but
// empty comes back as empty.
void Restore(const char* name, const QByteArray& value) {
  if (value.isNull()) qunsetenv(name);
  else qputenv(name, value);
}
}  // namespace

// The old values are taken in the initializer list, before the body changes the process's
// environment.
RecordWindow::RecordWindow()
    : savedTmpDir_(qgetenv("TMPDIR")), savedTmp_(qgetenv("TMP")), savedTemp_(qgetenv("TEMP")),
      savedRuntime_(qgetenv("XDG_RUNTIME_DIR")) {
  QDir().mkpath(tempFolder());
  QDir().mkpath(runtimeFolder());
  // The XDG rules want the runtime folder open to its owner alone, mode 0700.
  QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("TMPDIR", tempFolder().toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", runtimeFolder().toLocal8Bit());
  qunsetenv("TMP");
  qunsetenv("TEMP");
  // Comes last, so that the start-up already sees the test's folders in the environment.
  window->startUp();
}

RecordWindow::~RecordWindow() {
  // A test may have reset the window itself to play the program's end, hence the check. The
  // transport closes while the variables still name the test's folders.
  if (window) window->context().transport.close();
  Restore("TMPDIR", savedTmpDir_);
  Restore("TMP", savedTmp_);
  Restore("TEMP", savedTemp_);
  Restore("XDG_RUNTIME_DIR", savedRuntime_);
}

VirtualAudioBackend& RecordWindow::clock() { return virtualAudio(); }

void RecordWindow::newRecording(const QString& target) {
  // The answers are queued before the trigger, in the order the boxes ask for them. The second Ok
  // is queued only for an existing target, so none is left over for a later box.
  dialogs.chooseFile(target);
  dialogs.answer(MsgResult::Ok);
  if (QFileInfo::exists(target)) dialogs.answer(MsgResult::Ok);
  FindAction(*window, "mnuFileNew")->trigger();
  ASSERT_EQ(window->context().document.path(), target);
  dialogs.clear();
}

void RecordWindow::statusTick(int times) {
  for (int i = 0; i < times; ++i) emit window->context().transport.statusUpdate();
}

bool RunCardUntil(VirtualAudioBackend& card, const std::function<bool()>& pred, int timeoutMs) {
  return WaitUntil(
      [&] {
        // Asked before the card moves, so a condition that already holds advances nothing.
        if (pred()) return true;
        card.advance(20);
        return false;
      },
      timeoutMs);
}

// Units left out count as 0, so "2日3時間4分5秒" gives 172800 + 10800 + 240 + 5 = 183845, and an empty
// text gives 0, not -1.
double TextSeconds(const QString& text) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^(?:(\\d+)日)?(?:(\\d+)時間)?(?:(\\d+)分)?(?:(\\d+)秒)?$")).match(text);
  if (!m.hasMatch()) return -1;
  return m.captured(1).toDouble() * 86400 + m.captured(2).toDouble() * 3600 + m.captured(3).toDouble() * 60 +
         m.captured(4).toDouble();
}

WavContent ReadWav(const QString& path) {
  WavContent w;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return w;
  const QByteArray b = f.readAll();
  if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return w;
  bool fmt = false;
  for (qsizetype at = 12; at + 8 <= b.size();) {
    const quint32 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
    const char* body = b.constData() + at + 8;
    if (b.mid(at, 4) == "fmt ") {
      w.channels = qFromLittleEndian<quint16>(body + 2);
      w.rate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
      w.bits = qFromLittleEndian<quint16>(body + 14);
      fmt = true;
    } else if (b.mid(at, 4) == "data") {
      w.data = b.mid(at + 8, size);
      // mid() stops at the file's end, so a data chunk cut short keeps its bytes but is not valid;
      // neither is one that comes before "fmt ".
      w.valid = fmt && w.data.size() == static_cast<qsizetype>(size);
      return w;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return w;
}

void WriteSilentWav(const QString& path, int rate, int channels, int bits, qint64 frames) {
  const quint16 align = static_cast<quint16>(channels * bits / 8);
  // 800 frames of 16-bit mono make 800 * 2 = 1600 bytes; the size fields hold 32 bits, which
  // bounds frames.
  const quint32 dataSize = static_cast<quint32>(frames * align);
  QByteArray h(44, '\0');
  char* p = h.data();
  memcpy(p, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  qToLittleEndian<quint32>(36 + dataSize, p + 4);
  memcpy(p + 8, "WAVEfmt ", 8);
  qToLittleEndian<quint32>(16, p + 16);
  qToLittleEndian<quint16>(1, p + 20);
  qToLittleEndian<quint16>(static_cast<quint16>(channels), p + 22);
  qToLittleEndian<quint32>(static_cast<quint32>(rate), p + 24);
  qToLittleEndian<quint32>(static_cast<quint32>(rate) * align, p + 28);
  qToLittleEndian<quint16>(align, p + 32);
  qToLittleEndian<quint16>(static_cast<quint16>(bits), p + 34);
  memcpy(p + 36, "data", 4);
  qToLittleEndian<quint32>(dataSize, p + 40);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(h);
  // 8-bit PCM is unsigned with its midpoint at 0x80; wider samples are signed, with silence at 0.
  f.write(QByteArray(static_cast<qsizetype>(dataSize), bits == 8 ? '\x80' : '\0'));
}
