#pragma once
// RIFF pieces built byte by byte, and whole files written and read back, for tests that need to
// show exactly the structure they check.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <optional>

namespace wavbytes {

inline QByteArray Le32(uint32_t v) {
  char b[4];
  qToLittleEndian(v, b);
  return QByteArray(b, 4);
}
inline QByteArray Le16(uint16_t v) {
  char b[2];
  qToLittleEndian(v, b);
  return QByteArray(b, 2);
}

// A chunk: id, size (the body's length unless declared otherwise), body, and a pad byte after an
// odd-sized body.
inline QByteArray Chunk(const char* id, const QByteArray& body, std::optional<uint32_t> declared = {}) {
  QByteArray c = QByteArray(id, 4) + Le32(declared.value_or(static_cast<uint32_t>(body.size()))) + body;
  if (body.size() % 2) c += '\0';
  return c;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace wavbytes

// Points TMP (where the device keeps its takes) at a folder for the life of the object.
class ScopedTmpFolder {
 public:
  explicit ScopedTmpFolder(const QString& folder) : old_(qgetenv("TMP")), wasSet_(qEnvironmentVariableIsSet("TMP")) {
    qputenv("TMP", folder.toLocal8Bit());
  }
  ~ScopedTmpFolder() {
    if (wasSet_) qputenv("TMP", old_);
    else qunsetenv("TMP");
  }
  ScopedTmpFolder(const ScopedTmpFolder&) = delete;
  ScopedTmpFolder& operator=(const ScopedTmpFolder&) = delete;

 private:
  QByteArray old_;
  bool wasSet_;
};
