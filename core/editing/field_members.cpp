// The members of each record, in the model's order, each described once; the pages take their
// rows from here in their own order.
#include "core/editing/field_members.h"

#include <type_traits>

#include "core/common/caption_mark.h"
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

// A whole number of a record, its range the whole range of its width.
template <typename Record, typename Number>
constexpr RecordMember<Record> Whole(std::string_view path, std::string_view caption,
                                     Number Record::*member) {
  static_assert(std::is_same_v<Number, uint16_t> || std::is_same_v<Number, uint32_t>);
  return {path, caption, member, -1,
          WholeRule(std::is_same_v<Number, uint16_t> ? WORD_RANGE : LONG_WORD_RANGE)};
}

// The character's values in the model's order.
constexpr std::array<RecordMember<SaveModel>, 16> CHARACTER_MEMBERS = {{
    Whole("Money", CAPTION_MARK("Caption", "Money"), &SaveModel::Money),
    Whole("Lumber", CAPTION_MARK("Caption", "Lumber"), &SaveModel::Lumber),
    Whole("Stone", CAPTION_MARK("Caption", "Stone"), &SaveModel::Stone),
    Whole("Compost", CAPTION_MARK("Caption", "Compost"), &SaveModel::Compost),
    Whole("Fodder", CAPTION_MARK("Caption", "Fodder"), &SaveModel::Fodder),
    Whole("HiddenStat32", "Hidden stat (32 bits)", &SaveModel::HiddenStat32),
    Whole("HpMod", CAPTION_MARK("Caption", "HP Mod"), &SaveModel::HpMod),
    Whole("StrMod", CAPTION_MARK("Caption", "Str Mod"), &SaveModel::StrMod),
    Whole("IntMod", CAPTION_MARK("Caption", "Int Mod"), &SaveModel::IntMod),
    Whole("VitMod", CAPTION_MARK("Caption", "Vit Mod"), &SaveModel::VitMod),
    Whole("Level", CAPTION_MARK("Caption", "Level"), &SaveModel::Level),
    Whole("Xp", CAPTION_MARK("Caption", "XP"), &SaveModel::Xp),
    Whole("PrincePoints", CAPTION_MARK("Caption", "Prince Points"), &SaveModel::PrincePoints),
    Whole("Tourists", CAPTION_MARK("Caption", "Tourists"), &SaveModel::Tourists),
    Whole("HiddenStat16", "Hidden stat (16 bits)", &SaveModel::HiddenStat16),
    Whole("RpMod", CAPTION_MARK("Caption", "RP Mod"), &SaveModel::RpMod),
}};

// An animal's values and a villager's, in the model's order. Their rows on the pages share
// captions; a villager's level is 32 bits wide, an animal's 16.
constexpr std::array<RecordMember<AnimalRecord>, 7> ANIMAL_MEMBERS = {{
    {"Name", "Name", &AnimalRecord::Name, -1, {}},
    Whole("Fp", CAPTION_MARK("Caption", "FP"), &AnimalRecord::Fp),
    Whole("Level", CAPTION_MARK("Caption", "Level"), &AnimalRecord::Level),
    Whole("HpMod", CAPTION_MARK("Caption", "HP Mod"), &AnimalRecord::HpMod),
    Whole("StrMod", CAPTION_MARK("Caption", "Str Mod"), &AnimalRecord::StrMod),
    Whole("IntMod", CAPTION_MARK("Caption", "Int Mod"), &AnimalRecord::IntMod),
    Whole("VitMod", CAPTION_MARK("Caption", "Vit Mod"), &AnimalRecord::VitMod),
}};
constexpr std::array<RecordMember<PersonRecord>, 7> PERSON_MEMBERS = {{
    Whole("Fp", CAPTION_MARK("Caption", "FP"), &PersonRecord::Fp),
    Whole("HiddenStat32", "Hidden stat", &PersonRecord::HiddenStat32),
    Whole("HpMod", CAPTION_MARK("Caption", "HP Mod"), &PersonRecord::HpMod),
    Whole("StrMod", CAPTION_MARK("Caption", "Str Mod"), &PersonRecord::StrMod),
    Whole("IntMod", CAPTION_MARK("Caption", "Int Mod"), &PersonRecord::IntMod),
    Whole("VitMod", CAPTION_MARK("Caption", "Vit Mod"), &PersonRecord::VitMod),
    Whole("Level", CAPTION_MARK("Caption", "Level"), &PersonRecord::Level),
}};

