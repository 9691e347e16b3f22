// The menus of the main window, with the designer names as object names.
#include "gui/app/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace zq8::gui {

namespace {

QAction* AddAction(QMenu* menu, const char* name, const QString& caption,
                   const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  return action;
}

QMenu* AddMenu(QWidget* parent_menu, const char* name, const QString& caption) {
  auto* menu = new QMenu(caption, parent_menu);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

void AddSeparator(QMenu* menu, const char* name) {
  menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

}  // namespace

MainMenu::MainMenu(QMenuBar* menu_bar, QUndoStack& undo_stack) : QObject(menu_bar) {
  menu_bar->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* file = AddMenu(menu_bar, "MenuItem1", QStringLiteral("&File"));
  menu_bar->addMenu(file);
  m_load = AddAction(file, "MenuItem3", QStringLiteral("Load"), Qt::CTRL | Qt::Key_O);
  m_recent_menu = AddMenu(file, "RecentMenu", QStringLiteral("Open Recent"));
  file->addMenu(m_recent_menu);
  m_save = AddAction(file, "MenuItem4", QStringLiteral("Save"), Qt::CTRL | Qt::Key_S);
  m_save_as = AddAction(file, "MenuItem5", QStringLiteral("Save As"));
  AddSeparator(file, "MenuItem14");

  m_quick_load_menu = AddMenu(file, "MenuItem12", QStringLiteral("Quick Load"));
  file->addMenu(m_quick_load_menu);
  m_quick_save_menu = AddMenu(file, "MenuItem13", QStringLiteral("Quick Save"));
  file->addMenu(m_quick_save_menu);
  const std::array<const char*, QUICK_SLOT_COUNT> load_names = {"MenuItem15", "MenuItem16",
                                                                "MenuItem17"};
  const std::array<const char*, QUICK_SLOT_COUNT> save_names = {"MenuItem18", "MenuItem19",
                                                                "MenuItem20"};
  const std::array<Qt::Key, QUICK_SLOT_COUNT> keys = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3};
  for (int slot = 0; slot < QUICK_SLOT_COUNT; ++slot) {
    const QString caption = QStringLiteral("Slot %1").arg(slot + 1);
    m_quick_load[slot] = AddAction(m_quick_load_menu, load_names[slot], caption, keys[slot]);
    m_quick_save[slot] =
        AddAction(m_quick_save_menu, save_names[slot], caption, Qt::SHIFT | keys[slot]);
  }
  AddSeparator(file, "MenuItem8");
  m_open_backup_folder = AddAction(file, "OpenBackupFolder", QStringLiteral("Open Backup Folder"));
  m_options = AddAction(file, "MenuItem6", QStringLiteral("Options"));
  AddSeparator(file, "MenuItem9");
  m_exit = AddAction(file, "MenuItem7", QStringLiteral("Exit"), Qt::CTRL | Qt::Key_Q);

  QMenu* edit = AddMenu(menu_bar, "EditMenu", QStringLiteral("&Edit"));
  menu_bar->addMenu(edit);
  m_undo = undo_stack.createUndoAction(edit, QStringLiteral("Undo"));
  m_undo->setObjectName(QStringLiteral("UndoAction"));
  m_undo->setShortcut(QKeySequence::Undo);
  m_redo = undo_stack.createRedoAction(edit, QStringLiteral("Redo"));
  m_redo->setObjectName(QStringLiteral("RedoAction"));
  m_redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit->addActions({m_undo, m_redo});
  AddSeparator(edit, "EditSeparator");
  m_copy_slot = AddAction(edit, "CopySlot", QStringLiteral("Copy Slot"), QKeySequence::Copy);
  m_paste_slot = AddAction(edit, "PasteSlot", QStringLiteral("Paste Slot"), QKeySequence::Paste);
  m_clear_slot = AddAction(edit, "ClearSlot", QStringLiteral("Clear Slot"), Qt::Key_Delete);
  EnableSlotCommands(false, false);
  edit->addSeparator();
  m_find_item =
      AddAction(edit, "findItemAction", QStringLiteral("Find Item\u2026"), QKeySequence::Find);
  m_find_item->setEnabled(false);

  // Filled by the container commands; nothing to act on before a load.
  m_items_menu = AddMenu(menu_bar, "itemsMenu", QStringLiteral("&Items"));
  menu_bar->addMenu(m_items_menu);
  m_items_menu->setEnabled(false);

  QMenu* help = AddMenu(menu_bar, "MenuItem2", QStringLiteral("&Help"));
  menu_bar->addMenu(help);
  m_instructions = AddAction(help, "MenuItem10", QStringLiteral("Instructions"));
  m_about = AddAction(help, "MenuItem11", QStringLiteral("About"));

  // Nothing can be saved before a load; the slot actions are disabled themselves, because
  // Qt lets the shortcuts of a disabled submenu's actions fire.
  for (QAction* action : {m_save, m_save_as}) action->setEnabled(false);
  for (QAction* action : m_quick_save) action->setEnabled(false);
  m_quick_save_menu->setEnabled(false);
  m_options->setEnabled(false);
  m_instructions->setEnabled(false);
}

void MainMenu::EnableSlotCommands(bool grid_focused, bool slot_copied) {
  m_copy_slot->setEnabled(grid_focused);
  m_paste_slot->setEnabled(grid_focused && slot_copied);
  m_clear_slot->setEnabled(grid_focused);
}

void MainMenu::EnableSaveCommands() {
  m_find_item->setEnabled(true);
  m_items_menu->setEnabled(true);
  m_save_as->setEnabled(true);
  m_save->setEnabled(true);
  m_quick_save_menu->setEnabled(true);
  for (QAction* action : m_quick_save) action->setEnabled(true);
}

}  // namespace zq8::gui
