// The lookup table over the files that resources/CMakeLists.txt assembles into the program.
#include "core/gamedata/embedded_resources.h"

#include "core/gamedata/game_data.h"
#include "core/save/ascii_case.h"

// Made by the assembler: the number of files, then per file the offsets from the table's start
// of its zero-terminated name and of its bytes, and its size.
extern "C" const uint32_t zq8_resource_table[];

namespace zq8 {

const std::vector<EmbeddedFile>& EmbeddedFiles() {
  static const std::vector<EmbeddedFile> files = [] {
    const auto* base = reinterpret_cast<const uint8_t*>(zq8_resource_table);
    const uint32_t count = zq8_resource_table[0];
    std::vector<EmbeddedFile> list;
    list.reserve(count);
    for (uint32_t k = 0; k < count; ++k) {
      const uint32_t* entry = &zq8_resource_table[1 + 3 * k];
      list.push_back({reinterpret_cast<const char*>(base + entry[0]),
                      std::span<const uint8_t>(base + entry[1], entry[2])});
    }
    return list;
  }();
  return files;
}

std::span<const uint8_t> EmbeddedResource(std::string_view name) {
  // A walk over the names: the programs look up a few files by name and the icons in one walk
  // of their own, so an index would cost more to build than it saves.
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (EqualIgnoringAsciiCase(file.name, name)) return file.bytes;
  }
  throw GameDataError("no built-in resource " + std::string(name));
}

}  // namespace zq8