constexpr std::array<RecordMember<SkillEntry>, 2> SKILL_MEMBERS = {{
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
    {"ExtraOrders", CAPTION_MARK("Caption", "Extra Orders"), &SaveModel::ExtraOrders, -1,
     WholeRule({0, 1})},
}};

}  // namespace

std::span<const RecordMember<SaveModel>> CharacterMembers() {
  return CHARACTER_MEMBERS;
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
  return ANIMAL_MEMBERS;
}

std::span<const RecordMember<PersonRecord>> PersonMembers() {
  return PERSON_MEMBERS;
}

std::span<const RecordMember<FieldPlot>> FieldPlotMembers() {
  return FIELD_PLOT_MEMBERS;
}

std::span<const RecordMember<SaveModel>> SystemSaveMembers() {
  return SYSTEM_SAVE_MEMBERS;
}

namespace {

// The page's rows: the members named by `order`, in that order. A name that is no member, or a
// member that is not a whole number, stops the build.
template <typename Record, std::size_t Members, std::size_t Rows>
constexpr std::array<NumberField<Record>, Rows> PageRows(
    const std::array<RecordMember<Record>, Members>& members,
    const std::array<std::string_view, Rows>& order) {
  std::array<NumberField<Record>, Rows> rows{};
  for (std::size_t row = 0; row < Rows; ++row) {
    std::size_t m = 0;
    while (members.at(m).path != order[row]) ++m;  // at() past the end: not a constant
    const RecordMember<Record>& member = members[m];
    rows[row] = {member.path, member.caption,
                 std::holds_alternative<uint16_t Record::*>(member.member)
                     ? NumberMember<Record>(std::get<uint16_t Record::*>(member.member))
                     : NumberMember<Record>(std::get<uint32_t Record::*>(member.member)),
                 static_cast<uint8_t>(m)};
  }
  return rows;
}

// HP Mod to Int Mod as the file orders them, but Vit Mod above Int Mod.
constexpr std::array<std::string_view, CHARACTER_FIELD_COUNT> CHARACTER_PAGE = {
    "HpMod", "RpMod",        "StrMod",   "VitMod", "IntMod", "Level",   "Xp",
    "Money", "PrincePoints", "Tourists", "Lumber", "Stone",  "Compost", "Fodder"};
constexpr std::array<std::string_view, STATS_FIELD_COUNT> STATS_PAGE = {
    "Level", "HpMod", "StrMod", "VitMod", "IntMod", "Fp"};

}  // namespace
NumberField<SkillEntry> SkillLevelField(int skill) {
  const field_members::RecordMember<SkillEntry>& level = field_members::SKILL_MEMBERS[0];
  return {level.path, SKILL_CAPTIONS.at(static_cast<std::size_t>(skill)),
          std::get<uint16_t SkillEntry::*>(level.member), 0};
}

}  // namespace zq8::field_members

namespace zq8 {

constinit const std::array<NumberField<SaveModel>, CHARACTER_FIELD_COUNT> CHARACTER_FIELDS =
    field_members::PageRows(field_members::CHARACTER_MEMBERS, field_members::CHARACTER_PAGE);
constinit const std::array<NumberField<PersonRecord>, STATS_FIELD_COUNT> PERSON_FIELDS =
    field_members::PageRows(field_members::PERSON_MEMBERS, field_members::STATS_PAGE);
constinit const std::array<NumberField<AnimalRecord>, STATS_FIELD_COUNT> ANIMAL_FIELDS =
    field_members::PageRows(field_members::ANIMAL_MEMBERS, field_members::STATS_PAGE);

NumberField<SkillEntry> SkillLevelField(int skill) {
  const field_members::RecordMember<SkillEntry>& level = field_members::SKILL_MEMBERS[0];
  return {level.path, SKILL_CAPTIONS.at(static_cast<std::size_t>(skill)),
          std::get<uint16_t SkillEntry::*>(level.member), 0};
}

}  // namespace zq8
