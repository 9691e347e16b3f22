// A typed text read as the value of a field: whole numbers by the edit boxes' rules, reals in
// plain decimal notation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/editing/field_access.h"
#include "core/editing/field_table.h"

namespace zq8 {

/// The value a text gives a field, or the refusal that says why it gives none.
struct FieldTextReading {
  std::optional<FieldInput> value;
  std::string refusal;
};

/// Reads `text` for a number field (not an animal's name). Whole numbers follow ParseLongWord;
/// a text that names a number no field can hold (below zero, beyond 32 bits) is "refused, out of
/// range (...)", any other text "refused, not a whole number". Reals are decimal numbers in plain
/// notation, blanks and control characters around them trimmed; a number in another notation
/// ("1e+39") outside the field's range is "refused, out of range (...)", any other text "refused,
/// not a decimal number". A value read is not yet checked against the field's rule: SetField
/// does that.
FieldTextReading ReadFieldText(FieldId id, std::string_view text);

}  // namespace zq8
