// The main window's menu bar: the File, Edit and Help menus and their actions.
#pragma once

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;

namespace zq8::gui {

constexpr int QUICK_SLOT_COUNT = 3;

/// Creates the menus in `menu_bar`; the owner connects the actions to the commands. "Undo" and
/// "Redo" follow `undo_stack` by themselves.
class MainMenu final : public QObject {
  Q_OBJECT
 public:
  MainMenu(QMenuBar* menu_bar, QUndoStack& undo_stack);

  /// After the first load: "Save As", "Save" and "Quick Save" with its slots, "Find Item" and the
  /// "Items" menu become available, and so do the commands that need an open save (SaveTools).
  void EnableSaveCommands();
  /// "Revert to Saved", "Restore Backup…", "Compare With…", "Max All Skills" and the windows of
  /// the "View" menu: disabled before the first load.
  std::array<QAction*, 7> SaveTools() const;
  /// "Copy Slot", "Clear Slot" and, when a slot has been copied, "Paste Slot" are available
  /// while a grid of the Items page has the focus.
  void EnableSlotCommands(bool grid_focused, bool slot_copied);

  QAction* m_load;
  QMenu* m_recent_menu;
  QAction* m_save;
  QAction* m_save_as;
  QAction* m_revert;
  QMenu* m_quick_load_menu;
  std::array<QAction*, QUICK_SLOT_COUNT> m_quick_load{};
  QMenu* m_quick_save_menu;
  std::array<QAction*, QUICK_SLOT_COUNT> m_quick_save{};
  QAction* m_open_backup_folder;
  QAction* m_restore_backup;
  QAction* m_compare_with;
  QAction* m_options;
  QAction* m_exit;
  QAction* m_undo;
  QAction* m_redo;
  QAction* m_copy_slot;
  QAction* m_paste_slot;
  QAction* m_clear_slot;
  QAction* m_max_all_skills;
  QAction* m_villagers_table;
  QAction* m_animals_table;
  QAction* m_container_window;
  QAction* m_find_item;
  QMenu* m_items_menu;
  QAction* m_instructions;
  QAction* m_about;
};

}  // namespace zq8::gui
