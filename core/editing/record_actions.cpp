// The "Max" actions of the record tables and of the Skill Levels page.
#include "core/editing/record_actions.h"

#include "core/editing/field_access.h"

namespace zq8 {

namespace {

// Every record's field of the row, at the largest its rule allows.
template <typename Record>
void MaxColumn(SaveModel& model, const NumberField<Record>& row, int records) {
  for (int i = 0; i < records; ++i) {
    const FieldId id = FieldOf(row, i);
    SetField(model, id, FieldRuleOf(id).whole.max, true);
  }
}

}  // namespace

void MaxAllSkills(SaveModel& model) {
  for (int skill = 0; skill < SKILL_COUNT; ++skill) {
    const FieldId id = FieldOf(SkillLevelField(skill), skill);
    SetField(model, id, FieldRuleOf(id).whole.max, true);
  }
}

void MaxPeopleColumn(SaveModel& model, int column) {
  MaxColumn(model, PERSON_FIELDS.at(column), PEOPLE_COUNT);
}

void MaxAnimalColumn(SaveModel& model, int column) {
  MaxColumn(model, ANIMAL_FIELDS.at(column), ANIMAL_COUNT);
}

}  // namespace zq8
