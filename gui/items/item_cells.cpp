// The cell numbering of the Items page.
#include "gui/items/item_cells.h"

namespace zq8::gui {

CellPlace PlaceOfCell(int cell) {
  if (cell >= EQUIPMENT_FIRST_CELL) return EQUIPMENT_CELL_PLACES[cell - EQUIPMENT_FIRST_CELL];
  const CellHolder holder = cell < GRID_CELL_COUNT ? CellHolder::LeftGrid : CellHolder::RightGrid;
  const int i = cell % GRID_CELL_COUNT;
  return {holder, CELL_PITCH * (i % GRID_COLUMNS), CELL_PITCH * (i / GRID_COLUMNS)};
}

SlotAddress CellToSlot(int cell, int left_container, int right_container) {
  if (cell >= EQUIPMENT_FIRST_CELL) return {EQUIPMENT, cell - EQUIPMENT_FIRST_CELL};
  if (cell >= GRID_CELL_COUNT) return {right_container, cell - GRID_CELL_COUNT};
  return {left_container, cell};
}

}  // namespace zq8::gui
