// The members of each record, in the model's order; the page tables give the character's, the
// villagers' and the animals' numbers their paths, captions and widths.
#include "core/editing/field_members.h"

#include <vector>

#include "core/editing/fields.h"
#include "core/items/item_catalogue.h"
#include "core/items/item_rules.h"
#include "core/save/save_layout.h"

namespace zq8::field_members {
namespace {

constexpr NumberRange BYTE_RANGE{0, UINT8_MAX};
constexpr uint16_t LAST_ITEM_ID = ITEM_ID_COUNT - 1;
constexpr FieldRule WholeRule(NumberRange range, bool zero_allowed = false) {
  return {range, zero_allowed, 0, 0};
}
// A member of a slot: its range, and the rule it keeps within the slot in words.
constexpr FieldRule SlotRule(NumberRange range, std::string_view words, bool zero_allowed = false) {
  return {range, zero_allowed, 0, 0, false, words};
}
// A level of a slot: 1 to 10, or 0 where the slot uses no such level.
constexpr FieldRule SLOT_LEVEL_RULE{
    LEVEL_RANGE,
    false,
    0,
    0,
    true,
    "a level of 1 to 10 for each item of the amount (one for a crafted item), 0 for the rest"};
constexpr FieldRule RealRule(float min, float max) {
  return {{}, false, min, max};
}

// A page table's number as a member: its path, caption, place and the range of its width.
template <typename Record>
RecordMember<Record> FromPage(const NumberField<Record>& field) {
  return {field.path, field.caption,
          std::visit([](auto pointer) { return MemberPointer<Record>(pointer); }, field.member), -1,
          WholeRule(field.Range())};
}

// The members named by `order`, taken from the page table or, for the values no page shows,
// from `unshown`.
template <typename Record, std::size_t N>
std::vector<RecordMember<Record>> InOrder(std::span<const std::string_view> order,
                                          const std::array<NumberField<Record>, N>& page,
                                          std::span<const RecordMember<Record>> unshown) {
  std::vector<RecordMember<Record>> members;
  for (const std::string_view path : order) {
    for (const NumberField<Record>& field : page) {
      if (field.path == path) members.push_back(FromPage(field));
    }
    for (const RecordMember<Record>& member : unshown) {
      if (member.path == path) members.push_back(member);
    }
  }
  return members;
}

constexpr std::array<std::string_view, 16> CHARACTER_ORDER = {
    "Money",        "Lumber",   "Stone",        "Compost", "Fodder", "HiddenStat32",
    "HpMod",        "StrMod",   "IntMod",       "VitMod",  "Level",  "Xp",
    "PrincePoints", "Tourists", "HiddenStat16", "RpMod"};
const std::array<RecordMember<SaveModel>, 2> CHARACTER_UNSHOWN = {{
    {"HiddenStat32", "Hidden stat (32 bits)", &SaveModel::HiddenStat32, -1,
     WholeRule(LONG_WORD_RANGE)},
    {"HiddenStat16", "Hidden stat (16 bits)", &SaveModel::HiddenStat16, -1, WholeRule(WORD_RANGE)},
}};

constexpr std::array<std::string_view, 7> ANIMAL_ORDER = {"Name",   "Fp",     "Level", "HpMod",
                                                          "StrMod", "IntMod", "VitMod"};
const std::array<RecordMember<AnimalRecord>, 1> ANIMAL_UNSHOWN = {{
    {"Name", "Name", &AnimalRecord::Name, -1, {}},
}};

constexpr std::array<std::string_view, 7> PERSON_ORDER = {
    "Fp", "HiddenStat32", "HpMod", "StrMod", "IntMod", "VitMod", "Level"};
const std::array<RecordMember<PersonRecord>, 1> PERSON_UNSHOWN = {{
    {"HiddenStat32", "Hidden stat", &PersonRecord::HiddenStat32, -1, WholeRule(LONG_WORD_RANGE)},
}};

const std::array<RecordMember<SkillEntry>, 2> SKILL_MEMBERS = {{
    {"Level", "Level", &SkillEntry::Level, -1, WholeRule(SKILL_LEVEL_RANGE)},
    {"Value", "Value", &SkillEntry::Value, -1, WholeRule(LONG_WORD_RANGE)},
}};

// A slot keeps what the item editor can give it.
const std::array<RecordMember<ItemSlot>, 14> ITEM_SLOT_MEMBERS = {{
    {"ItemId", "Item", &ItemSlot::ItemId, -1,
     SlotRule({0, LAST_ITEM_ID}, "an item of the catalogue, 0 to 1082")},
    {"Amount", "Amount", &ItemSlot::Amount, -1, SlotRule({0, MAX_AMOUNT}, AMOUNT_RULE)},
    {"Levels[0]", "Level 1", &ItemSlot::Levels, 0, SLOT_LEVEL_RULE},
    {"Levels[1]", "Level 2", &ItemSlot::Levels, 1, SLOT_LEVEL_RULE},
    {"Levels[2]", "Level 3", &ItemSlot::Levels, 2, SLOT_LEVEL_RULE},
    {"Levels[3]", "Level 4", &ItemSlot::Levels, 3, SLOT_LEVEL_RULE},
    {"Levels[4]", "Level 5", &ItemSlot::Levels, 4, SLOT_LEVEL_RULE},
    {"Levels[5]", "Level 6", &ItemSlot::Levels, 5, SLOT_LEVEL_RULE},
    {"Levels[6]", "Level 7", &ItemSlot::Levels, 6, SLOT_LEVEL_RULE},
    {"Levels[7]", "Level 8", &ItemSlot::Levels, 7, SLOT_LEVEL_RULE},
    {"Levels[8]", "Level 9", &ItemSlot::Levels, 8, SLOT_LEVEL_RULE},
    {"Crafted", "Crafted", &ItemSlot::Crafted, -1,
     SlotRule({0, 1}, "0 or 1, and 0 for an item that stacks")},
    {"Quality", "Quality", &ItemSlot::Quality, -1,
     SlotRule(QUALITY_RANGE, "0 to 150 for a crafted item, else 0")},
    {"Rarity", "Rarity", &ItemSlot::Rarity, -1,
     SlotRule(RARITY_RANGE, "0 to 200 for a crafted item, else 0")},
}};

// A two-byte slot holds a spell or nothing.
const std::array<RecordMember<CompactSlot>, 2> COMPACT_SLOT_MEMBERS = {{
    {"ItemId", "Item", &CompactSlot::ItemId, -1,
     SlotRule({FIRST_SPELL_ID, LAST_ITEM_ID},
              "0 or a spell, 1024 to 1082: only spells go into the spellpack and the bookshelf",
              true)},
    {"Level",
     "Level",
     &CompactSlot::Level,
     -1,
     {LEVEL_RANGE, false, 0, 0, true, "1 to 10 for a spell, 0 in an empty slot"}},
}};

// The small stats hold what their bits store; graded stats run from 1.0 to 17.0, both stored
// exactly; a scaled stat stays within its scale. The layout's formats give all three.
constexpr FieldRule SmallStatRule(unsigned bits) {
  return WholeRule({0, (uint32_t{1} << bits) - 1});
}
constexpr FieldRule GRADED_RULE = RealRule(SMALLEST_GRADED, LARGEST_GRADED);
constexpr FieldRule ScaledRule(const ScaledStatFormat& format) {
  return RealRule(format.Lowest(), format.scale);
}
const std::array<RecordMember<FieldPlot>, 11> FIELD_PLOT_MEMBERS = {{
    {"SmallStatA", "Small stat A", &FieldPlot::SmallStatA, -1, SmallStatRule(SMALL_STAT_A_BITS)},
    {"SmallStatB", "Small stat B", &FieldPlot::SmallStatB, -1, SmallStatRule(SMALL_STAT_B_BITS)},
    {"GradedStats[0]", "Graded stat 1", &FieldPlot::GradedStats, 0, GRADED_RULE},
    {"GradedStats[1]", "Graded stat 2", &FieldPlot::GradedStats, 1, GRADED_RULE},
    {"GradedStats[2]", "Graded stat 3", &FieldPlot::GradedStats, 2, GRADED_RULE},
    {"GradedStats[3]", "Graded stat 4", &FieldPlot::GradedStats, 3, GRADED_RULE},
    {"GradedStats[4]", "Graded stat 5", &FieldPlot::GradedStats, 4, GRADED_RULE},
    {"ScaledStatA", "Scaled stat A", &FieldPlot::ScaledStatA, -1, ScaledRule(SCALED_STAT_A)},
    {"ScaledStatB", "Scaled stat B", &FieldPlot::ScaledStatB, -1, ScaledRule(SCALED_STAT_B)},
    {"ScaledStatC", "Scaled stat C", &FieldPlot::ScaledStatC, -1, ScaledRule(SCALED_STAT_C)},
    {"ScaledStatD", "Scaled stat D", &FieldPlot::ScaledStatD, -1, ScaledRule(SCALED_STAT_D)},
}};

const std::array<RecordMember<SaveModel>, 1> SYSTEM_SAVE_MEMBERS = {{
    {"ExtraOrders", "Extra Orders", &SaveModel::ExtraOrders, -1, WholeRule({0, 1})},
}};

}  // namespace

std::span<const RecordMember<SaveModel>> CharacterMembers() {
  static const auto members =
      InOrder<SaveModel>(CHARACTER_ORDER, CHARACTER_FIELDS, std::span(CHARACTER_UNSHOWN));
  return members;
}

std::span<const RecordMember<SkillEntry>> SkillMembers() {
  return SKILL_MEMBERS;
}

std::span<const RecordMember<ItemSlot>> ItemSlotMembers() {
  return ITEM_SLOT_MEMBERS;
}

std::span<const RecordMember<CompactSlot>> CompactSlotMembers() {
  return COMPACT_SLOT_MEMBERS;
}

std::span<const RecordMember<AnimalRecord>> AnimalMembers() {
  static const auto members =
      InOrder<AnimalRecord>(ANIMAL_ORDER, ANIMAL_FIELDS, std::span(ANIMAL_UNSHOWN));
  return members;
}

std::span<const RecordMember<PersonRecord>> PersonMembers() {
  static const auto members =
      InOrder<PersonRecord>(PERSON_ORDER, PERSON_FIELDS, std::span(PERSON_UNSHOWN));
  return members;
}

std::span<const RecordMember<FieldPlot>> FieldPlotMembers() {
  return FIELD_PLOT_MEMBERS;
}

std::span<const RecordMember<SaveModel>> SystemSaveMembers() {
  return SYSTEM_SAVE_MEMBERS;
}

}  // namespace zq8::field_members
