// The People and Animals pages (built here).
#include "gui/editors/people_animal_pages.h"

#include <QWidget>

namespace zq8::gui {

PeopleAnimalPages::PeopleAnimalPages(QWidget* character_tab, QWidget* /*people_tab*/,
                                     QWidget* /*animals_tab*/, ValueBindings& bindings,
                                     SaveModel& model, const NameList& /*people_names*/)
    : QObject(character_tab), m_bindings(bindings), m_model(model) {}

void PeopleAnimalPages::RefreshAfterLoad() {}

}  // namespace zq8::gui
