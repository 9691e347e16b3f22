// The members of each record of the field table, for the table and its typed access only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "core/editing/field_table.h"
#include "core/save/save_model.h"

namespace zq8::field_members {

using NameBytes = std::array<uint8_t, 12>;

/// Where a member lives in its record: a number, a real, an element of an array of them, or the
/// name bytes.
template <typename Record>
using MemberPointer = std::variant<uint8_t Record::*, uint16_t Record::*, uint32_t Record::*,
                                   float Record::*, std::array<uint8_t, 9> Record::*,
                                   std::array<float, 5> Record::*, NameBytes Record::*>;

/// One member of a record: its name in paths ("Levels[2]"), its caption ("Level 3"), where it
/// lives (`element` picks from an array member) and its rule.
template <typename Record>
struct RecordMember {
  std::string_view path;
  std::string_view caption;
  MemberPointer<Record> member;
  int element = -1;
  FieldRule rule{};
};

std::span<const RecordMember<SaveModel>> CharacterMembers();
std::span<const RecordMember<SkillEntry>> SkillMembers();
std::span<const RecordMember<ItemSlot>> ItemSlotMembers();
std::span<const RecordMember<CompactSlot>> CompactSlotMembers();
std::span<const RecordMember<AnimalRecord>> AnimalMembers();
std::span<const RecordMember<PersonRecord>> PersonMembers();
std::span<const RecordMember<FieldPlot>> FieldPlotMembers();
std::span<const RecordMember<SaveModel>> SystemSaveMembers();

/// The member's value in `record` (const when the record is), passed to `visit`.
template <typename Result, typename Record, typename Visit>
Result VisitMember(Record& record, const RecordMember<std::remove_const_t<Record>>& member,
                   Visit&& visit) {
  return std::visit(
      [&](auto pointer) -> Result {
        auto& value = record.*pointer;
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<Value> || std::is_same_v<Value, NameBytes>) {
          return visit(value);
        } else {
          return visit(value[static_cast<std::size_t>(member.element)]);
        }
      },
      member.member);
}

/// The value of field `id` of `model` passed to `visit`, with the member's description; `id`
/// must be valid.
template <typename Result, typename Model, typename Visit>
Result VisitField(Model& model, FieldId id, Visit&& visit) {
  const std::size_t i = id.index;
  const auto on = [&](auto& record, const auto& members) -> Result {
    const auto& member = members[id.member];
    return VisitMember<Result>(record, member,
                               [&](auto& value) -> Result { return visit(value, member.rule); });
  };
  switch (id.group) {
    case FieldGroup::Character:
      return on(model, CharacterMembers());
    case FieldGroup::Skills:
      return on(model.Skills[i], SkillMembers());
    case FieldGroup::Container: {
      const auto slots = LocateContainerSlots(model, id.container);
      if (slots.IsCompact()) return on(slots.compact[i], CompactSlotMembers());
      return on(slots.full[i], ItemSlotMembers());
    }
    case FieldGroup::Animals:
      return on(model.Animals[i], AnimalMembers());
    case FieldGroup::People:
      return on(model.People[i], PersonMembers());
    case FieldGroup::FieldPlots:
      return on(model.FieldPlots[i], FieldPlotMembers());
    case FieldGroup::SystemSave:
      break;
  }
  return on(model, SystemSaveMembers());
}

}  // namespace zq8::field_members
