// The cells of the Items page: their numbers, where each one sits and which slot it shows.
#pragma once

#include <array>
#include <cstdint>

#include "core/items/slot_address.h"
#include "core/save/save_model.h"

namespace zq8::gui {

constexpr int CELL_PITCH = 50;  // a cell is a 50 x 50 square
constexpr int IMAGE_INSET = 2;  // the icon, stretched to 46 x 46
constexpr int FRAME_INSET = 1;  // the rounded frame, 48 x 48
constexpr int GRID_COLUMNS = 3;

/// Each grid has a cell for every slot of the largest container (the storage, 990 slots).
constexpr int GRID_CELL_COUNT = ContainerLastIndex[STORAGE] + 1;
constexpr int GRID_ROWS = GRID_CELL_COUNT / GRID_COLUMNS;
/// Cells 0..989 are the left grid, 990..1979 the right grid, 1980..1990 the equipment slots.
constexpr int EQUIPMENT_FIRST_CELL = 2 * GRID_CELL_COUNT;
constexpr int EQUIPMENT_CELL_COUNT = ContainerLastIndex[EQUIPMENT] + 1;
constexpr int CELL_COUNT = EQUIPMENT_FIRST_CELL + EQUIPMENT_CELL_COUNT;
static_assert(GRID_CELL_COUNT % GRID_COLUMNS == 0 && CELL_COUNT == 1991);
/// The container window's grid follows the page's cells: 1991..2980, any container, the
/// equipment included.
constexpr int WINDOW_FIRST_CELL = CELL_COUNT;
constexpr int ALL_CELL_COUNT = WINDOW_FIRST_CELL + GRID_CELL_COUNT;

/// The widget a cell is drawn in.
enum class CellHolder : uint8_t { LeftGrid, RightGrid, Hand, Equipment, Spells, Window };

/// A cell's holder and its top-left corner inside it.
struct CellPlace {
  CellHolder holder;
  int x;
  int y;
};

/// The equipment cells, by equipment slot: "Hand" holds slot 0; "Equipment" shows slots 4, 2, 1
/// in its top row and 10, 5, 3 below; "Spells" shows 8, 9, 6, 7 from top to bottom.
constexpr std::array<CellPlace, EQUIPMENT_CELL_COUNT> EQUIPMENT_CELL_PLACES = {{
    {CellHolder::Hand, 0, 0},
    {CellHolder::Equipment, 100, 0},
    {CellHolder::Equipment, 50, 0},
    {CellHolder::Equipment, 100, 50},
    {CellHolder::Equipment, 0, 0},
    {CellHolder::Equipment, 50, 50},
    {CellHolder::Spells, 0, 100},
    {CellHolder::Spells, 0, 150},
    {CellHolder::Spells, 0, 0},
    {CellHolder::Spells, 0, 50},
    {CellHolder::Equipment, 0, 50},
}};

/// Where cell 0..2980 sits: grid cells row by row, three to a row (the window's grid lays its
/// cells out again to its width).
CellPlace PlaceOfCell(int cell);

/// The containers the grids show: the left, the right and the container window's.
struct GridContainers {
  int left = BACKPACK;
  int right = STORAGE;
  int window = BACKPACK;
};

/// The slot cell 0..2980 shows, with the containers chosen for the grids. A grid cell may lie
/// beyond its container's last slot; see SlotExists.
SlotAddress CellToSlot(int cell, const GridContainers& containers);

}  // namespace zq8::gui
