// An edits document: a JSON object in the shape `dump` prints, or any part of it, matched to the
// model's fields as it is read.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/model_fields.h"

namespace zq8 {

/// One value of an edits document and its field.
struct FieldEdit {
  FieldId field;
  nlohmann::ordered_json value;
};

/// The values the JSON text `edits` gives, in document order. Arrays may be written as arrays
/// (element i at index i) or as objects keyed by the decimal index. The names `dump --names` adds
/// ("ItemName" beside an "ItemId", "Name" in a villager record) are passed over. Throws
/// CommandError naming the path of a key the model does not have, of a value where a part is
/// expected or of a part where a value is; and "<source>: not JSON: ..." for text that is not
/// JSON. The text is read as it goes, without building a document.
std::vector<FieldEdit> MatchEdits(std::string_view edits, const std::string& source);

}  // namespace zq8
