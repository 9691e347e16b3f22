// The whole-save commands and their windows, wired to the main window's menus.
#include "gui/app/record_tools.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QUndoStack>

#include "core/editing/compare.h"
#include "core/editing/record_actions.h"
#include "gui/app/backup_window.h"
#include "gui/app/compare_window.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_menu.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/record_table_window.h"

namespace zq8::gui {

// Everything here hangs on signals: menu actions open the windows or run a command, the history's
// and the file commands' signals bring the open windows up to date, and the windows' own edits
// leave again as ModelEdited. The document, history, commands and game data are kept by reference,
// so they have to outlive this object.
RecordTools::RecordTools(QWidget* window, MainMenu& menu, const SaveDocument& document,
                         EditHistory& history, FileCommands& commands, const GameData& game_data)
    : QObject(window),
      m_window(window),
      m_document(document),
      m_history(history),
      m_commands(commands),
      m_game_data(game_data),
      m_undo_actions({menu.m_undo, menu.m_redo}) {
  // Converted once here, so a villagers table made later gets the names as they were at
  // construction.
  for (const std::string& name : game_data.PeopleNames)
    m_people_names << QString::fromStdString(name);
  connect(menu.m_villagers_table, &QAction::triggered, this, &RecordTools::ShowVillagersTable);
  connect(menu.m_animals_table, &QAction::triggered, this, &RecordTools::ShowAnimalsTable);
  connect(menu.m_max_all_skills, &QAction::triggered, this, &RecordTools::MaxAllSkills);
  connect(menu.m_revert, &QAction::triggered, &commands, &FileCommands::Revert);
  connect(menu.m_compare_with, &QAction::triggered, this, &RecordTools::CompareWith);
  connect(menu.m_restore_backup, &QAction::triggered, this, &RecordTools::ShowBackups);
  connect(&commands, &FileCommands::Saved, this, &RecordTools::RefreshBackups);
  ChooseComparePath = [this] {
    return QFileDialog::getOpenFileName(m_window, tr("Compare With"), m_commands.SaveFolder(),
                                        SaveFileFilter());
  };
  // Every step made, undone or redone anywhere shows in the open tables.
  connect(&history.Stack(), &QUndoStack::indexChanged, this, &RecordTools::ShowModel);
  connect(&history, &EditHistory::ModelRestored, this, &RecordTools::ShowModel);
  connect(&commands, &FileCommands::EditsRestored, this, &RecordTools::ShowModel);
  connect(&commands, &FileCommands::Loaded, this, &RecordTools::RefreshAfterLoad);
  commands.CompareWithOpenSave = [this](std::unique_ptr<SaveModel> other, const QString& name) {
    ShowComparison(std::move(other), name);
  };
}

// The windows are children of the main window, not of this object, so they would outlive it. A
// QPointer is null once its window is gone, and deleting null does nothing.
RecordTools::~RecordTools() {
  delete m_villagers;
  delete m_animals;
  delete m_compare;
  delete m_backups;
}

RecordTableWindow* RecordTools::ShowVillagersTable() {
  return ShowTable(m_villagers, static_cast<int>(RecordKind::People));
}

RecordTableWindow* RecordTools::ShowAnimalsTable() {
  return ShowTable(m_animals, static_cast<int>(RecordKind::Animals));
}

// `table` is a reference to the member, so a window made here is kept for the next call. If the
// window has been deleted since, the pointer reads null and a new one is made.
RecordTableWindow* RecordTools::ShowTable(QPointer<RecordTableWindow>& table, int kind) {
  if (table == nullptr) {
    table = new RecordTableWindow(static_cast<RecordKind>(kind), m_document.Model(), m_history,
                                  m_people_names, m_window);
    // Connected only on creation; connecting at each opening would deliver every signal several
    // times.
    connect(table, &RecordTableWindow::Edited, this, &RecordTools::ModelEdited);
    connect(table, &RecordTableWindow::Refused, this, &RecordTools::StatusReport);
    // Undo and Redo reach the table while it is active, as they reach the container windows.
    table->addActions(m_undo_actions);
  }
  table->show();
  table->raise();
  table->activateWindow();
  return table;
}

void RecordTools::MaxAllSkills() {
  // The `zq8::` is needed: unqualified, the name would find this method instead of the function
  // that edits the model.
  if (m_history.Apply(tr("Max All Skills"), zq8::MaxAllSkills)) emit ModelEdited();
}

void RecordTools::CompareWith() {
  if (!m_commands.HasSave()) return;
  const QString path = ChooseComparePath();
  if (!path.isEmpty()) OpenComparison(path);
}

// The other save is read completely before any window is touched, so a failed read leaves an open
// comparison as it was.
CompareWindow* RecordTools::OpenComparison(const QString& path) {
  std::unique_ptr<SaveModel> other;
  try {
    other = UnpackOver(ReadSaveFiles(QFile::encodeName(path).toStdString()), m_document.Model());
  } catch (const std::exception& error) {
    m_commands.ReportError(QString::fromLocal8Bit(error.what()));
    return nullptr;
  }
  return ShowComparison(std::move(other), QFileInfo(path).fileName());
}

// Takes over `other` and hands it to the one comparison window, which a later comparison reuses.
// Saves chosen by path, the file commands' callback and the backup window all end here.
CompareWindow* RecordTools::ShowComparison(std::unique_ptr<SaveModel> other, const QString& name) {
  if (m_compare == nullptr) {
    m_compare = new CompareWindow(m_document, m_history, m_game_data, m_window);
    connect(m_compare, &CompareWindow::Edited, this, &RecordTools::ModelEdited);
    connect(m_compare, &CompareWindow::Refused, this, &RecordTools::StatusReport);
  }
  m_compare->Compare(std::move(other), name);
  m_compare->show();
  m_compare->raise();
  m_compare->activateWindow();
  return m_compare;
}

BackupWindow* RecordTools::ShowBackups() {
  if (!m_commands.HasSave()) return nullptr;
  if (m_backups == nullptr) {
    m_backups = new BackupWindow(m_document, m_history, m_window);
    connect(m_backups, &BackupWindow::Edited, this, &RecordTools::ModelEdited);
    connect(m_backups, &BackupWindow::CompareRequested, this, [this](int row) {
      // A row whose model comes back null opens nothing.
      if (auto model = m_backups->BackupModel(row)) {
        ShowComparison(std::move(model), m_backups->BackupCaption(row));
      }
    });
  }
  // The two strings are joined as they stand, so the folder must end in its separator: "/saves/"
  // and "one" give "/saves/one".
  m_backups->ShowBackupsOf(m_commands.SaveFolder() + m_commands.SaveFileName());
  m_backups->show();
  m_backups->raise();
  m_backups->activateWindow();
  return m_backups;
}

// A hidden window can be skipped because ShowBackups fills the list again before showing it.
void RecordTools::RefreshBackups() {
  if (m_backups != nullptr && m_backups->isVisible()) {
    m_backups->ShowBackupsOf(m_commands.SaveFolder() + m_commands.SaveFileName());
  }
}

// Hidden tables are updated too, since ShowTable shows an existing one without refreshing it. A
// hidden comparison can wait: it is shown again only after Compare has given it a new save.
void RecordTools::ShowModel() {
  for (RecordTableWindow* table : {m_villagers.data(), m_animals.data()}) {
    if (table != nullptr) table->Model().ShowModel();
  }
  if (m_compare != nullptr && m_compare->isVisible()) m_compare->ShowModel();
  if (m_backups != nullptr) m_backups->ShowModel();
}

void RecordTools::RefreshAfterLoad() {
  for (RecordTableWindow* table : {m_villagers.data(), m_animals.data()}) {
    if (table != nullptr) table->Model().Reload();
  }
  // A comparison was with the save that was open; the backups are the new save's.
  if (m_compare != nullptr) m_compare->close();
  // Needs the file commands to name the new save already when they emit Loaded, as the path is
  // asked from them here.
  RefreshBackups();
}

}  // namespace zq8::gui
