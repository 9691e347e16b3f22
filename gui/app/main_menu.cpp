// The menus of the main window, each menu and action named for what it does.
#include "gui/app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace zq8::gui {

namespace {

// Builds the menu bar once, in the order the entries appear, and keeps the pointers that the main
// window connects to commands. The local helpers create each action or menu under a Qt parent, so
// nothing here is deleted by hand. The constructor leaves disabled what needs an open save or a
// focused grid. EnableSaveCommands lifts the first restriction after a load, and
// EnableSlotCommands follows the focus from then on.
QAction* AddAction(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setShortcut(shortcut);
  return action;
}

// Chosen over the overload above when the second argument is a plain string literal: that is the
// object name, not the caption, and it is not translated.
QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                   const QKeySequence& shortcut = {}) {
  QAction* action = AddAction(menu, caption, shortcut);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Only creates the menu. It shows up once the caller passes it to addMenu, which does not take
// ownership, so parent_menu is what deletes it.
QMenu* AddMenu(QWidget* parent_menu, const char* name, const QString& caption) {
  auto* menu = new QMenu(caption, parent_menu);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

MainMenu::MainMenu(QMenuBar* menu_bar, QUndoStack& undo_stack) : QObject(menu_bar) {
  menu_bar->setObjectName(QStringLiteral("menuBar"));
  QMenu* file = AddMenu(menu_bar, "fileMenu", tr("&File"));
  menu_bar->addMenu(file);
  m_load = AddAction(file, "loadAction", tr("Load"), Qt::CTRL | Qt::Key_O);
  m_recent_menu = AddMenu(file, "recentMenu", tr("Open Recent"));
  file->addMenu(m_recent_menu);
  m_save = AddAction(file, "saveAction", tr("Save"), Qt::CTRL | Qt::Key_S);
  m_save_as = AddAction(file, "saveAsAction", tr("Save As"));
  m_revert = AddAction(file, "revertAction", tr("Revert to Saved"));
  file->addSeparator();

  m_quick_load_menu = AddMenu(file, "quickLoadMenu", tr("Quick Load"));
  file->addMenu(m_quick_load_menu);
  m_quick_save_menu = AddMenu(file, "quickSaveMenu", tr("Quick Save"));
  file->addMenu(m_quick_save_menu);
  // One key per slot, shared by both menus: slot index 1 gives "Slot 2", F2 to load and Shift+F2
  // to save. A larger QUICK_SLOT_COUNT would still compile with too few keys here, the extra
  // entries being zero.
  const std::array<Qt::Key, QUICK_SLOT_COUNT> keys = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3};
  for (int slot = 0; slot < QUICK_SLOT_COUNT; ++slot) {
    const QString caption = tr("Slot %1").arg(slot + 1);
    m_quick_load[slot] = AddAction(m_quick_load_menu, caption, keys[slot]);
    m_quick_load[slot]->setObjectName(QStringLiteral("quickLoadAction%1").arg(slot + 1));
    m_quick_save[slot] = AddAction(m_quick_save_menu, caption, Qt::SHIFT | keys[slot]);
    m_quick_save[slot]->setObjectName(QStringLiteral("quickSaveAction%1").arg(slot + 1));
  }
  file->addSeparator();
  m_open_backup_folder = AddAction(file, "openBackupFolderAction", tr("Open Backup Folder"));
  m_restore_backup = AddAction(file, "restoreBackupAction", tr("Restore Backup…"));
  m_compare_with = AddAction(file, "compareWithAction", tr("Compare With…"));
  m_options = AddAction(file, "optionsAction", tr("Options"));
  file->addSeparator();
  m_exit = AddAction(file, "exitAction", tr("Exit"), Qt::CTRL | Qt::Key_Q);

  QMenu* edit = AddMenu(menu_bar, "editMenu", tr("&Edit"));
  menu_bar->addMenu(edit);
  // The stack enables and renames this action as its history changes. The parent passed here only
  // owns it; addActions below puts it in the menu.
  m_undo = undo_stack.createUndoAction(edit, tr("Undo"));
  m_undo->setObjectName(QStringLiteral("undoAction"));
  m_undo->setShortcut(QKeySequence::Undo);
  m_redo = undo_stack.createRedoAction(edit, tr("Redo"));
  m_redo->setObjectName(QStringLiteral("redoAction"));
  // Both key pairs trigger Redo; the menu shows the first.
  m_redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit->addActions({m_undo, m_redo});
  edit->addSeparator();
  m_copy_slot = AddAction(edit, "copySlotAction", tr("Copy Slot"), QKeySequence::Copy);
  m_paste_slot = AddAction(edit, "pasteSlotAction", tr("Paste Slot"), QKeySequence::Paste);
  m_clear_slot = AddAction(edit, "clearSlotAction", tr("Clear Slot"), Qt::Key_Delete);
  EnableSlotCommands(false, false);
  edit->addSeparator();
  m_find_item = AddAction(edit, "findItemAction", tr("Find Item…"), QKeySequence::Find);
  m_find_item->setEnabled(false);
  m_max_all_skills = AddAction(edit, "maxAllSkillsAction", tr("Max All Skills"));

  // Filled by the container commands; nothing to act on before a load.
  m_items_menu = AddMenu(menu_bar, "itemsMenu", tr("&Items"));
  menu_bar->addMenu(m_items_menu);
  m_items_menu->setEnabled(false);

  QMenu* view = AddMenu(menu_bar, "viewMenu", tr("&View"));
  menu_bar->addMenu(view);
  m_villagers_table = AddAction(view, "villagersTableAction", tr("Villagers"));
  m_animals_table = AddAction(view, "animalsTableAction", tr("Animals"));
  // Marks its own mnemonic; the other entries leave theirs to KeyboardAccess.
  m_container_window = AddAction(view, "containerWindowAction", tr("&Container…"));

  QMenu* help = AddMenu(menu_bar, "helpMenu", tr("&Help"));
  menu_bar->addMenu(help);
  m_instructions = AddAction(help, "instructionsAction", tr("Instructions"));
  m_about = AddAction(help, "aboutAction", tr("About"));

  // Nothing can be saved before a load; the slot actions are disabled themselves, because
  // Qt lets the shortcuts of a disabled submenu's actions fire.
  for (QAction* action : {m_save, m_save_as}) action->setEnabled(false);
  // SaveTools reads members set in the File, Edit and View sections, so this must stay below all
  // of them.
  for (QAction* action : SaveTools()) action->setEnabled(false);
  for (QAction* action : m_quick_save) action->setEnabled(false);
  m_quick_save_menu->setEnabled(false);
  m_options->setEnabled(false);
  m_instructions->setEnabled(false);
}

// Paste needs both conditions: with a grid focused and nothing copied yet, Copy and Clear are on
// and Paste is off. The main window calls this on focus changes and also after a copy, which moves
// no focus.
void MainMenu::EnableSlotCommands(bool grid_focused, bool slot_copied) {
  m_copy_slot->setEnabled(grid_focused);
  m_paste_slot->setEnabled(grid_focused && slot_copied);
  m_clear_slot->setEnabled(grid_focused);
}

// Runs after every load, and repeating it changes nothing.
void MainMenu::EnableSaveCommands() {
  m_find_item->setEnabled(true);
  m_items_menu->setEnabled(true);
  m_save_as->setEnabled(true);
  m_save->setEnabled(true);
  m_quick_save_menu->setEnabled(true);
  for (QAction* action : m_quick_save) action->setEnabled(true);
  for (QAction* action : SaveTools()) action->setEnabled(true);
}

// The one list used both to disable and to enable these actions, so an action added here follows
// both. The size must match the entries: a missing one would be a null pointer that the loops
// dereference.
std::array<QAction*, 7> MainMenu::SaveTools() const {
  return {m_revert,          m_restore_backup, m_compare_with,    m_max_all_skills,
          m_villagers_table, m_animals_table,  m_container_window};
}

}  // namespace zq8::gui
