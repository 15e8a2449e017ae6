// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian fields of RIFF files, read from and written to raw bytes of any alignment.
#include <cstdint>

namespace le {

inline std::uint16_t Read16(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  // Assembling from single bytes works at any alignment and on any host byte order: bytes 0x34,
  // 0x12 give 0x1234.
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}
inline std::uint32_t Read32(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}
inline std::uint64_t Read64(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return std::uint64_t{Read32(b)} | std::uint64_t{Read32(b + 4)} << 32;
}

inline void Write16(void* p, std::uint16_t v) {
  auto* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
}
inline void Write32(void* p, std::uint32_t v) {
  auto* b = static_cast<unsigned char*>(p);
  // The lowest byte goes first, so 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Write64(void* p, std::uint64_t v) {
  auto* b = static_cast<unsigned char*>(p);
  // The cast keeps the low 32 bits, which Read64 expects first.
  Write32(b, static_cast<std::uint32_t>(v));
  Write32(b + 4, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace le
