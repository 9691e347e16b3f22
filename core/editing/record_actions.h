// Actions on whole tables of records: one value of every villager or animal at once, and every
// skill level at its largest.
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

#include "core/editing/fields.h"
#include "core/save/save_model.h"

namespace zq8 {

/// Sets every skill level to the largest SKILL_LEVEL_RANGE holds; the skills' values stay.
void MaxAllSkills(SaveModel& model);

/// Sets value `column` (an index of PERSON_FIELDS) of all 25 villagers to the largest its field
/// holds.
void MaxPeopleColumn(SaveModel& model, int column);

/// Sets value `column` (an index of ANIMAL_FIELDS) of all 200 animal records, the records without
/// a name included, to the largest its field holds.
void MaxAnimalColumn(SaveModel& model, int column);

/// Stores `number` as value `column` of `record`; the caller has checked it against the field's
/// range.
template <typename Record>
void StoreRecordNumber(Record& record, const NumberField<Record>& field, uint32_t number) {
  std::visit(
      [&](auto member) {
        record.*member = static_cast<std::remove_reference_t<decltype(record.*member)>>(number);
      },
      field.member);
}

/// Value `column` of `record` as a number.
template <typename Record>
uint32_t RecordNumber(const Record& record, const NumberField<Record>& field) {
  return std::visit([&](auto member) { return static_cast<uint32_t>(record.*member); },
                    field.member);
}

}  // namespace zq8
