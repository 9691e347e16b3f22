// The numbers of the save model that the value boxes edit, each described once: its path in the
// model's own names, its caption on the page, where it lives and the range its width holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/common/number_text.h"
#include "core/save/save_model.h"

namespace zq8 {

/// A number of a record (the model, a villager's record, an animal's) by its member.
template <typename Record>
using NumberMember = std::variant<uint16_t Record::*, uint32_t Record::*>;

/// One number that a box edits: its path ("Money", "Fp"), its caption ("Money", "FP") and its
/// member. Its range is the whole range of its width.
template <typename Record>
struct NumberField {
  std::string_view path;
  std::string_view caption;
  NumberMember<Record> member;

  constexpr NumberRange Range() const { return member.index() == 0 ? WORD_RANGE : LONG_WORD_RANGE; }
};

constexpr int CHARACTER_FIELD_COUNT = 14;
constexpr int STATS_FIELD_COUNT = 6;

/// The Character page's values, in the order of the page.
extern const std::array<NumberField<SaveModel>, CHARACTER_FIELD_COUNT> CHARACTER_FIELDS;
/// The name of each skill; its level (Skills[i].Level) is a word.
extern const std::array<std::string_view, SKILL_COUNT> SKILL_CAPTIONS;
constexpr NumberRange SKILL_LEVEL_RANGE = WORD_RANGE;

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
