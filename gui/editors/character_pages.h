// The Character and Skill Levels pages: their group boxes and the 52 bound boxes inside them.
#pragma once

#include <QObject>

#include "core/save/save_model.h"
#include "gui/editors/value_bindings.h"

class QCheckBox;
class QGroupBox;

namespace zq8::gui {

class EditHistory;

/// The Character page ("TabSheet1"): 14 bound boxes, "Extra Orders", and the three bulk buttons
/// with their "Done" labels, which the People and Animals pages wire up.
class CharacterPage final : public QObject {
  Q_OBJECT
 public:
  /// Builds the page inside `tab_sheet`; its boxes must be the first ones of `bindings`. A click
  /// on "Extra Orders" goes through `history`.
  CharacterPage(QWidget* tab_sheet, ValueBindings& bindings, SaveModel& model,
                EditHistory& history);

  /// After a load: every box shows its value; "Extra Orders" shows the flag when the system
  /// save was read and is hidden otherwise.
  void RefreshAfterLoad(bool system_save_loaded);
  /// "Extra Orders" shows the flag of the model.
  void ShowExtraOrders();

 private:
  void CreateWidgets();
  void ConnectWidgets();

  QWidget* m_tab_sheet;
  ValueBindings& m_bindings;
  SaveModel& m_model;
  EditHistory& m_history;
  int m_first_binding = 0;
  QGroupBox* m_extra_orders = nullptr;
  QCheckBox* m_extra_orders_active = nullptr;
};

/// The Skill Levels page ("TabSheet2"): the 38 skill levels in seven group boxes.
class SkillPage final : public QObject {
  Q_OBJECT
 public:
  SkillPage(QWidget* tab_sheet, ValueBindings& bindings, SaveModel& model);

  /// After a load: every skill box shows its level.
  void RefreshAfterLoad();

 private:
  ValueBindings& m_bindings;
  int m_first_binding = 0;
};

}  // namespace zq8::gui
