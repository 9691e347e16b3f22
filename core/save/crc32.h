// The standard CRC-32 (zlib, PNG): zlib's where the build has zlib, and a table-driven one that
// builds anywhere (the browser's core) and that the tests hold zlib's to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zq8 {

/// The CRC-32 of a byte range, one table lookup per byte.
uint32_t Crc32Portable(const uint8_t* data, std::size_t size);

}  // namespace zq8
