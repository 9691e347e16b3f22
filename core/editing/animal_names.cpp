// Animal names are single-byte text; the list shows them without ever changing their bytes.
#include "core/editing/animal_names.h"

#include <algorithm>

namespace zq8 {

static_assert(ANIMAL_COUNT <= 256, "AnimalListMap holds record indexes as bytes");

bool IsNamed(const AnimalRecord& animal) {
  return animal.Name[0] != 0;
}

std::string AnimalDisplayName(const AnimalRecord& animal) {
  static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
  const auto end = std::find(animal.Name.begin(), animal.Name.end(), uint8_t{0});
  std::string shown;
  for (auto it = animal.Name.begin(); it != end; ++it) {
    const uint8_t byte = *it;
    if (byte == '\\') {
      shown += "\\\\";  // so that an escape in the list always stands for one byte
    } else if (byte >= 0x20 && byte <= 0x7E) {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      shown += HEX_DIGITS[byte >> 4];
      shown += HEX_DIGITS[byte & 0xF];
    }
  }
  return shown;
}

AnimalList BuildAnimalList(const SaveModel& model) {
  AnimalList list;
  for (std::size_t i = 0; i < model.Animals.size(); ++i) {
    if (!IsNamed(model.Animals[i])) continue;
    list.Names.push_back(AnimalDisplayName(model.Animals[i]));
    list.AnimalListMap.push_back(static_cast<uint8_t>(i));
  }
  list.HasAnimals = !list.Names.empty();
  return list;
}

}  // namespace zq8
