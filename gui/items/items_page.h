// The Items page: two container grids, the equipment cells and the item properties editor.
#pragma once

#include <QImage>
#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/items/slot_address.h"
#include "core/items/slot_transfer.h"
#include "core/save/save_model.h"
#include "gui/items/item_cells.h"
#include "gui/items/item_editor.h"
#include "gui/items/item_list.h"

class QComboBox;
class QGroupBox;
class QWidget;

namespace zq8::gui {

class ContainerWindow;
class EditHistory;
class ItemGrid;

class ItemsPage final : public QObject {
  Q_OBJECT
 public:
  /// Builds every control of the page inside `tab_sheet` (the "Items" tab, objectName
  /// "itemsPage"), with the item lists from the names and the icons from the game data. Every
  /// change of a slot is one step of `history`.
  ItemsPage(QWidget* tab_sheet, const SaveModel& model, const GameData& game_data,
            EditHistory& history);

  /// After a load: selects the "Hand" cell, refills both grids and the equipment cells.
  void RefreshAfterLoad();
  /// After the model changed under the page (an undo): every cell and the editor show it again.
  void ShowModel();

  /// The selected cell's slot: kept for PasteSlot, put over by the kept one, emptied.
  void CopySlot();
  void PasteSlot();
  void ClearSlot();
  /// Whether a slot has been copied.
  bool HasCopiedSlot() const { return m_has_copy; }
  /// A drop of cell `source` onto cell `target`: swaps the two slots, or copies with `copy`.
  /// A slot that one of them cannot take refuses the whole drop, with a report.
  void DropCell(int source, int target, bool copy);

  /// Shows a slot found elsewhere: its container in the left grid (an equipment slot in its box),
  /// the slot selected, scrolled into view and shown in the editor. Stores nothing.
  void ShowSlot(const SlotAddress& place);
  /// The container the left grid shows.
  int LeftContainer() const;
  /// Shows `container` (0..10, the equipment included) in the container window, made when first
  /// opened, and brings it to the front. Stores nothing.
  ContainerWindow& OpenContainerWindow(int container);
  /// The "Functions" group box, empty: the window puts its hint there before the first load.
  QGroupBox* FunctionsBox() const { return m_functions_box; }

  /// The highlighted cell, and the cell whose slot the editor shows (another one under the
  /// pointer).
  int SelectedCell() const { return m_selected_cell; }
  int ShownCell() const { return m_shown_cell; }

 signals:
  /// A refused paste or drop, with the reason, for the status line.
  void StatusReport(const QString& text);
  /// The user asked for a grid's menu (a right click, the Menu key) at a screen point; a grid
  /// of the page also offers its container in the container window.
  void ContainerMenuRequested(int container, QPoint at, bool offer_window);

 private:
  void CreateWidgets();
  void ConnectWidgets();
  void AddGrid(ItemGrid* grid);
  /// A grid's context menu asks for the actions on the container `container_of` names.
  void AddContainerMenu(ItemGrid* grid, const std::function<int()>& container_of,
                        bool offer_window);
  QComboBox* AddContainerBox(const char* name, int left, int container);
  /// The slot a cell shows now, or no slot when it lies beyond its container.
  std::optional<SlotAddress> SlotOfCell(int cell) const;
  uint16_t ItemIdOfCell(int cell) const;
  QString CaptionOfCell(int cell) const;
  /// Runs `move` on the model as the step `name`; false, with a report, when it was refused.
  bool MoveSlots(const QString& name,
                 const std::function<std::optional<SlotRefusal>(SaveModel&)>& move);
  /// After slots changed: every grid redraws and the editor shows `cell`'s slot.
  void ShowChangedCell(int cell);
  QString ToolTipOfCell(int cell) const;
  QString BadgeOfCell(int cell) const;
  GridContainers Containers() const;
  void FillContainerGrid(int grid);
  void SelectCell(int cell);
  void ShowCellSlot();
  /// Whether the keyboard focus is in the properties editor: hover then shows nothing.
  bool IsEditing() const;
  void OnFocusChanged();

  QWidget* m_tab_sheet;
  const SaveModel& m_model;
  const GameData& m_game_data;
  EditHistory& m_history;
  ItemIconImages m_icons;  // by item id
  std::array<QComboBox*, 2> m_container_boxes{};
  std::array<ItemGrid*, 2> m_container_grids{};
  std::vector<ItemGrid*> m_grids;  // every grid, equipment included
  ItemEditor* m_editor = nullptr;
  ContainerWindow* m_container_window = nullptr;
  QGroupBox* m_functions_box = nullptr;
  int m_selected_cell = 0;
  int m_shown_cell = 0;
  SlotCopy m_copy;
  bool m_has_copy = false;
};

}  // namespace zq8::gui
