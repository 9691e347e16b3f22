// Typed reading and writing of the model's fields by the rules of the field table.
#include "core/editing/field_access.h"

#include <cmath>

#include "core/editing/field_members.h"
#include "core/items/item_rules.h"
#include "core/save/save_layout.h"

namespace zq8 {
namespace {

using field_members::NameBytes;
using field_members::VisitField;
using field_members::VisitMember;

// Each byte before the first zero as the character of that code, in UTF-8.
std::string NameText(const NameBytes& name) {
  std::string text;
  for (const uint8_t byte : name) {
    // The name ends at the first zero, and bytes after it are ignored. A name that fills all 12
    // bytes has no zero, and the loop then ends with the array.
    if (byte == 0) break;
    if (byte < 0x80) {
      text += static_cast<char>(byte);
    } else {  // U+0080..U+00FF
      // A code from 0x80 up takes two UTF-8 bytes, its top two bits in the first and its low six
      // in the second: 0xE9 becomes 0xC3 0xA9.
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

EditOutcome Refusal(std::string reason) {
  return {EditOutcome::Kind::Refused, std::move(reason)};
}

EditOutcome OutOfRange(FieldId id) {
  return Refusal("refused, out of range " + FieldRangeText(id));
}

EditOutcome StoreReal(float& target, const FieldRule& rule, float value, FieldId id) {
  // Tested before the range, so a held value that lies outside the rule can be given again without
  // a refusal. The signs are compared as well because 0.0 == -0.0, and a change of sign alone
  // would otherwise be lost.
  if (value == target && std::signbit(value) == std::signbit(target)) return {};
  // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused.
  // Testing for "below or above" would let it through.
  if (!(value >= rule.real_min && value <= rule.real_max)) return OutOfRange(id);
  target = value;
  return {EditOutcome::Kind::Stored, {}};
}

template <typename Whole>
EditOutcome StoreWhole(Whole& target, const FieldRule& rule, FieldInput input, FieldId id) {
  const uint32_t* number = std::get_if<uint32_t>(&input);
  // No real is converted here, so even 5.0 is refused for a whole number member.
  if (number == nullptr) return Refusal("refused, not a whole number");
  if (*number == target) return {};
  // Either flag lets 0 through beside a range that starts higher. A slot's level has the range 1
  // to 10 and zero_when_unused, so 0 to 10 are stored and 11 is refused.
  const bool zero_allowed = rule.zero_allowed || rule.zero_when_unused;
  if (!rule.whole.Contains(*number) && !(zero_allowed && *number == 0)) return OutOfRange(id);
  // The cast narrows to the member's width, so the range test has to come first: 65536 cast to a
  // 16-bit member would become 0.
  target = static_cast<Whole>(*number);
  return {EditOutcome::Kind::Stored, {}};
}

// A whole number member of a slot. Not inlined: seen with a slot of known size, the compiler
// warns of the member kinds the slot does not have, which are never visited.
template <typename Slot>
[[gnu::noinline]] std::optional<uint32_t> WholeMember(
    const Slot& slot, const field_members::RecordMember<Slot>& member) {
  // The lambda is instantiated for each kind of member, so both branches must return the same
  // optional type; a real or a name gives nothing.
  return VisitMember<std::optional<uint32_t>>(slot, member, [](const auto& value) {
    using Value = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_integral_v<Value>) {
      return std::optional<uint32_t>(value);
    } else {
      return std::optional<uint32_t>();
    }
  });
}

}  // namespace

FieldValue GetField(const SaveModel& model, FieldId id) {
  // The branches are chosen at compile time by the member's type. The name needs its own branch,
  // as an array cannot be cast to a number in the last one.
  return VisitField<FieldValue>(model, id, [](const auto& value, const FieldRule&) -> FieldValue {
    using Value = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<Value, NameBytes>) {
      return NameText(value);
    } else if constexpr (std::is_same_v<Value, float>) {
      return value;
    } else {
      return static_cast<uint32_t>(value);
    }
  });
}

FieldValue GetField(const SaveModel& model, FieldId id, bool system_save_loaded) {
  // Empty braces give the variant's first alternative, std::monostate. The overload without the
  // flag makes no such test and returns the number the model holds.
  if (id.group == FieldGroup::SystemSave && !system_save_loaded) return {};
  return GetField(model, id);
}

std::optional<uint32_t> GetWholeField(const SaveModel& model, FieldId id, bool system_save_loaded) {
  if (id.group == FieldGroup::SystemSave && !system_save_loaded) return std::nullopt;
  return VisitField<std::optional<uint32_t>>(
      model, id, [](const auto& value, const FieldRule&) -> std::optional<uint32_t> {
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_integral_v<Value>) {
          return static_cast<uint32_t>(value);
        } else {
          return std::nullopt;
        }
      });
}

std::optional<uint32_t> KeptWholeField(const SaveModel& model, FieldId id,
                                       bool system_save_loaded) {
  // Only the slots of containers pass through KeptSlot; other fields are read straight from the
  // model.
  if (id.group != FieldGroup::Container) return GetWholeField(model, id, system_save_loaded);
  const ConstContainerSlots slots = LocateContainerSlots(model, id.container);
  if (slots.IsCompact()) {
    // The same member number means different things in the two tables: member 1 is the level of a
    // compact slot but the amount of a full one. The table must therefore match the kind of slot.
    return WholeMember(KeptSlot(slots.compact[id.index]),
                       field_members::CompactSlotMembers()[id.member]);
  }
  return WholeMember(KeptSlot(slots.full[id.index]), field_members::ItemSlotMembers()[id.member]);
}

std::string AmountRefusal(const SaveModel& model, FieldId id) {
  // The group is tested first because the container number has meaning only for container fields.
  if (id.group != FieldGroup::Container || IsCompactContainer(id.container) ||
      MemberPath(id) != "Amount") {
    return {};
  }
  // Reads the amount from the model, so the edit must already be stored. SetField checks it only
  // against 0 to MAX_AMOUNT; this test uses the range of the item now in the slot, and so depends
  // on the item's id being set too.
  const ItemSlot& slot = LocateContainerSlots(model, id.container).full[id.index];
  if (AmountRangeOf(slot.ItemId).Contains(slot.Amount)) return {};
  return "refused, out of range (" + std::string(AMOUNT_RULE) + ")";
}

EditOutcome SetField(SaveModel& model, FieldId id, FieldInput value, bool system_save_loaded) {
  if (id.group == FieldGroup::SystemSave && !system_save_loaded) {
    return Refusal("refused, no system save (zq8s.sav) was read beside the save");
  }
  // `target` is a reference into the model, so the store functions write the field in place, and a
  // refusal leaves it as it was.
  return VisitField<EditOutcome>(model, id, [&](auto& target, const FieldRule& rule) {
    using Value = std::remove_cvref_t<decltype(target)>;
    if constexpr (std::is_same_v<Value, NameBytes>) {
      return Refusal("refused, an animal's name is not editable");
    } else if constexpr (std::is_same_v<Value, float>) {
      const uint32_t* whole = std::get_if<uint32_t>(&value);
      // A FieldInput holds either a whole number or a real, so std::get<float> is reached only
      // when the real is there.
      return StoreReal(target, rule, whole ? static_cast<float>(*whole) : std::get<float>(value),
                       id);
    } else {
      return StoreWhole(target, rule, value, id);
    }
  });
}

void SettleSpellLevels(SaveModel& model) {
  for (const int container : {SPELLPACK, BOOKSHELF}) {
    for (CompactSlot& slot : LocateContainerSlots(model, container).compact) {
      // Run after the whole series of edits, since a spell and its level arrive as separate
      // fields. Empty slots keep level 0, and a spell given level 5 is left alone.
      if (slot.ItemId != 0 && slot.Level == 0) ApplyCompactSlot(slot, {.ItemId = slot.ItemId});
    }
  }
}

}  // namespace zq8
