// The cell numbering of the Items page: places and slots at the boundaries.
#include "core/items/item_cells.h"

#include <gtest/gtest.h>

namespace zq8 {
namespace {

// Grids are three cells wide with a step of 50: cell 989 is row 329, column 2, so x is 100 and y
// is 329 * 50 = 16450. The right grid starts at 990 and the equipment at 1980, so cell 1990 is
// equipment slot 10.
TEST(ItemCells, PlacesAndSlotsAtTheBoundaries) {
  const struct {
    int cell;
    CellHolder holder;
    int x, y;
    CellSlot slot;  // with the backpack left and the storage right
  } CASES[] = {
      {0, CellHolder::LeftGrid, 0, 0, {BACKPACK, 0}},
      {4, CellHolder::LeftGrid, 50, 50, {BACKPACK, 4}},
      {989, CellHolder::LeftGrid, 100, 16450, {BACKPACK, 989}},
      {990, CellHolder::RightGrid, 0, 0, {STORAGE, 0}},
      {1979, CellHolder::RightGrid, 100, 16450, {STORAGE, 989}},
      {1980, CellHolder::Hand, 0, 0, {EQUIPMENT, 0}},
      {1984, CellHolder::Equipment, 0, 0, {EQUIPMENT, 4}},
      {1988, CellHolder::Spells, 0, 0, {EQUIPMENT, 8}},
      {1990, CellHolder::Equipment, 0, 50, {EQUIPMENT, 10}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.cell);
    const CellPlace place = PlaceOfCell(c.cell);
    EXPECT_EQ(place.holder, c.holder);
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.y, c.y);
    // Cell 989 gives backpack slot 989 although the backpack ends at 59: the conversion does not
    // check the container's size, and SlotExists is what tells such slots apart.
    EXPECT_EQ(CellToSlot(c.cell, BACKPACK, STORAGE), c.slot);
  }
}

TEST(ItemCells, SlotsBeyondTheLastDoNotExist) {
  EXPECT_TRUE(SlotExists({BACKPACK, 59}));
  EXPECT_FALSE(SlotExists({BACKPACK, 60}));
  EXPECT_TRUE(SlotExists({SHOP_BOX, 14}));
  EXPECT_FALSE(SlotExists({SHOP_BOX, 15}));
  EXPECT_TRUE(SlotExists({STORAGE, 989}));
  EXPECT_FALSE(SlotExists({EQUIPMENT, 11}));
  // CONTAINER_COUNT used as a container has to be refused as well, not just a slot number that is
  // too high.
  EXPECT_FALSE(SlotExists({CONTAINER_COUNT, 0}));
}

// In the backpack and the boxes the caption is the index plus one. Equipment captions follow a
// numbering of their own: index 4 is "Equipment 1", index 1 is "Equipment 3" and index 7 is
// "Spells 4".
TEST(ItemCells, SlotsAreNamedAsAPersonCountsThem) {
  const struct {
    CellSlot slot;
    const char* caption;
  } CASES[] = {
      {{BACKPACK, 0}, "Backpack slot 1"}, {{SHIPPING_BOX, 299}, "Shipping box slot 300"},
      {{EQUIPMENT, 0}, "Hand"},           {{EQUIPMENT, 4}, "Equipment 1"},
      {{EQUIPMENT, 1}, "Equipment 3"},    {{EQUIPMENT, 3}, "Equipment 6"},
      {{EQUIPMENT, 8}, "Spells 1"},       {{EQUIPMENT, 7}, "Spells 4"},
      {{BACKPACK, 60}, "no slot"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(SlotCaption(c.slot), c.caption);
  }
}

}  // namespace
}  // namespace zq8
