// The "Max" actions of the record tables and of the Skill Levels page.
#include "core/editing/record_actions.h"

namespace zq8 {

namespace {

template <typename Record, std::size_t N>
void MaxColumn(std::array<Record, N>& records, const NumberField<Record>& field) {
  for (Record& record : records) StoreRecordNumber(record, field, field.Range().max);
}

}  // namespace

void MaxAllSkills(SaveModel& model) {
  for (SkillEntry& skill : model.Skills) skill.Level = static_cast<uint16_t>(SKILL_LEVEL_RANGE.max);
}

void MaxPeopleColumn(SaveModel& model, int column) {
  MaxColumn(model.People, PERSON_FIELDS.at(column));
}

void MaxAnimalColumn(SaveModel& model, int column) {
  MaxColumn(model.Animals, ANIMAL_FIELDS.at(column));
}

}  // namespace zq8
