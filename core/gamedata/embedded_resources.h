// The data files built into the programs (name lists and icon containers), found by file name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zq8 {

/// A built-in file: its name as built in and its bytes, which live as long as the program.
struct EmbeddedFile {
  std::string_view name;
  std::span<const uint8_t> bytes;
};

/// Every built-in file, in the order they were built in. Files with the same content share their
/// bytes.
const std::vector<EmbeddedFile>& EmbeddedFiles();

/// The bytes of the built-in file `name` ("itemnames", "item42"), letter case ignored; they live
/// as long as the program. Throws GameDataError when there is no such file.
std::span<const uint8_t> EmbeddedResource(std::string_view name);

}  // namespace zq8
