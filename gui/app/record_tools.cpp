// The whole-save commands and their windows, wired to the main window's menus.
#include "gui/app/record_tools.h"

#include <QAction>
#include <QUndoStack>

#include "core/editing/record_actions.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_menu.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/record_table_window.h"

namespace zq8::gui {

RecordTools::RecordTools(QWidget* window, MainMenu& menu, const SaveDocument& document,
                         EditHistory& history, FileCommands& commands, const GameData& game_data)
    : QObject(window),
      m_window(window),
      m_document(document),
      m_history(history),
      m_commands(commands),
      m_game_data(game_data) {
  for (const std::string& name : game_data.PeopleNames)
    m_people_names << QString::fromStdString(name);
  connect(menu.m_villagers_table, &QAction::triggered, this, &RecordTools::ShowVillagersTable);
  connect(menu.m_animals_table, &QAction::triggered, this, &RecordTools::ShowAnimalsTable);
  connect(menu.m_max_all_skills, &QAction::triggered, this, &RecordTools::MaxAllSkills);
  connect(menu.m_revert, &QAction::triggered, &commands, &FileCommands::Revert);
  // Every step made, undone or redone anywhere shows in the open tables.
  connect(&history.Stack(), &QUndoStack::indexChanged, this, &RecordTools::ShowModel);
  connect(&history, &EditHistory::ModelRestored, this, &RecordTools::ShowModel);
  connect(&commands, &FileCommands::EditsRestored, this, &RecordTools::ShowModel);
  connect(&commands, &FileCommands::Loaded, this, &RecordTools::RefreshAfterLoad);
}

RecordTableWindow* RecordTools::ShowVillagersTable() {
  return ShowTable(m_villagers, static_cast<int>(RecordKind::People));
}

RecordTableWindow* RecordTools::ShowAnimalsTable() {
  return ShowTable(m_animals, static_cast<int>(RecordKind::Animals));
}

RecordTableWindow* RecordTools::ShowTable(QPointer<RecordTableWindow>& table, int kind) {
  if (table == nullptr) {
    table = new RecordTableWindow(static_cast<RecordKind>(kind), m_document.Model(), m_history,
                                  m_people_names, m_window);
    connect(table, &RecordTableWindow::Edited, this, &RecordTools::ModelEdited);
    connect(table, &RecordTableWindow::Refused, this, &RecordTools::StatusReport);
  }
  table->show();
  table->raise();
  table->activateWindow();
  return table;
}

void RecordTools::MaxAllSkills() {
  if (m_history.Apply(QStringLiteral("Max All Skills"), zq8::MaxAllSkills)) emit ModelEdited();
}

void RecordTools::ShowModel() {
  for (RecordTableWindow* table : {m_villagers.data(), m_animals.data()}) {
    if (table != nullptr) table->Model().ShowModel();
  }
}

void RecordTools::RefreshAfterLoad() {
  for (RecordTableWindow* table : {m_villagers.data(), m_animals.data()}) {
    if (table != nullptr) table->Model().Reload();
  }
}

}  // namespace zq8::gui
