// The names of the skills, the groups of the Character and Skill Levels pages, and the rule of a
// box in words. The rows of the Character, People and Animals pages are made from the field
// table's members.
#include "core/editing/fields.h"

#include "core/common/caption_mark.h"

namespace zq8 {

// Each entry is title, first row, row count. A group starts where the one before it ends: 0 + 7 =
// 7, 7 + 3 = 10, and 10 + 4 = 14, which is CHARACTER_FIELD_COUNT. Adding or moving a row means
// adjusting the later starts as well.
const std::array<PageGroup, 3> CHARACTER_GROUPS = {{
    {CAPTION_MARK("Caption", "Character Stats"), 0, 7},
    {CAPTION_MARK("Caption", "Economy"), 7, 3},
    {CAPTION_MARK("Caption", "Farm"), 10, 4},
}};

// The position is the skill's index, so entry 6, "Fire", names Skills[6]. Reordering would
// mislabel levels and shift the ranges in SKILL_GROUPS. A missing entry still compiles and leaves
// an empty caption at the end.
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

// Ranges over SKILL_CAPTIONS, end to end: "Magic" starts at 6 and holds 7, Fire to Love, so the
// next starts at 13. The last ends at 33 + 5 = 38.
const std::array<PageGroup, 7> SKILL_GROUPS = {{
    {CAPTION_MARK("Caption", "Weapons"), 0, 6},
    {CAPTION_MARK("Caption", "Magic"), 6, 7},
    {CAPTION_MARK("Caption", "Farming"), 13, 4},
    {CAPTION_MARK("Caption", "Recipe"), 17, 4},
    {CAPTION_MARK("Caption", "Life"), 21, 4},
    {CAPTION_MARK("Caption", "Defense"), 25, 8},
    {CAPTION_MARK("Caption", "Other"), 33, 5},
}};

// The caption is copied into a string first, and the result owns its text. Only the range passed
// in is described, so an extra allowed 0, as in FieldRule's `zero_allowed`, does not appear.
std::string RangeHint(std::string_view caption, NumberRange range) {
  return std::string(caption) + ": a whole number, " + RangeText(range);
}

}  // namespace zq8
