// The cell numbering of the Items page.
#include "core/items/item_cells.h"

namespace zq8 {

namespace {

// Maps one running cell number to a position on the page and to a container slot. PlaceOfCell and
// CellToSlot must split the numbers into left grid, right grid and equipment at the same bounds,
// or a cell's position and its slot would disagree. SlotCaption turns a slot back into words.
const char* HolderName(CellHolder holder) {
  switch (holder) {
    case CellHolder::Hand:
      return "Hand";
    case CellHolder::Spells:
      return "Spells";
    default:
      return "Equipment";
  }
}

}  // namespace

CellPlace PlaceOfCell(int cell) {
  if (cell >= EQUIPMENT_FIRST_CELL) return EQUIPMENT_CELL_PLACES[cell - EQUIPMENT_FIRST_CELL];
  const CellHolder holder = cell < GRID_CELL_COUNT ? CellHolder::LeftGrid : CellHolder::RightGrid;
  // The remainder gives both grids the same positions: the right grid's first cell lands on 0, 0
  // like the left's.
  const int i = cell % GRID_CELL_COUNT;
  return {holder, CELL_PITCH * (i % GRID_COLUMNS), CELL_PITCH * (i / GRID_COLUMNS)};
}

CellSlot CellToSlot(int cell, int left_container, int right_container) {
  if (cell >= EQUIPMENT_FIRST_CELL) return {EQUIPMENT, cell - EQUIPMENT_FIRST_CELL};
  if (cell >= GRID_CELL_COUNT) return {right_container, cell - GRID_CELL_COUNT};
  return {left_container, cell};
}

bool SlotExists(const CellSlot& slot) {
  // The container is checked first because it indexes ContainerLastIndex; the last index itself is
  // still a valid slot.
  return slot.container >= 0 && slot.container < CONTAINER_COUNT && slot.slot >= 0 &&
         slot.slot <= ContainerLastIndex[slot.container];
}

std::string SlotCaption(const CellSlot& slot) {
  if (!SlotExists(slot)) return "no slot";
  if (slot.container != EQUIPMENT) {
    return std::string(CONTAINER_NAMES[slot.container].caption) + " slot " +
           std::to_string(slot.slot + 1);
  }
  // Equipment slots are numbered by where their cells stand: row by row, left to right.
  const CellPlace place = EQUIPMENT_CELL_PLACES[slot.slot];
  if (place.holder == CellHolder::Hand) return HolderName(place.holder);
  int number = 1;
  for (const CellPlace& other : EQUIPMENT_CELL_PLACES) {
    const bool before = other.y < place.y || (other.y == place.y && other.x < place.x);
    // Counts the cells of the same group that stand earlier: three in the row above and one to the
    // left give number 5.
    if (other.holder == place.holder && before) ++number;
  }
  return std::string(HolderName(place.holder)) + " " + std::to_string(number);
}

}  // namespace zq8
