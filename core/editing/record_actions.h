// Actions on whole tables of records: one value of every villager or animal at once, and every
// skill level at its largest.
#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

#include "core/editing/fields.h"
#include "core/save/save_model.h"

namespace zq8 {

/// Sets every skill level to the largest its rule holds; the skills' values stay. These actions
/// store through the field access, each value at the largest its field's rule allows.
void MaxAllSkills(SaveModel& model);

/// Sets value `column` (an index of PERSON_FIELDS) of all 25 villagers to the largest its field
/// holds.
void MaxPeopleColumn(SaveModel& model, int column);

/// Sets value `column` (an index of ANIMAL_FIELDS) of all 200 animal records, the records without
/// a name included, to the largest its field holds.
void MaxAnimalColumn(SaveModel& model, int column);

/// Value `column` of `record` as a number.
template <typename Record>
uint32_t RecordNumber(const Record& record, const NumberField<Record>& field) {
  return std::visit([&](auto member) { return static_cast<uint32_t>(record.*member); },
                    field.member);
}

}  // namespace zq8
