// The Items page (grids and properties editor are built here).
#include "gui/items/items_page.h"

#include <QWidget>

namespace zq8::gui {

ItemsPage::ItemsPage(QWidget* tab_sheet, SaveModel& model, const GameData& game_data)
    : QObject(tab_sheet), m_tab_sheet(tab_sheet), m_model(model), m_game_data(game_data) {}

void ItemsPage::RefreshAfterLoad() {}

}  // namespace zq8::gui
