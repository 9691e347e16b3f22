// Reading and writing one field of the model by its FieldId, by the rules of the field table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/editing/field_table.h"
#include "core/save/save_model.h"

namespace zq8 {

/// A field's value: nothing (the Extra Orders flag without a system save), a whole number, a
/// real, or an animal's name as text (each byte before the first zero as the character of that
/// code, in UTF-8).
using FieldValue = std::variant<std::monostate, uint32_t, float, std::string>;

/// What an edit may give a field: a whole number or a real.
using FieldInput = std::variant<uint32_t, float>;

/// What SetField did: stored the value, found it already held, or refused it with the reason
/// ("refused, out of range (1 to 9)").
struct EditOutcome {
  enum class Kind : uint8_t { Stored, Unchanged, Refused };
  Kind kind = Kind::Unchanged;
  std::string refusal;

  bool Stored() const { return kind == Kind::Stored; }
  bool Refused() const { return kind == Kind::Refused; }
};

/// The value the model holds, as held: the Extra Orders flag as its number.
FieldValue GetField(const SaveModel& model, FieldId id);
/// As above; the Extra Orders flag holds nothing without a system save.
FieldValue GetField(const SaveModel& model, FieldId id, bool system_save_loaded);

/// The whole number the field holds; nothing for a real, an animal's name, or the Extra Orders
/// flag without a system save. Quicker than GetField where only a whole number matters.
std::optional<uint32_t> GetWholeField(const SaveModel& model, FieldId id, bool system_save_loaded);

/// The whole number a fresh load reads in the field once the model is saved: for a member of an
/// item slot, that member of the slot the save keeps (KeptSlot); for any other field, the value
/// held, which a value within its rule always is. Nothing where GetWholeField gives nothing.
std::optional<uint32_t> KeptWholeField(const SaveModel& model, FieldId id, bool system_save_loaded);

/// Why the amount an edit gave a full slot is not one the item editor gives the slot's item, or
/// "" when it is: "refused, out of range (1 to 9 for an item that stacks, ...)". Any other field
/// gives "".
std::string AmountRefusal(const SaveModel& model, FieldId id);

/// Stores `value` when the field's rule allows it. A value equal to the one held is Unchanged
/// whatever the rule (a real equal in sign as well). Refused, storing nothing: a value outside
/// the rule, a real for a whole number ("not a whole number"), any value for an animal's name
/// ("an animal's name is not editable") or for the Extra Orders flag without a system save. A
/// whole number given to a real field is read as that real.
EditOutcome SetField(SaveModel& model, FieldId id, FieldInput value, bool system_save_loaded);

/// Ends a series of field edits as the item editor ends a slot edit: a spell put into an empty
/// two-byte slot, whose level is still 0, gets level 1 (level 0 cannot be stored).
void SettleSpellLevels(SaveModel& model);

}  // namespace zq8
