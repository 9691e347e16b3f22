// The Items page: two container grids, the equipment cells and the item properties editor.
#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/items/item_cells.h"
#include "core/save/save_model.h"
#include "gui/items/item_editor.h"

class QComboBox;
class QWidget;

namespace zq8::gui {

class ItemGrid;

class ItemsPage final : public QObject {
  Q_OBJECT
 public:
  /// Builds every control of the page inside `tab_sheet` (the "Items" tab, objectName
  /// "TabSheet3"), with the item lists from the names and the icons from the game data.
  ItemsPage(QWidget* tab_sheet, SaveModel& model, const GameData& game_data);

  /// After a load: selects the "Hand" cell, refills both grids and the equipment cells.
  void RefreshAfterLoad();

  /// The highlighted cell, and the cell whose slot the editor shows (another one under the
  /// pointer).
  int SelectedCell() const { return m_selected_cell; }
  int ShownCell() const { return m_shown_cell; }

 private:
  void CreateWidgets();
  void ConnectWidgets();
  void AddGrid(ItemGrid* grid);
  QComboBox* AddContainerBox(const char* name, int left, int container);
  /// The slot a cell shows now, or no slot when it lies beyond its container.
  SlotRef SlotOfCell(int cell) const;
  uint16_t ItemIdOfCell(int cell) const;
  QString ToolTipOfCell(int cell) const;
  void FillContainerGrid(int grid);
  void SelectCell(int cell);
  void ShowCellSlot();

  QWidget* m_tab_sheet;
  SaveModel& m_model;
  const GameData& m_game_data;
  std::vector<QImage> m_icons;  // by item id
  std::array<QComboBox*, 2> m_container_boxes{};
  std::array<ItemGrid*, 2> m_container_grids{};
  std::vector<ItemGrid*> m_grids;  // every grid, equipment included
  ItemEditor* m_editor = nullptr;
  int m_selected_cell = 0;
  int m_shown_cell = 0;
};

}  // namespace zq8::gui
