// The data files built into the programs (name lists and icon containers), found by file name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zq8 {

/// The bytes of the built-in file `name` ("itemnames", "item42"), letter case ignored; they live
/// as long as the program. Throws GameDataError when there is no such file.
std::span<const uint8_t> EmbeddedResource(std::string_view name);

}  // namespace zq8
