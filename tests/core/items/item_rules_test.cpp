// Applying the editor's values to full and two-byte slots, and the texts a slot is shown with.
#include "core/items/item_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/items/slot_edit.h"

namespace zq8 {
namespace {

// Runs the editor's texts through the functions that store, check and show full and two-byte
// slots, and compares the outcome with tables of expected slots, notes and texts. For a full slot,
// ReadItemSlotValues turns a SlotEdit into values that both StoreItemSlotValues and
// CheckItemSlotValues take. The store is lenient: it holds numbers at their limits and keeps the
// old value where a text is no number. The check only reports, so an edit it marks as refused,
// such as amount "3a", still goes through when handed to the store.
constexpr uint16_t TURNIP = 5;         // a vegetable: stackable
constexpr uint16_t BREAD = 320;        // the last stackable range before the weapons
// Three past 327, where the stackable ids stop until 753; it differs from SPEAR so that one weapon
// can be turned into another.
constexpr uint16_t SHORT_SWORD = 330;  // not stackable
constexpr uint16_t SPEAR = 400;
// Inside the spell range 1024 to 1082, so a two-byte slot accepts it.
constexpr uint16_t FIRE_SPELL = 1030;
constexpr uint16_t UNKNOWN = 1500;  // beyond the catalogue; a file may hold it

// Leaves the crafted flag, quality and rarity at the defaults of ItemSlot. A levels list shorter
// than nine is filled up with zeros, so {6, 2} gives 6, 2 and seven zeros.
ItemSlot Stack(uint16_t id, uint8_t amount, std::array<uint8_t, 9> levels) {
  ItemSlot slot;
  slot.ItemId = id;
  slot.Amount = amount;
  slot.Levels = levels;
  return slot;
}

// A crafted item uses only its first level. The other eight are 7, so a rule that writes or shows
// more levels than the slot has in use is seen at once.
ItemSlot Crafted(uint16_t id, uint8_t level, uint8_t quality, uint8_t rarity) {
  ItemSlot slot = Stack(id, 1, {level, 7, 7, 7, 7, 7, 7, 7, 7});
  slot.Crafted = 1;
  slot.Quality = quality;
  slot.Rarity = rarity;
  return slot;
}

// Compares field by field without stopping, so one run reports every field that differs, including
// those an edit had to leave alone.
void ExpectSlot(const ItemSlot& got, const ItemSlot& want) {
  EXPECT_EQ(got.ItemId, want.ItemId);
  EXPECT_EQ(got.Amount, want.Amount);
  EXPECT_EQ(got.Levels, want.Levels);
  EXPECT_EQ(got.Crafted, want.Crafted);
  EXPECT_EQ(got.Quality, want.Quality);
  EXPECT_EQ(got.Rarity, want.Rarity);
}

// The ids come in pairs on both sides of each border: 327 and 328, 752 and 753, 1023 and 1024,
// 1082 and 1083. Id 0 counts as stackable but is the one listed id whose amount may be 0; ids past
// 1082 are neither stackable nor spells and are held at one item.
TEST(ItemClasses, StackableAndSpellRangesEndWhereTheCatalogueSays) {
  const struct {
    uint16_t id;
    bool stackable, spell;
    uint32_t fewest, most;  // the amounts an edit may give a full slot holding the item
  } CASES[] = {{0, true, false, 0, 9},    {327, true, false, 1, 9},  {328, false, false, 1, 1},
               {752, false, false, 1, 1}, {753, true, false, 1, 9},  {1023, true, false, 1, 9},
               {1024, false, true, 1, 1}, {1082, false, true, 1, 1}, {1083, false, false, 1, 1},
               {2047, false, false, 1, 1}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(IsStackable(c.id), c.stackable);
    EXPECT_EQ(IsSpell(c.id), c.spell);
    EXPECT_EQ(AmountRangeOf(c.id).min, c.fewest);
    EXPECT_EQ(AmountRangeOf(c.id).max, c.most);
  }
}

TEST(StoreItemSlotTexts, HoldsEveryValueWithinItsLimits) {
  // Nine equal levels, which makes it easy to see how many of them an edit touched.
  const auto L = [](uint8_t v) { return std::array<uint8_t, 9>{v, v, v, v, v, v, v, v, v}; };
  ItemSlot crafted_after = Crafted(SPEAR, 3, 150, 200);
  // With amount 3, Max raises the first three levels to 10 and stops there. The 0 in fifth place
  // has to survive: levels past the amount are not even lifted to the lowest valid level.
  ItemSlot stack_of_three_max = Stack(TURNIP, 3, {10, 10, 10, 4, 0, 4, 4, 4, 4});
  const struct {
    const char* name;
    // The new amount is settled first and decides which levels are then held at 1 to 10. Amount
    // "0" on nine zero levels becomes 1, so only the first level rises to 1; amount "12" becomes
    // 9, so all nine do.
    ItemSlot before;
    // Texts come in the order amount, levels, quality, rarity, then the preset and a flag that the
    // levels were typed. Without the flag the levels text is ignored. An amount that is no number
    // keeps the stored one, which is still held at the limits: 20 with an empty text becomes 9.
    SlotEdit edit;
    ItemSlot after;
  } CASES[] = {
      {"amount 0 is stored as 1",
       Stack(TURNIP, 4, L(0)),
       {TURNIP, "0"},
       Stack(TURNIP, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"amount 12 is held at 9", Stack(TURNIP, 1, L(0)), {TURNIP, "12"}, Stack(TURNIP, 9, L(1))},
      {"amount 300 is held at 9",
       Stack(TURNIP, 1, L(12)),
       {TURNIP, "300"},
       Stack(TURNIP, 9, L(10))},
      {"amount that is no number keeps the amount",
       Stack(TURNIP, 3, L(2)),
       {TURNIP, "3a"},
       Stack(TURNIP, 3, L(2))},
      {"stored amount above 9 is held at 9 when edited",
       Stack(TURNIP, 20, L(2)),
       {TURNIP, ""},
       Stack(TURNIP, 9, L(2))},
      {"Max on a stack of 3 sets its three levels only",
       Stack(TURNIP, 3, {1, 5, 9, 4, 0, 4, 4, 4, 4}),
       {TURNIP, "3", "", "", "", LevelPreset::Max},
       stack_of_three_max},
      {"Min on a stack",
       Stack(BREAD, 2, {8, 9, 3, 3, 3, 3, 3, 3, 3}),
       {BREAD, "2", "", "", "", LevelPreset::Min},
       Stack(BREAD, 2, {1, 1, 3, 3, 3, 3, 3, 3, 3})},
      {"Max on an empty slot changes nothing",
       Stack(0, 2, L(0)),
       {0, "5", "", "", "", LevelPreset::Max},
       Stack(0, 2, L(0))},
      {"picking the empty item keeps everything else",
       Stack(TURNIP, 3, L(4)),
       {0, "7"},
       Stack(0, 3, L(4))},
      {"a weapon has amount 1 and ignores quality when not crafted",
       Stack(TURNIP, 5, L(2)),
       {SHORT_SWORD, "5", "", "99", "99"},
       Stack(SHORT_SWORD, 1, L(2))},
      {"quality 151 and rarity 1000 are held at 150 and 200",
       Crafted(SPEAR, 3, 10, 10),
       {SPEAR, "1", "", "151", "1000"},
       crafted_after},
      {"quality with blanks is read",
       Crafted(SPEAR, 3, 10, 10),
       {SPEAR, "1", "", " 7 ", "x"},
       Crafted(SPEAR, 3, 7, 10)},
      {"crafted weapon into another weapon stays crafted",
       Crafted(SPEAR, 3, 40, 50),
       {SHORT_SWORD, "1", "", "40", "50"},
       Crafted(SHORT_SWORD, 3, 40, 50)},
      {"a spell in an equipment slot is one item",
       Stack(0, 0, L(0)),
       {FIRE_SPELL, "4"},
       Stack(FIRE_SPELL, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"typed levels, one per item",
       Stack(TURNIP, 2, L(2)),
       {TURNIP, "3", "4,0x5,10", "", "", LevelPreset::None, true},
       Stack(TURNIP, 3, {4, 5, 10, 2, 2, 2, 2, 2, 2})},
      {"typed levels that do not fit the amount are not taken",
       Stack(TURNIP, 2, L(2)),
       {TURNIP, "3", "4,5", "", "", LevelPreset::None, true},
       Stack(TURNIP, 3, L(2))},
      {"an unknown id kept by an apply",
       Stack(UNKNOWN, 1, L(3)),
       {UNKNOWN, "", "", "", "", LevelPreset::Max},
       Stack(UNKNOWN, 1, {10, 3, 3, 3, 3, 3, 3, 3, 3})},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    ItemSlot slot = c.before;
    // Levels "4,5" for an amount of 3 show how the parts are stored one by one: the amount is
    // taken, while the list, being one short, is dropped as a whole.
    StoreItemSlotValues(slot, ReadItemSlotValues(c.edit));
    ExpectSlot(slot, c.after);
  }
}

TEST(StoreItemSlotTexts, CraftedWeaponIntoStackableItemClearsTheFlag) {
  ItemSlot slot = Crafted(SPEAR, 3, 40, 50);
  // A stackable item cannot stay crafted, so the quality and rarity texts of 99 are not read and
  // the old 40 remains in the slot.
  StoreItemSlotValues(slot, ReadItemSlotValues({TURNIP, "2", "", "99", "99"}));
  EXPECT_EQ(slot.Crafted, 0);
  EXPECT_EQ(slot.Amount, 2);
  EXPECT_EQ(slot.Quality, 40);  // left for the save to drop with the crafted layout
  const SlotView view = ViewItemSlot(slot);
  EXPECT_FALSE(view.Crafted);
  EXPECT_TRUE(view.AmountEditable);
  // Amount 2 brings the second level into use, and that is the 7 Crafted put there.
  EXPECT_EQ(view.Levels, "3,7");
}

// Unlike a full slot, a two-byte slot does not hold a level at the nearest limit: "11", "0" and
// "lots" all give level 1. The levels text is read here without the flag that it was typed.
TEST(ApplyCompactSlot, TakesOnlySpellsAndHoldsTheLevel) {
  struct Step {
    SlotEdit edit;
    CompactSlot after;
  };
  const struct {
    const char* name;
    // The old contents matter as much as the edit. A spell put into an empty slot starts at level
    // 1 whatever was typed, and a stored level of 14 gives 1 even though "5" is valid. An id
    // beyond the catalogue is kept only if the slot already holds it.
    CompactSlot before;
    // All steps of a case run on the same slot, so each one starts from what the step before left.
    // The preset comes last: a weapon with Max first empties the slot and then sets level 10,
    // giving id 0 with level 10.
    std::vector<Step> steps;
  } CASES[] = {
      {"a non-spell empties the slot", {FIRE_SPELL, 6}, {{{TURNIP, "1", "6"}, {0, 0}}}},
      {"a spell into an empty slot gets level 1, then the typed level",
       {0, 0},
       {{{FIRE_SPELL, "0", "9"}, {FIRE_SPELL, 1}},
        {{FIRE_SPELL, "1", "7"}, {FIRE_SPELL, 7}},
        {{FIRE_SPELL, "1", "11"}, {FIRE_SPELL, 1}},
        {{FIRE_SPELL, "1", "0"}, {FIRE_SPELL, 1}},
        {{FIRE_SPELL, "1", "4"}, {FIRE_SPELL, 4}},
        {{FIRE_SPELL, "1", "lots"}, {FIRE_SPELL, 1}}}},
      {"a level stored above 10 is reset to 1",
       {FIRE_SPELL, 14},
       {{{FIRE_SPELL, "1", "5"}, {FIRE_SPELL, 1}}}},
      {"Max after emptying leaves level 10",
       {FIRE_SPELL, 3},
       {{{SHORT_SWORD, "1", "3", "", "", LevelPreset::Max}, {0, 10}}}},
      {"Min on a spell",
       {FIRE_SPELL, 8},
       {{{FIRE_SPELL, "1", "8", "", "", LevelPreset::Min}, {FIRE_SPELL, 1}}}},
      {"an unknown id the slot holds is kept", {UNKNOWN, 3}, {{{UNKNOWN, "1", "4"}, {UNKNOWN, 4}}}},
      {"an unknown id the slot does not hold empties it",
       {FIRE_SPELL, 3},
       {{{UNKNOWN, "1", "4"}, {0, 0}}}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    CompactSlot slot = c.before;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(step.edit.Levels));
      ApplyCompactSlot(slot, step.edit);
      EXPECT_EQ(slot.ItemId, step.after.ItemId);
      EXPECT_EQ(slot.Level, step.after.Level);
    }
  }
}

// At most one note comes back, and a refusal goes before a held number: quality "151" alone is
// noted as stored at 150, but together with rarity "lots" only the rarity is reported.
TEST(CheckSlotEdit, RefusesTextsThatAreNoNumberAndNamesHeldNumbers) {
  const struct {
    const char* name;
    // The slot is needed beside the edit because the answer depends on what it holds. Picking the
    // empty item with amount "3" is fine on a slot of 3, as the box was left as shown, while "4"
    // on a slot of 0 is refused. Quality and rarity are read only if the slot is crafted.
    ItemSlot slot;
    // Typed levels are counted against the amount in the edit, not the one in the slot: five
    // levels for a new amount of 6 are refused although the slot holds 3.
    SlotEdit edit;
    std::optional<SlotBox> box;  // none: no note
    // False together with a box means the number is stored at its limit, and the text then says at
    // which value.
    bool refused;
    const char* text;
  } CASES[] = {
      {"an amount in range", Stack(TURNIP, 3, {}), {TURNIP, "9"}, {}, false, ""},
      {"an amount held at 9",
       Stack(TURNIP, 3, {}),
       {TURNIP, "12"},
       SlotBox::Amount,
       false,
       "Amount: 12 is out of range (1 to 9); stored as 9"},
      {"an amount that is no number",
       Stack(TURNIP, 3, {}),
       {TURNIP, "3a"},
       SlotBox::Amount,
       true,
       "Amount: \"3a\" is not a whole number (1 to 9)"},
      {"an amount for the empty item",
       Stack(0, 0, {}),
       {0, "4"},
       SlotBox::Amount,
       true,
       "Amount: an empty slot holds no amount; pick an item first"},
      {"the empty item picked, amount as shown", Stack(TURNIP, 3, {}), {0, "3"}, {}, false, ""},
      {"a plain weapon reads no quality",
       Stack(SPEAR, 1, {}),
       {SPEAR, "1", "", "x", "x"},
       {},
       false,
       ""},
      {"a rarity that is no number wins over a held quality",
       Crafted(SPEAR, 3, 10, 10),
       {SPEAR, "1", "", "151", "lots"},
       SlotBox::Rarity,
       true,
       "Rarity: \"lots\" is not a whole number (0 to 200)"},
      {"levels typed for each item",
       Stack(TURNIP, 3, {}),
       {TURNIP, "3", "1, 5,10", "", "", LevelPreset::None, true},
       {},
       false,
       ""},
      {"fewer levels than the amount",
       Stack(TURNIP, 3, {}),
       {TURNIP, "6", "1,2,3,4,5", "", "", LevelPreset::None, true},
       SlotBox::Levels,
       true,
       "Level(s): an amount of 6 takes 6 levels, 1 to 10"},
      {"a level that is no number",
       Stack(TURNIP, 3, {}),
       {TURNIP, "3", "1,2,x", "", "", LevelPreset::None, true},
       SlotBox::Levels,
       true,
       "Level(s): \"x\" is not a whole number (1 to 10)"},
      {"a weapon takes one level",
       Stack(SPEAR, 1, {}),
       {SPEAR, "1", "11", "", "", LevelPreset::None, true},
       SlotBox::Levels,
       true,
       "Level(s): 11 is out of range (1 to 10)"},
      {"levels not typed are not read",
       Stack(TURNIP, 3, {}),
       {TURNIP, "6", "1,5,10"},
       {},
       false,
       ""},
      {"a quality held at 150",
       Crafted(SPEAR, 3, 10, 10),
       {SPEAR, "1", "", "151", "10"},
       SlotBox::Quality,
       false,
       "Quality: 151 is out of range (0 to 150); stored as 150"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const std::optional<SlotNote> note = CheckItemSlotValues(c.slot, ReadItemSlotValues(c.edit));
    // Has to stop the case on a mismatch: past this point a note implies an expected box, which is
    // what allows c.box to be dereferenced below.
    ASSERT_EQ(note.has_value(), c.box.has_value());
    if (!note) continue;
    EXPECT_EQ(note->box, *c.box);
    EXPECT_EQ(note->refused, c.refused);
    EXPECT_EQ(note->text, c.text);
  }
}

// The check refuses level 11, which ApplyCompactSlot would turn into 1. The whole text is read as
// one number, so "1,2,x" is quoted in full instead of by its bad piece. Where the level would not
// be used (an empty slot, a non-spell, a preset) the text is not looked at.
TEST(CheckSlotEdit, ATwoByteSlotRefusesALevelOutsideOneToTen) {
  const struct {
    const char* name;
    CompactSlot slot;
    SlotEdit edit;
    const char* refusal;  // empty: none
  } CASES[] = {
      {"a level in range", {FIRE_SPELL, 3}, {FIRE_SPELL, "1", "10"}, ""},
      {"level 11",
       {FIRE_SPELL, 3},
       {FIRE_SPELL, "1", "11"},
       "Level(s): 11 is out of range (1 to 10)"},
      {"a list",
       {FIRE_SPELL, 3},
       {FIRE_SPELL, "1", "1,2,x"},
       "Level(s): \"1,2,x\" is not a whole number (1 to 10)"},
      {"a spell into an empty slot reads no level", {0, 0}, {FIRE_SPELL, "0", "0"}, ""},
      {"a non-spell empties the slot", {FIRE_SPELL, 3}, {TURNIP, "1", "x"}, ""},
      {"Max reads no level", {FIRE_SPELL, 3}, {FIRE_SPELL, "1", "x", "", "", LevelPreset::Max}, ""},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const std::optional<SlotNote> note =
        CheckCompactSlotValues(c.slot, ReadCompactSlotValues(c.edit));
    // No note counts as an empty text, so this line also fails when a note is missing or not
    // expected.
    EXPECT_EQ(note ? note->text : "", c.refusal);
    if (note) {
      EXPECT_TRUE(note->refused);
      EXPECT_EQ(note->box, SlotBox::Levels);
    }
  }
}

// The amount is shown as stored, even 20, but the number of levels listed stays within 1 to 9:
// amount 0 still shows one level and 20 shows nine. A weapon lists one level whatever its amount.
TEST(ViewSlot, ShowsAmountLevelsAndCraftedValuesAsTheEditorNeedsThem) {
  ItemSlot crafted = Crafted(SPEAR, 4, 150, 200);
  const struct {
    const char* name;
    SlotView view;
    const char *amount, *levels;
    // An empty full slot leaves the amount editable but not the levels; an empty two-byte slot
    // allows neither. Weapons and spells have a fixed amount, so only their level can be edited.
    bool amount_editable, levels_editable, crafted;
  } CASES[] = {
      {"stack of 3", ViewItemSlot(Stack(TURNIP, 3, {1, 5, 10, 2, 2, 2, 2, 2, 2})), "3", "1,5,10",
       true, true, false},
      {"stack of 0 shows its first level", ViewItemSlot(Stack(TURNIP, 0, {6, 2})), "0", "6", true,
       true, false},
      {"empty slot", ViewItemSlot(Stack(0, 1, {})), "1", "0", true, false, false},
      {"stored amount 20 shows nine levels",
       ViewItemSlot(Stack(TURNIP, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9})), "20", "1,2,3,4,5,6,7,8,9",
       true, true, false},
      {"weapon stack shows one level", ViewItemSlot(Stack(SHORT_SWORD, 3, {4, 5, 6})), "3", "4",
       false, true, false},
      {"crafted weapon", ViewItemSlot(crafted), "1", "4", false, true, true},
      {"filled two-byte slot", ViewCompactSlot({FIRE_SPELL, 7}), "1", "7", false, true, false},
      {"empty two-byte slot", ViewCompactSlot({0, 0}), "0", "0", false, false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.view.Amount, c.amount);
    EXPECT_EQ(c.view.Levels, c.levels);
    EXPECT_EQ(c.view.AmountEditable, c.amount_editable);
    EXPECT_EQ(c.view.LevelsEditable, c.levels_editable);
    EXPECT_EQ(c.view.Crafted, c.crafted);
  }
  // Quality and rarity have no column in the table, so they are compared here for the one crafted
  // slot.
  const SlotView crafted_view = ViewItemSlot(crafted);
  EXPECT_EQ(crafted_view.Quality, "150");
  EXPECT_EQ(crafted_view.Rarity, "200");
}

}  // namespace
}  // namespace zq8
