// The cell numbering of the Items page.
#include "gui/items/item_cells.h"

namespace zq8::gui {

// Turns a cell's number into its place on the page and into the slot it shows.
CellPlace PlaceOfCell(int cell) {
  if (cell >= EQUIPMENT_FIRST_CELL && cell < WINDOW_FIRST_CELL)
    return EQUIPMENT_CELL_PLACES[cell - EQUIPMENT_FIRST_CELL];
  const CellHolder holder = cell >= WINDOW_FIRST_CELL ? CellHolder::Window
                            : cell < GRID_CELL_COUNT  ? CellHolder::LeftGrid
                                                      : CellHolder::RightGrid;
  // Cell 994 gives 994 % 990 = 4, which is column 1 of row 1, at x 50, y 50.
  const int i = (cell >= WINDOW_FIRST_CELL ? cell - WINDOW_FIRST_CELL : cell) % GRID_CELL_COUNT;
  return {holder, CELL_PITCH * (i % GRID_COLUMNS), CELL_PITCH * (i / GRID_COLUMNS)};
}

SlotAddress CellToSlot(int cell, const GridContainers& containers) {
  // Tested from the highest range down, so each test needs only a lower bound: 1985 is equipment
  // slot 5.
  if (cell >= WINDOW_FIRST_CELL) return {containers.window, cell - WINDOW_FIRST_CELL};
  if (cell >= EQUIPMENT_FIRST_CELL) return {EQUIPMENT, cell - EQUIPMENT_FIRST_CELL};
  if (cell >= GRID_CELL_COUNT) return {containers.right, cell - GRID_CELL_COUNT};
  return {containers.left, cell};
}

}  // namespace zq8::gui
