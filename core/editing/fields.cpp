// The names of the skills, and the rule of a box in words. The rows of the Character, People and
// Animals pages are made from the field table's members.
#include "core/editing/fields.h"

namespace zq8 {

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

std::string RangeHint(std::string_view caption, NumberRange range) {
  return std::string(caption) + ": a whole number, " + RangeText(range);
}

}  // namespace zq8
