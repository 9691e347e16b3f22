// Whole-slot copies between full and two-byte slots: what each kind takes and the limits kept.
#include "core/items/slot_transfer.h"

#include <gtest/gtest.h>

namespace zq8 {
namespace {

// The cases need one id of each kind: the turnip stacks, the sword can be crafted, and the spell
// is the kind a two-byte slot takes.
constexpr uint16_t TURNIP = 5;
constexpr uint16_t SWORD = 400;
constexpr uint16_t SPELL = 1030;

// Levels is compared whole, so a copy that disturbs a level it should have kept fails as well.
bool SameSlot(const ItemSlot& a, const ItemSlot& b) {
  return a.ItemId == b.ItemId && a.Amount == b.Amount && a.Levels == b.Levels &&
         a.Crafted == b.Crafted && a.Quality == b.Quality && a.Rarity == b.Rarity;
}

TEST(SlotTransferTest, IntoAFullSlot) {
  // The old values differ from those copied in, so a field that was kept can be told from one that
  // was written. A two-byte spell at level 6 changes the first level from 3 to 6 and leaves 4, 5,
  // 6 and the rest, with quality and rarity still 9.
  const ItemSlot old_target{SWORD + 1, 1, {3, 4, 5, 6, 7, 8, 9, 1, 2}, 1, 9, 9};
  const struct {
    const char* name;
    SlotCopy copy;
    ItemSlot expected;
  } CASES[] = {
      {"a crafted weapon, whole",
       CopyOf(ItemSlot{SWORD, 1, {7}, 1, 120, 180}),
       {SWORD, 1, {7}, 1, 120, 180}},
      {"a stack, whole", CopyOf(ItemSlot{TURNIP, 3, {1, 2, 3}}), {TURNIP, 3, {1, 2, 3}}},
      {"a stack beyond the limits, held in them",
       CopyOf(ItemSlot{TURNIP, 40, {0, 11, 3, 3, 3, 3, 3, 3, 3}, 1, 0, 0}),
       {TURNIP, 9, {1, 10, 3, 3, 3, 3, 3, 3, 3}, 0, 0, 0}},
      {"a spell of a two-byte slot: amount 1, its level, not crafted",
       CopyOf(CompactSlot{SPELL, 6}),
       {SPELL, 1, {6, 4, 5, 6, 7, 8, 9, 1, 2}, 0, 9, 9}},
      {"an empty two-byte slot empties it",
       CopyOf(CompactSlot{0, 0}),
       {0, 1, {3, 4, 5, 6, 7, 8, 9, 1, 2}, 1, 9, 9}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // An empty refusal means the copy may go in; false stands for a full slot, true for a two-byte
    // one.
    EXPECT_EQ(RefusalInto(c.copy, false), "");
    ItemSlot target = old_target;
    // The limits are applied here, without a refusal: amount 40 becomes 9, level 0 becomes 1,
    // level 11 becomes 10, and the turnip loses its crafted mark.
    PutSlot(c.copy, target);
    EXPECT_TRUE(SameSlot(target, c.expected))
        << target.ItemId << " amount " << int(target.Amount) << " level " << int(target.Levels[0]);
  }
}

TEST(SlotTransferTest, IntoATwoByteSlotOnlySpells) {
  const struct {
    const char* name;
    SlotCopy copy;
    bool refused;
    CompactSlot expected;
  } CASES[] = {
      {"a spell from a full slot, its first level",
       CopyOf(ItemSlot{SPELL, 1, {8, 2}}),
       false,
       {SPELL, 8}},
      {"a spell at level 0 gets level 1", CopyOf(ItemSlot{SPELL, 1, {0}}), false, {SPELL, 1}},
      {"a two-byte spell", CopyOf(CompactSlot{SPELL + 1, 10}), false, {SPELL + 1, 10}},
      {"an empty full slot empties it", CopyOf(ItemSlot{0, 5, {4}}), false, {0, 0}},
      {"a weapon is refused", CopyOf(ItemSlot{SWORD, 1, {5}}), true, {SPELL - 1, 3}},
      {"a stack is refused", CopyOf(ItemSlot{TURNIP, 2, {5, 5}}), true, {SPELL - 1, 3}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RefusalInto(c.copy, true).empty(), !c.refused);
    if (c.refused) continue;  // the caller puts nothing where the slot refuses
    // Another spell at level 3 is there first, so both fields must change. An empty source clears
    // the level too, unlike in a full slot, where the other fields stay.
    CompactSlot target{SPELL - 1, 3};
    PutSlot(c.copy, target);
    EXPECT_EQ(target.ItemId, c.expected.ItemId);
    EXPECT_EQ(target.Level, c.expected.Level);
  }
}

TEST(SlotTransferTest, BadgesShowAStacksAmountAndASpellsLevel) {
  // A stack shows its amount from 2 up, a spell its first level after an L; a sword's level 7 is
  // not shown.
  const struct {
    const char* name;
    SlotCopy slot;
    const char* badge;
  } CASES[] = {
      {"a stack of three", CopyOf(ItemSlot{TURNIP, 3, {1, 5, 10}}), "3"},
      {"a full stack", CopyOf(ItemSlot{TURNIP, 9, {1}}), "9"},
      {"a single item", CopyOf(ItemSlot{TURNIP, 1, {4}}), ""},
      {"a weapon", CopyOf(ItemSlot{SWORD, 1, {7}, 1, 120, 180}), ""},
      // The empty item keeps whatever amount the slot held: no badge for it.
      {"the empty item", CopyOf(ItemSlot{0, 5, {2}}), ""},
      {"a spell in a full slot", CopyOf(ItemSlot{SPELL, 1, {6}}), "L6"},
      {"a spell in a two-byte slot", CopyOf(CompactSlot{SPELL, 10}), "L10"},
      {"an empty two-byte slot", CopyOf(CompactSlot{0, 3}), ""},
      {"an unknown item, stacked", CopyOf(ItemSlot{1500, 4, {1}}), "4"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SlotBadge(c.slot), c.badge);
  }
}

}  // namespace
}  // namespace zq8
