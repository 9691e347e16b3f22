// The commands that act on the open save as a whole: the record tables, "Max All Skills",
// "Revert to Saved", "Compare With…" and "Restore Backup…".
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/gamedata/game_data.h"
#include "core/save/save_document.h"

class QAction;
class QWidget;

namespace zq8::gui {

class BackupWindow;
class CompareWindow;
class EditHistory;
class FileCommands;
class MainMenu;
class RecordTableWindow;

class RecordTools final : public QObject {
  Q_OBJECT
 public:
  /// Connects the commands of `menu`; the windows open with `window` as their parent.
  RecordTools(QWidget* window, MainMenu& menu, const SaveDocument& document, EditHistory& history,
              FileCommands& commands, const GameData& game_data);
  /// Closes the windows, which read the model and the game data of the main window.
  ~RecordTools() override;

  /// "View" › "Villagers" / "Animals": opens the table (made when first asked) and raises it.
  RecordTableWindow* ShowVillagersTable();
  RecordTableWindow* ShowAnimalsTable();
  /// "Edit" › "Max All Skills": every skill level at its largest, one step.
  void MaxAllSkills();
  /// "File" › "Compare With…": asks for a save and opens its comparison with the open save.
  void CompareWith();
  /// Opens the comparison of the open save with the save at `path`; nullptr when it cannot be
  /// read (the error is reported).
  CompareWindow* OpenComparison(const QString& path);
  /// "File" › "Restore Backup…": the list of the open save's backups.
  BackupWindow* ShowBackups();

  /// Chooses the save to compare with; "" means cancelled. Tests replace it.
  std::function<QString()> ChooseComparePath;

 signals:
  /// A command of these windows stored values; the pages show the model again.
  void ModelEdited();
  /// A sentence for the status line (a refusal).
  void StatusReport(const QString& text);

 private:
  RecordTableWindow* ShowTable(QPointer<RecordTableWindow>& table, int kind);
  CompareWindow* ShowComparison(std::unique_ptr<SaveModel> other, const QString& name);
  void RefreshBackups();
  void ShowModel();
  void RefreshAfterLoad();

  QWidget* m_window;
  const SaveDocument& m_document;
  EditHistory& m_history;
  FileCommands& m_commands;
  const GameData& m_game_data;
  QList<QAction*> m_undo_actions;  // the main menu's Undo and Redo
  QStringList m_people_names;
  QPointer<RecordTableWindow> m_villagers;
  QPointer<RecordTableWindow> m_animals;
  QPointer<CompareWindow> m_compare;
  QPointer<BackupWindow> m_backups;
};

}  // namespace zq8::gui
