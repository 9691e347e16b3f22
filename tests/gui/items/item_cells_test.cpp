// The cell numbering of the Items page: places and slots at the boundaries.
#include "gui/items/item_cells.h"

#include <gtest/gtest.h>

#include <string>

namespace zq8::gui {
namespace {

TEST(ItemCells, PlacesAndSlotsAtTheBoundaries) {
  const struct {
    int cell;
    CellHolder holder;
    int x, y;
    SlotAddress slot;  // with the backpack left, the storage right and the fridge in the window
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
      {1991, CellHolder::Window, 0, 0, {FRIDGE, 0}},
      {1995, CellHolder::Window, 50, 50, {FRIDGE, 4}},
      {2980, CellHolder::Window, 100, 16450, {FRIDGE, 989}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.cell);
    const CellPlace place = PlaceOfCell(c.cell);
    EXPECT_EQ(place.holder, c.holder);
    EXPECT_EQ(place.x, c.x);
    EXPECT_EQ(place.y, c.y);
    EXPECT_EQ(CellToSlot(c.cell, {BACKPACK, STORAGE, FRIDGE}), c.slot);
  }
}

// The captions the core gives equipment slots count the cells as they stand on the page.
TEST(ItemCells, EquipmentCaptionsCountTheCellsInReadingOrder) {
  for (int slot = 1; slot < EQUIPMENT_CELL_COUNT; ++slot) {
    SCOPED_TRACE(slot);
    const CellPlace place = EQUIPMENT_CELL_PLACES[slot];
    int number = 1;
    for (const CellPlace& other : EQUIPMENT_CELL_PLACES) {
      const bool before = other.y < place.y || (other.y == place.y && other.x < place.x);
      if (other.holder == place.holder && before) ++number;
    }
    const std::string group = place.holder == CellHolder::Spells ? "Spells " : "Equipment ";
    EXPECT_EQ(SlotCaption({EQUIPMENT, slot}), group + std::to_string(number));
  }
  EXPECT_EQ(EQUIPMENT_CELL_PLACES[0].holder, CellHolder::Hand);
  EXPECT_EQ(SlotCaption({EQUIPMENT, 0}), "Hand");
}

}  // namespace
}  // namespace zq8::gui
