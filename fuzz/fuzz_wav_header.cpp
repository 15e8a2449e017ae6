// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the RIFF WAVE header reader: any bytes as a file on disk. The reader must not
// read outside the file, hang, leak the file, or report more sample data than the file holds.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

#include "wav/RiffReader.h"

namespace {

// One in-memory file, rewritten for every input and opened by the reader through its path.
int MemoryFile() {
  static const int fd = memfd_create("wav_header", 0);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = MemoryFile();
  if (ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);

  WavHeaderInfo info;
  const bool read = ReadWavFileHeader(path, info) == WavHeaderError::None;
  // Samples start at 28 at the earliest: RIFF head and form type, a "fmt " head, a "data" head.
  if (read && (size < 28 || info.dataSize > size - 28)) std::abort();
  return 0;
}
