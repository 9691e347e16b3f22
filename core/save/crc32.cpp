// The CRC-32 behind Crc32: zlib's where the build links zlib, else the table-driven one.
#include "core/save/crc32.h"

#include <array>

#include "core/save/save_files.h"

#if ZQ8_HAVE_ZLIB
#include <zlib.h>
#endif

namespace zq8 {
namespace {

// The remainders of each byte value by the reflected polynomial 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
    table[byte] = crc;
  }
  return table;
}
constexpr std::array<uint32_t, 256> TABLE = MakeTable();

}  // namespace

uint32_t Crc32Portable(const uint8_t* data, std::size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = (crc >> 8) ^ TABLE[(crc ^ data[i]) & 0xFFu];
  return crc ^ 0xFFFFFFFFu;
}

uint32_t Crc32(const uint8_t* data, std::size_t size) {
#if ZQ8_HAVE_ZLIB
  return static_cast<uint32_t>(::crc32_z(0L, data, size));
#else
  return Crc32Portable(data, size);
#endif
}

}  // namespace zq8
