// The animal list of the Animals page: which records it shows, and how a name is shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/save_model.h"

namespace zq8 {

/// True when the record has a name: its first name byte is not zero.
bool IsNamed(const AnimalRecord& animal);

/// The name as shown: the name bytes before the first zero (all twelve when none is zero). Bytes
/// outside printable ASCII, and the backslash, are shown escaped (\xE9, \\); the record is not
/// changed.
std::string AnimalDisplayName(const AnimalRecord& animal);

/// Entry k of the list shows the animal record AnimalListMap[k].
struct AnimalList {
  std::vector<std::string> Names;
  std::vector<uint8_t> AnimalListMap;
  /// False when no record has a name: the list is then empty.
  bool HasAnimals = false;
};

/// The named animal records in record order.
AnimalList BuildAnimalList(const SaveModel& model);

}  // namespace zq8
