// The Items page: two container grids, the equipment cells and the item properties editor.
#pragma once

#include <QObject>

#include "core/gamedata/game_data.h"
#include "core/save/save_model.h"

namespace zq8::gui {

class ItemsPage final : public QObject {
  Q_OBJECT
 public:
  /// Builds every control of the page inside `tab_sheet` (the "Items" tab, objectName
  /// "TabSheet3"), with the item lists from the names and the icons from the game data.
  ItemsPage(QWidget* tab_sheet, SaveModel& model, const GameData& game_data);

  /// After a load: selects the "Hand" cell, refills both grids and the equipment cells.
  void RefreshAfterLoad();

 private:
  QWidget* m_tab_sheet;
  SaveModel& m_model;
  const GameData& m_game_data;
};

}  // namespace zq8::gui
