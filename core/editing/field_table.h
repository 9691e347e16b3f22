// Every editable value of the save model described once: its path ("Backpack[3].Amount"), its
// caption for people ("Amount of Backpack slot 4"), its type and the values an edit may give it.
// A value is named by a FieldId; paths are made only when printed and read back without a list.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/number_text.h"
#include "core/save/save_model.h"

namespace zq8 {

/// The parts of the model in the model's order; a field list is grouped by them.
enum class FieldGroup : uint8_t {
  Character,   ///< the character's own values ("Money")
  Skills,      ///< "Skills[i].Level" and "Skills[i].Value"
  Container,   ///< the item slots of one container ("Backpack[3].Amount")
  Animals,     ///< "Animals[i].Fp"; an animal's name is read only
  People,      ///< "People[i].Fp"
  FieldPlots,  ///< "FieldPlots[i].ScaledStatB"
  SystemSave,  ///< "ExtraOrders", held only while a system save is loaded
};

/// One value of the model: its group, the container (for item slots), the index of its record or
/// slot and its member within that record, numbered in the model's order. Ids compare in the
/// model's order.
struct FieldId {
  FieldGroup group = FieldGroup::Character;
  uint8_t container = 0;
  uint16_t index = 0;
  uint8_t member = 0;

  auto operator<=>(const FieldId&) const = default;
};

/// How a value is stored: 8, 16 or 32 bits, a 32-bit real, or an animal's twelve name bytes.
enum class FieldType : uint8_t { Byte, Word, LongWord, Real, Name };

/// The values an edit may store. Whole numbers: `whole`, and 0 besides when `zero_allowed`.
/// Reals: `real_min` to `real_max`, both included. A level of a slot (`zero_when_unused`) may
/// also be 0, which stands only where the slot uses no such level: a written container gives 0
/// for its unused levels, and the command that stores it refuses a 0 on a level in use. A slot's
/// member also has the rule it keeps within the slot, in words (`slot_rule`), as the refusals of
/// an item set quote it.
struct FieldRule {
  NumberRange whole{};
  bool zero_allowed = false;
  float real_min = 0;
  float real_max = 0;
  bool zero_when_unused = false;
  std::string_view slot_rule{};
};

/// The number of fields of each record of a group (its members).
int MemberCount(FieldGroup group, int container = 0);
/// The number of records of a group: skills, slots of the container, animals, villagers, plots.
int RecordCount(FieldGroup group, int container = 0);

/// Every field in the model's order (the order of `zq8-save dump`): the character, the skills,
/// the containers slot by slot, the animals, the villagers, the field plots and the Extra Orders
/// flag. The flag is listed either way; without a system save it holds nothing.
template <typename Visit>
void ForEachField(Visit visit);

/// The field a path names ("People[2].Fp"), if any; the path must be written exactly as
/// FieldPath writes it.
std::optional<FieldId> FindField(std::string_view path);
/// Whether `path` names a part of the model holding several fields ("Backpack", "People[3]",
/// "Backpack[0].Levels"), as opposed to one field or nothing.
bool IsFieldPart(std::string_view path);
/// A place in the tree of paths: the whole model, a group's records ("Backpack"), one record
/// ("Backpack[3]"), an array member of a record ("Backpack[3].Levels", `id.member` its first
/// element, `count` its elements), one field, or nowhere.
struct FieldPlace {
  enum class Kind : uint8_t { Model, Records, Record, Elements, Field, None };
  Kind kind = Kind::Model;
  FieldId id{};
  uint8_t count = 0;
};
/// The place below `place` by a name ("Money", "Backpack", "Levels", "Amount"), and by an
/// index (a record of a group, an element of an array member). Kind::None where none is.
FieldPlace StepByName(const FieldPlace& place, std::string_view name);
FieldPlace StepByIndex(const FieldPlace& place, std::size_t index);

/// "Backpack[3].Amount".
std::string FieldPath(FieldId id);
/// The path of the record or slot holding the field ("Backpack[3]"), or "" for the character's
/// values and the Extra Orders flag.
std::string RecordPath(FieldId id);
/// The field's own name within its record ("Amount", "Levels[2]", "Money").
std::string_view MemberPath(FieldId id);

/// How a person names the field, with its owner: "Money", "FP of Villager 3", "Level of
/// Short Sword", "Amount of Backpack slot 4", "Level 2 of Equipment 1".
std::string FieldCaption(FieldId id);
/// The caption of a group's page ("Character", "Skill Levels", "Backpack", "People", "Animals",
/// "Field plots", "System save"), for grouping fields in lists.
std::string_view FieldPage(FieldId id);

FieldType FieldTypeOf(FieldId id);
FieldRule FieldRuleOf(FieldId id);
/// The rule as refusals quote it: "(1 to 9)", "(0 or 1024 to 1082)", "(-4.0 to 4.0)".
std::string FieldRangeText(FieldId id);

// The Extra Orders flag is the only field of the system save.
constexpr FieldId EXTRA_ORDERS_FIELD{FieldGroup::SystemSave, 0, 0, 0};

template <typename Visit>
void ForEachField(Visit visit) {
  for (const FieldGroup group : {FieldGroup::Character, FieldGroup::Skills}) {
    for (int i = 0; i < RecordCount(group); ++i) {
      for (int m = 0; m < MemberCount(group); ++m) {
        visit(FieldId{group, 0, static_cast<uint16_t>(i), static_cast<uint8_t>(m)});
      }
    }
  }
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const int members = MemberCount(FieldGroup::Container, container);
    for (int i = 0; i <= ContainerLastIndex[container]; ++i) {
      for (int m = 0; m < members; ++m) {
        visit(FieldId{FieldGroup::Container, static_cast<uint8_t>(container),
                      static_cast<uint16_t>(i), static_cast<uint8_t>(m)});
      }
    }
  }
  for (const FieldGroup group :
       {FieldGroup::Animals, FieldGroup::People, FieldGroup::FieldPlots, FieldGroup::SystemSave}) {
    for (int i = 0; i < RecordCount(group); ++i) {
      for (int m = 0; m < MemberCount(group); ++m) {
        visit(FieldId{group, 0, static_cast<uint16_t>(i), static_cast<uint8_t>(m)});
      }
    }
  }
}

}  // namespace zq8
