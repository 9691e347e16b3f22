// The Character and Skill Levels pages: their group boxes and the 52 bound boxes inside them.
#pragma once

#include <QObject>
#include <vector>

#include "core/save/save_model.h"
#include "gui/editors/value_bindings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zq8::gui {

class EditHistory;

/// The Character page's three bulk buttons and the "Done" label beside each.
struct BulkControls {
  QPushButton* max_field_stats = nullptr;
  QLabel* field_stats_done = nullptr;
  QPushButton* max_people_fp = nullptr;
  QLabel* people_fp_done = nullptr;
  QPushButton* max_animal_fp = nullptr;
  QLabel* animal_fp_done = nullptr;
};

/// The Character page: 14 bound boxes, "Extra Orders", and the three bulk buttons with their
/// "Done" labels, which the People and Animals pages wire up.
class CharacterPage final : public QObject {
  Q_OBJECT
 public:
  /// Builds the page inside `page`, its boxes through `bindings`. A click on "Extra Orders" goes
  /// through `history`.
  CharacterPage(QWidget* page, ValueBindings& bindings, const SaveModel& model,
                EditHistory& history);

  /// After a load: every box shows its value; "Extra Orders" shows the flag when the system
  /// save was read and is hidden otherwise.
  void RefreshAfterLoad(bool system_save_loaded);
  /// "Extra Orders" shows the flag of the model.
  void ShowExtraOrders();

  const BulkControls& Bulk() const { return m_bulk; }

 private:
  void CreateWidgets(ValueBindings& bindings);
  void CreateBulkButtons();
  void ConnectWidgets();

  QWidget* m_page;
  const SaveModel& m_model;
  EditHistory& m_history;
  std::vector<ValueBinding*> m_bindings;
  BulkControls m_bulk;
  QGroupBox* m_extra_orders = nullptr;
  QCheckBox* m_extra_orders_active = nullptr;
};

/// The Skill Levels page: the 38 skill levels in seven group boxes.
class SkillPage final : public QObject {
  Q_OBJECT
 public:
  SkillPage(QWidget* page, ValueBindings& bindings, const SaveModel& model);

  /// After a load: every skill box shows its level.
  void RefreshAfterLoad();

 private:
  const SaveModel& m_model;
  std::vector<ValueBinding*> m_bindings;
};

}  // namespace zq8::gui
