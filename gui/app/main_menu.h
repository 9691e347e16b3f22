// The main window's menu bar "MainMenu1": the File and Help menus and their actions.
#pragma once

#include <QObject>
#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace zq8::gui {

constexpr int QUICK_SLOT_COUNT = 3;

/// Creates the menus in `menu_bar`; the owner connects the actions to the commands.
class MainMenu final : public QObject {
  Q_OBJECT
 public:
  explicit MainMenu(QMenuBar* menu_bar);

  /// After the first load: "Save As", "Save" and "Quick Save" with its slots become available.
  void EnableSaveCommands();

  QAction* m_load;
  QAction* m_save;
  QAction* m_save_as;
  QMenu* m_quick_load_menu;
  std::array<QAction*, QUICK_SLOT_COUNT> m_quick_load{};
  QMenu* m_quick_save_menu;
  std::array<QAction*, QUICK_SLOT_COUNT> m_quick_save{};
  QAction* m_options;
  QAction* m_exit;
  QAction* m_instructions;
  QAction* m_about;
};

}  // namespace zq8::gui
