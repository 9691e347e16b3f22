// The People and Animals pages and the three bulk "Max" buttons of the Character page.
#pragma once

#include <QObject>

#include "core/gamedata/game_data.h"
#include "core/save/save_model.h"
#include "gui/editors/value_bindings.h"

namespace zq8::gui {

class PeopleAnimalPages final : public QObject {
  Q_OBJECT
 public:
  /// Builds the People page in `people_tab` ("TabSheet5") and the Animals page in `animals_tab`
  /// ("TabSheet6"), creating their boxes through `bindings` (people first, then animals), and
  /// wires the buttons "Button1".."Button3" and labels "Label2".."Label4" of `character_tab`.
  PeopleAnimalPages(QWidget* character_tab, QWidget* people_tab, QWidget* animals_tab,
                    ValueBindings& bindings, SaveModel& model, const NameList& people_names);

  /// After a load: hides the "Done" labels, selects the first villager and rebuilds the
  /// animal list.
  void RefreshAfterLoad();

 private:
  ValueBindings& m_bindings;
  SaveModel& m_model;
};

}  // namespace zq8::gui
