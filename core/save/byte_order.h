// Little-endian 16-, 32- and 64-bit words at any byte offset, by byte shifts.
#pragma once

#include <cstdint>

namespace zq8 {

// Needs two readable bytes at `p`, at any alignment; the bytes 34 12 (hex) give 0x1234.
inline uint16_t Load16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t Load32(const uint8_t* p) {
  // Each byte is widened before its shift: left as a promoted int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void Store16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline void Store32(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}

inline uint64_t Load64(const uint8_t* p) {
  return static_cast<uint64_t>(Load32(p)) | (static_cast<uint64_t>(Load32(p + 4)) << 32);
}

inline void Store64(uint8_t* p, uint64_t value) {
  // The cast keeps the low 32 bits, which go first, where Load64 looks for them.
  Store32(p, static_cast<uint32_t>(value));
  Store32(p + 4, static_cast<uint32_t>(value >> 32));
}

}  // namespace zq8
