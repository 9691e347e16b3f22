// The lookup table over the files that resources/CMakeLists.txt assembles into the program.
#include "core/gamedata/embedded_resources.h"

#include <unordered_map>

#include "core/gamedata/game_data.h"
#include "core/save/ascii_case.h"

// Made by the assembler: the number of files, then per file the offsets from the table's start
// of its zero-terminated name and of its bytes, and its size.
extern "C" const uint32_t zq8_resource_table[];

namespace zq8 {
namespace {

using ResourceIndex = std::unordered_map<std::string, std::span<const uint8_t>>;

ResourceIndex BuildIndex() {
  const auto* base = reinterpret_cast<const uint8_t*>(zq8_resource_table);
  const uint32_t count = zq8_resource_table[0];
  ResourceIndex index;
  index.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t* entry = &zq8_resource_table[1 + 3 * k];
    const auto* name = reinterpret_cast<const char*>(base + entry[0]);
    index.emplace(FoldedAscii(name), std::span<const uint8_t>(base + entry[1], entry[2]));
  }
  return index;
}

}  // namespace

std::span<const uint8_t> EmbeddedResource(std::string_view name) {
  static const ResourceIndex index = BuildIndex();
  const auto found = index.find(FoldedAscii(name));
  if (found == index.end()) throw GameDataError("no built-in resource " + std::string(name));
  return found->second;
}

}  // namespace zq8
