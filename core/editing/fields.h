// The rows of the pages whose boxes edit numbers of the save model: each row is a member of the
// field table (its path, caption and place, the range its width holds), in the page's order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/common/number_text.h"
#include "core/editing/field_table.h"
#include "core/save/save_model.h"

namespace zq8 {

/// A number of a record (the model, a villager's record, an animal's) by its member.
template <typename Record>
using NumberMember = std::variant<uint16_t Record::*, uint32_t Record::*>;

/// One number that a box edits: its path ("Money", "Fp"), its caption ("Money", "FP"), its
/// member, and which of its record's members in the field table it is (the `member` of its
/// FieldId). Its range is the whole range of its width.
template <typename Record>
struct NumberField {
  std::string_view path;
  std::string_view caption;
  NumberMember<Record> member;
  uint8_t member_index = 0;

  constexpr NumberRange Range() const { return member.index() == 0 ? WORD_RANGE : LONG_WORD_RANGE; }
};

/// The field table's group of a record: the character, a skill, a villager or an animal.
template <typename Record>
constexpr FieldGroup GroupOf() {
  if constexpr (std::is_same_v<Record, SaveModel>) {
    return FieldGroup::Character;
  } else if constexpr (std::is_same_v<Record, SkillEntry>) {
    return FieldGroup::Skills;
  } else if constexpr (std::is_same_v<Record, PersonRecord>) {
    return FieldGroup::People;
  } else {
    static_assert(std::is_same_v<Record, AnimalRecord>);
    return FieldGroup::Animals;
  }
}

/// The field a row edits in record `record` (0 for the character's own values).
template <typename Record>
constexpr FieldId FieldOf(const NumberField<Record>& field, int record) {
  return {GroupOf<Record>(), 0, static_cast<uint16_t>(record), field.member_index};
}

constexpr int CHARACTER_FIELD_COUNT = 14;
constexpr int STATS_FIELD_COUNT = 6;

/// The Character page's values, in the order of the page; these arrays are made from the field
/// table's members when the program is built.
extern const std::array<NumberField<SaveModel>, CHARACTER_FIELD_COUNT> CHARACTER_FIELDS;
/// The name of each skill; its level (Skills[i].Level) is a word.
extern const std::array<std::string_view, SKILL_COUNT> SKILL_CAPTIONS;
constexpr NumberRange SKILL_LEVEL_RANGE = WORD_RANGE;
/// The Skill Levels page's row of a skill: its level, captioned with the skill's name.
NumberField<SkillEntry> SkillLevelField(int skill);

/// A titled group of boxes of the Character or Skill Levels page: `count` of the page's values
/// from `first` on (rows of CHARACTER_FIELDS, or skills in the order of SKILL_CAPTIONS).
struct PageGroup {
  std::string_view title;
  int first;
  int count;
};
/// The groups of each page in the page's order; one after another they hold every value of the
/// page once.
extern const std::array<PageGroup, 3> CHARACTER_GROUPS;
extern const std::array<PageGroup, 7> SKILL_GROUPS;
/// The values of a villager's record and of an animal's, in the rows of their pages; row k has
/// the same caption in both.
extern const std::array<NumberField<PersonRecord>, STATS_FIELD_COUNT> PERSON_FIELDS;
extern const std::array<NumberField<AnimalRecord>, STATS_FIELD_COUNT> ANIMAL_FIELDS;

/// The rule of a box for its tool-tip: "Money: a whole number, 0 to 4294967295".
std::string RangeHint(std::string_view caption, NumberRange range);

}  // namespace zq8
