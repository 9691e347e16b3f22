// The tables of the values that the Character, Skill Levels, People and Animals pages edit.
#include "core/editing/fields.h"

namespace zq8 {

const std::array<NumberField<SaveModel>, CHARACTER_FIELD_COUNT> CHARACTER_FIELDS = {{
    {"HpMod", "HP Mod", &SaveModel::HpMod},
    {"RpMod", "RP Mod", &SaveModel::RpMod},
    {"StrMod", "Str Mod", &SaveModel::StrMod},
    {"VitMod", "Vit Mod", &SaveModel::VitMod},  // above "Int Mod", unlike the file's order
    {"IntMod", "Int Mod", &SaveModel::IntMod},
    {"Level", "Level", &SaveModel::Level},
    {"Xp", "XP", &SaveModel::Xp},
    {"Money", "Money", &SaveModel::Money},
    {"PrincePoints", "Prince Points", &SaveModel::PrincePoints},
    {"Tourists", "Tourists", &SaveModel::Tourists},
    {"Lumber", "Lumber", &SaveModel::Lumber},
    {"Stone", "Stone", &SaveModel::Stone},
    {"Compost", "Compost", &SaveModel::Compost},
    {"Fodder", "Fodder", &SaveModel::Fodder},
}};

const std::array<PageGroup, 3> CHARACTER_GROUPS = {{
    {"Character Stats", 0, 7},
    {"Economy", 7, 3},
    {"Farm", 10, 4},
}};

const std::array<std::string_view, SKILL_COUNT> SKILL_CAPTIONS = {
    "Short Sword",
    "Long Sword",
    "Spear",
    "Axe/Hammer",
    "Dual Blades",
    "Fist",
    "Fire",
    "Water",
    "Earth",
    "Wind",
    "Light",
    "Dark",
    "Love",
    "Farming",
    "Logging",
    "Mining",
    "Fishing",
    "Cooking",
    "Forging",
    "Chemistry",
    "Crafting",
    "Searching",
    "Walking",
    "Sleeping",
    "Eating",
    "Defense",
    "Resist Poison",
    "Resist Seals",
    "Resist Paralysis",
    "Resist Sleep",
    "Resist Fatigue",
    "Resist Cold",
    "Resist Knockout",
    "Bathing",
    "Taming",
    "Throwing",
    "Leadership",
    "Bartering",
};

const std::array<PageGroup, 7> SKILL_GROUPS = {{
    {"Weapons", 0, 6},
    {"Magic", 6, 7},
    {"Farming", 13, 4},
    {"Recipe", 17, 4},
    {"Life", 21, 4},
    {"Defense", 25, 8},
    {"Other", 33, 5},
}};

// A villager's level is 32 bits wide, an animal's 16; the other rows are alike.
template <typename Record>
constexpr std::array<NumberField<Record>, STATS_FIELD_COUNT> StatsFieldsOf() {
  return {{
      {"Level", "Level", &Record::Level},
      {"HpMod", "HP Mod", &Record::HpMod},
      {"StrMod", "Str Mod", &Record::StrMod},
      {"VitMod", "Vit Mod", &Record::VitMod},
      {"IntMod", "Int Mod", &Record::IntMod},
      {"Fp", "FP", &Record::Fp},
  }};
}

const std::array<NumberField<PersonRecord>, STATS_FIELD_COUNT> PERSON_FIELDS =
    StatsFieldsOf<PersonRecord>();
const std::array<NumberField<AnimalRecord>, STATS_FIELD_COUNT> ANIMAL_FIELDS =
    StatsFieldsOf<AnimalRecord>();

std::string RangeHint(std::string_view caption, NumberRange range) {
  return std::string(caption) + ": a whole number, " + RangeText(range);
}

}  // namespace zq8
