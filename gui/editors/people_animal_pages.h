// The People and Animals pages and the three bulk "Max" buttons of the Character page.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <vector>

#include "core/editing/fields.h"
#include "core/gamedata/game_data.h"
#include "core/save/save_model.h"
#include "gui/editors/value_bindings.h"

class QComboBox;
class QLabel;

namespace zq8::gui {

class EditHistory;
struct BulkControls;

class PeopleAnimalPages final : public QObject {
  Q_OBJECT
 public:
  /// Builds the People page in `people_page` and the Animals page in `animals_page`, creating
  /// their boxes through `bindings` (people first, then animals), and wires the Character page's
  /// bulk buttons and "Done" labels `bulk`; each button's action is one step of `history`.
  PeopleAnimalPages(QWidget* people_page, QWidget* animals_page, const BulkControls& bulk,
                    ValueBindings& bindings, const SaveModel& model, EditHistory& history,
                    const NameList& people_names);

  /// After a load: hides the "Done" labels, selects the first villager and rebuilds the
  /// animal list.
  void RefreshAfterLoad();

  /// Points the six People boxes at the villager chosen in the list and shows its values.
  void ShowSelectedPerson();
  /// Points the six Animals boxes at the animal record of the chosen entry and shows its values.
  void ShowSelectedAnimal();

  /// The animal record (0..199) that each entry of the animal list shows.
  const std::vector<uint8_t>& AnimalListMap() const { return m_animal_list_map; }

 private:
  static constexpr int STATS_ROWS = STATS_FIELD_COUNT;

  /// A record list and the six bound boxes of its "Stats" group box.
  struct StatsPage {
    QComboBox* list = nullptr;
    std::array<ValueBinding*, STATS_ROWS> bindings{};
  };

  template <typename Record>
  StatsPage BuildStatsPage(QWidget* page, const char* prefix,
                           const std::array<NumberField<Record>, STATS_ROWS>& fields);
  void BuildPeoplePage(QWidget* page, const NameList& people_names);
  void BuildAnimalPage(QWidget* page);
  void ConnectBulkButtons(const BulkControls& bulk);
  /// Points the boxes of `page` at record `index` and shows it.
  void ShowRecord(const StatsPage& page, int index);
  void RebuildAnimalList();

  void OnMaxFieldStatsClicked();
  void OnMaxPeopleFpClicked();
  void OnMaxAnimalFpClicked();
  /// Applies a bulk action as one step whose "Done" label shows while the step is in effect.
  void ApplyBulk(const QString& name, void (*action)(SaveModel&), QLabel* done);

  ValueBindings& m_bindings;
  const SaveModel& m_model;
  EditHistory& m_history;
  StatsPage m_people;
  StatsPage m_animals;
  std::vector<uint8_t> m_animal_list_map;
  QLabel* m_field_stats_done = nullptr;
  QLabel* m_people_fp_done = nullptr;
  QLabel* m_animal_fp_done = nullptr;
};

}  // namespace zq8::gui
