// The tables of the values that the Character, Skill Levels, People and Animals pages edit.
#include "core/editing/fields.h"

#include "core/common/caption_mark.h"

namespace zq8 {

const std::array<NumberField<SaveModel>, CHARACTER_FIELD_COUNT> CHARACTER_FIELDS = {{
    {"HpMod", CAPTION_MARK("Caption", "HP Mod"), &SaveModel::HpMod},
    {"RpMod", CAPTION_MARK("Caption", "RP Mod"), &SaveModel::RpMod},
    {"StrMod", CAPTION_MARK("Caption", "Str Mod"), &SaveModel::StrMod},
    {"VitMod", CAPTION_MARK("Caption", "Vit Mod"),
     &SaveModel::VitMod},  // above "Int Mod", unlike the file's order
    {"IntMod", CAPTION_MARK("Caption", "Int Mod"), &SaveModel::IntMod},
    {"Level", CAPTION_MARK("Caption", "Level"), &SaveModel::Level},
    {"Xp", CAPTION_MARK("Caption", "XP"), &SaveModel::Xp},
    {"Money", CAPTION_MARK("Caption", "Money"), &SaveModel::Money},
    {"PrincePoints", CAPTION_MARK("Caption", "Prince Points"), &SaveModel::PrincePoints},
    {"Tourists", CAPTION_MARK("Caption", "Tourists"), &SaveModel::Tourists},
    {"Lumber", CAPTION_MARK("Caption", "Lumber"), &SaveModel::Lumber},
    {"Stone", CAPTION_MARK("Caption", "Stone"), &SaveModel::Stone},
    {"Compost", CAPTION_MARK("Caption", "Compost"), &SaveModel::Compost},
    {"Fodder", CAPTION_MARK("Caption", "Fodder"), &SaveModel::Fodder},
}};

const std::array<std::string_view, SKILL_COUNT> SKILL_CAPTIONS = {
    CAPTION_MARK("Caption", "Short Sword"),
    CAPTION_MARK("Caption", "Long Sword"),
    CAPTION_MARK("Caption", "Spear"),
    CAPTION_MARK("Caption", "Axe/Hammer"),
    CAPTION_MARK("Caption", "Dual Blades"),
    CAPTION_MARK("Caption", "Fist"),
    CAPTION_MARK("Caption", "Fire"),
    CAPTION_MARK("Caption", "Water"),
    CAPTION_MARK("Caption", "Earth"),
    CAPTION_MARK("Caption", "Wind"),
    CAPTION_MARK("Caption", "Light"),
    CAPTION_MARK("Caption", "Dark"),
    CAPTION_MARK("Caption", "Love"),
    CAPTION_MARK("Caption", "Farming"),
    CAPTION_MARK("Caption", "Logging"),
    CAPTION_MARK("Caption", "Mining"),
    CAPTION_MARK("Caption", "Fishing"),
    CAPTION_MARK("Caption", "Cooking"),
    CAPTION_MARK("Caption", "Forging"),
    CAPTION_MARK("Caption", "Chemistry"),
    CAPTION_MARK("Caption", "Crafting"),
    CAPTION_MARK("Caption", "Searching"),
    CAPTION_MARK("Caption", "Walking"),
    CAPTION_MARK("Caption", "Sleeping"),
    CAPTION_MARK("Caption", "Eating"),
    CAPTION_MARK("Caption", "Defense"),
    CAPTION_MARK("Caption", "Resist Poison"),
    CAPTION_MARK("Caption", "Resist Seals"),
    CAPTION_MARK("Caption", "Resist Paralysis"),
    CAPTION_MARK("Caption", "Resist Sleep"),
    CAPTION_MARK("Caption", "Resist Fatigue"),
    CAPTION_MARK("Caption", "Resist Cold"),
    CAPTION_MARK("Caption", "Resist Knockout"),
    CAPTION_MARK("Caption", "Bathing"),
    CAPTION_MARK("Caption", "Taming"),
    CAPTION_MARK("Caption", "Throwing"),
    CAPTION_MARK("Caption", "Leadership"),
    CAPTION_MARK("Caption", "Bartering"),
};

// A villager's level is 32 bits wide, an animal's 16; the other rows are alike.
template <typename Record>
constexpr std::array<NumberField<Record>, STATS_FIELD_COUNT> StatsFieldsOf() {
  return {{
      {"Level", CAPTION_MARK("Caption", "Level"), &Record::Level},
      {"HpMod", CAPTION_MARK("Caption", "HP Mod"), &Record::HpMod},
      {"StrMod", CAPTION_MARK("Caption", "Str Mod"), &Record::StrMod},
      {"VitMod", CAPTION_MARK("Caption", "Vit Mod"), &Record::VitMod},
      {"IntMod", CAPTION_MARK("Caption", "Int Mod"), &Record::IntMod},
      {"Fp", CAPTION_MARK("Caption", "FP"), &Record::Fp},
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
