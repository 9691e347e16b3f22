// The main window: five pages, the menus, the status line and the start-up builders.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/items/slot_address.h"
#include "core/save/save_document.h"

class QDialog;
class QLabel;
class QTabWidget;

namespace zq8::gui {

class AboutWindow;
class CharacterPage;
class ContainerCommands;
class EditHistory;
class FileCommands;
class FindItemWindow;
class ItemsPage;
class MainMenu;
class PeopleAnimalPages;
class RecordTools;
class SkillPage;
class ValueBindings;
class WindowPlaces;

constexpr int PAGE_COUNT = 5;

class MainWindow final : public QMainWindow {
  Q_OBJECT
 public:
  /// Builds the window and runs the start-up builders: game data, Character and Items. The other
  /// pages are built when first needed (see BuildDeferredPages).
  MainWindow();
  ~MainWindow() override;

  /// After each successful load: refills the items, enables the pages and the save commands,
  /// and shows the loaded values on every page.
  void RefreshAfterLoad();
  /// Shows a load or save report, right-aligned, in the status line.
  void ShowStatus(const QString& text);
  /// After an undo or redo: every page shows the model again; nothing is stored.
  void ShowModel();
  /// The session or the program is ending: the unsaved changes are kept for the next start, and
  /// closing the window asks nothing from now on.
  void KeepEditsForSessionEnd();

  /// Shows a folder in the desktop's file manager, calling `failed` when none could (see
  /// OpenInFileManager). Tests replace it.
  std::function<void(const QString& folder, const std::function<void()>& failed)> OpenFolder;

  FileCommands& Commands() { return *m_commands; }
  SaveDocument& Document() { return m_document; }
  AboutWindow& About() { return *m_about; }
  EditHistory& History() { return *m_history; }
  ItemsPage& Items() { return *m_items_page; }
  RecordTools& Tools() { return *m_record_tools; }
  ContainerCommands& Containers() { return *m_containers; }
  /// "Find Item": the window, made when first opened.
  FindItemWindow& FindItem();
  /// "Container…" and "Open in Window": the container window shows `container`; the history's
  /// and the slots' commands work there as in this window.
  void OpenContainerWindow(int container);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateWidgets();
  void CreateWindows();
  /// Until the first load, the empty "Functions" box says how to open a save.
  void CreateEmptyWindowHint();
  void BuildPages();
  /// Builds the Skill Levels, People and Animals pages, once: when one of them is first opened or
  /// a save is first shown, whichever comes first. Until then they are empty, hidden and disabled.
  void BuildDeferredPages();
  void ConnectWidgets();
  void UpdateQuickLoadSlots();
  void UpdateRecentFiles();
  void UpdateSlotCommands();
  void UpdateTitle();
  /// After a step, an undo or a redo: the status line names it ("Undone: Money").
  void ShowStepStatus(int index);
  /// "Open Backup Folder": the desktop's file manager shows the folder of backups; without one, a
  /// message gives its path to copy.
  void OpenBackupFolder();
  void ShowSkippedGameData();
  /// A slot chosen in the Find Item window: the Items page shows it.
  void ShowFoundSlot(const SlotAddress& place);

  SaveDocument m_document;
  GameData m_game_data;
  EditHistory* m_history = nullptr;
  ValueBindings* m_bindings = nullptr;
  QTabWidget* m_page_control = nullptr;
  std::array<QWidget*, PAGE_COUNT> m_pages{};
  QLabel* m_status_line = nullptr;
  QLabel* m_empty_hint = nullptr;
  MainMenu* m_menu = nullptr;
  FileCommands* m_commands = nullptr;
  CharacterPage* m_character_page = nullptr;
  SkillPage* m_skill_page = nullptr;
  ItemsPage* m_items_page = nullptr;
  PeopleAnimalPages* m_people_animal_pages = nullptr;
  RecordTools* m_record_tools = nullptr;
  AboutWindow* m_about = nullptr;
  ContainerCommands* m_containers = nullptr;
  FindItemWindow* m_find_item = nullptr;
  std::unique_ptr<WindowPlaces> m_places;  // this editor's window among the running editors'
  bool m_session_ending = false;
  int m_status_index = 0;    // the history's index the status line last followed
  bool m_restoring = false;  // the index changes by an undo or redo, not a new step
};

/// Opens, without waiting, a window that lists the game data files not used, one a line; it fits
/// the screen's free area and scrolls however long the list is, and deletes itself when closed.
QDialog* OpenSkippedGameDataList(QWidget* parent, const std::vector<std::string>& skipped);

}  // namespace zq8::gui
