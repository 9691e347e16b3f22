// An edits document: a JSON object in the shape `dump` prints, or any part of it, matched to the
// model's fields.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/model_fields.h"

namespace zq8 {

/// One value of an edits document and the index of its field in the field list.
struct FieldEdit {
  std::size_t field = 0;
  const nlohmann::ordered_json* value = nullptr;
};

/// The values `edits` gives, in document order. Arrays may be written as arrays (element i at
/// index i) or as objects keyed by the decimal index. The names `dump --names` adds ("ItemName"
/// beside an "ItemId", "Name" in a villager record) are passed over. Throws CommandError naming
/// the path of a key the model does not have or of a value where a part is expected, or back.
std::vector<FieldEdit> MatchEdits(const std::vector<ModelField>& fields,
                                  const nlohmann::ordered_json& edits);

}  // namespace zq8
