// The People and Animals pages: a record list and six bound boxes each; the bulk buttons.
#include "gui/editors/people_animal_pages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>
#include <variant>

#include "core/editing/animal_names.h"
#include "core/editing/bulk_actions.h"
#include "core/editing/fields.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {

constexpr QRect LIST_GEOMETRY{24, 24, 128, 23};
constexpr QRect STATS_GROUP_GEOMETRY{200, 16, 216, 184};
constexpr int LIST_ROWS_SHOWN = 25;
constexpr int BOX_WIDTH = 100;
constexpr int BOX_RIGHT_MARGIN = 30;
constexpr int BOX_TOP = 5;
constexpr int ROW_STEP = 25;

// The window builds these controls; a missing one is a fault of the window, not of the save.
template <typename Widget>
Widget* NamedChild(QWidget* parent, const char* name) {
  auto* child = parent->findChild<Widget*>(QString::fromLatin1(name));
  if (child == nullptr) qFatal("PeopleAnimalPages: no control named %s", name);
  return child;
}

}  // namespace

PeopleAnimalPages::PeopleAnimalPages(QWidget* character_tab, QWidget* people_tab,
                                     QWidget* animals_tab, ValueBindings& bindings,
                                     SaveModel& model, EditHistory& history,
                                     const NameList& people_names)
    : QObject(character_tab), m_bindings(bindings), m_model(model), m_history(history) {
  BuildPeoplePage(people_tab, people_names);
  BuildAnimalPage(animals_tab);
  ConnectBulkButtons(character_tab);
}

PeopleAnimalPages::StatsPage PeopleAnimalPages::BuildStatsPage(QWidget* tab, const char* list_name,
                                                               const char* group_name) {
  StatsPage page;
  page.list = new QComboBox(tab);
  page.list->setObjectName(QString::fromLatin1(list_name));
  page.list->setGeometry(LIST_GEOMETRY);
  page.list->setMaxVisibleItems(LIST_ROWS_SHOWN);
  // A click or a wheel turn on the list takes the focus from a box first, so that the box commits
  // its text to the record it is bound to before the selection points it at another.
  page.list->setFocusPolicy(Qt::WheelFocus);

  auto* group = new QGroupBox(QStringLiteral("Stats"), tab);
  group->setObjectName(QString::fromLatin1(group_name));
  group->setGeometry(STATS_GROUP_GEOMETRY);

  page.binding_base = m_bindings.Count();
  for (int k = 0; k < STATS_ROWS; ++k) {
    // Row k has the same caption on both pages.
    page.boxes[k] = m_bindings.AddValueEdit(CaptionText(PERSON_FIELDS[k].caption), group, BOX_WIDTH,
                                            BOX_RIGHT_MARGIN, BOX_TOP + ROW_STEP * k);
  }
  return page;
}

void PeopleAnimalPages::BuildPeoplePage(QWidget* tab, const NameList& people_names) {
  m_people = BuildStatsPage(tab, "ComboBox5", "GroupBox17");
  for (const std::string& name : people_names) m_people.list->addItem(QString::fromStdString(name));
  m_people.list->setCurrentIndex(-1);  // nothing is chosen before the first load
  connect(m_people.list, &QComboBox::currentIndexChanged, this,
          &PeopleAnimalPages::ShowSelectedPerson);
}

void PeopleAnimalPages::BuildAnimalPage(QWidget* tab) {
  m_animals = BuildStatsPage(tab, "ComboBox6", "GroupBox18");
  connect(m_animals.list, &QComboBox::currentIndexChanged, this,
          &PeopleAnimalPages::ShowSelectedAnimal);
}

void PeopleAnimalPages::ConnectBulkButtons(QWidget* character_tab) {
  const struct {
    const char* button;
    void (PeopleAnimalPages::*slot)();
  } BUTTONS[] = {{"Button1", &PeopleAnimalPages::OnMaxFieldStatsClicked},
                 {"Button2", &PeopleAnimalPages::OnMaxPeopleFpClicked},
                 {"Button3", &PeopleAnimalPages::OnMaxAnimalFpClicked}};
  for (const auto& b : BUTTONS) {
    connect(NamedChild<QPushButton>(character_tab, b.button), &QPushButton::clicked, this, b.slot);
  }
  m_field_stats_done = NamedChild<QLabel>(character_tab, "Label2");
  m_people_fp_done = NamedChild<QLabel>(character_tab, "Label3");
  m_animal_fp_done = NamedChild<QLabel>(character_tab, "Label4");
}

template <typename Record, typename Fields>
void PeopleAnimalPages::BindStats(const StatsPage& page, Record& record, const Fields& fields) {
  const ShowingScope showing;
  const int base = page.binding_base;
  const QString owner = page.list->currentText();
  for (int k = 0; k < STATS_ROWS; ++k) {
    std::visit([&](auto member) { m_bindings.Bind(base + k, record.*member, owner); },
               fields[k].member);
  }
  for (int k = 0; k < STATS_ROWS; ++k) m_bindings.SyncBinding(base + k, false);
}

void PeopleAnimalPages::ShowSelectedPerson() {
  const int index = m_people.list->currentIndex();
  if (index < 0 || index >= PEOPLE_COUNT) return;
  BindStats(m_people, m_model.People[index], PERSON_FIELDS);
}

void PeopleAnimalPages::ShowSelectedAnimal() {
  const int index = m_animals.list->currentIndex();
  if (index < 0 || index >= static_cast<int>(m_animal_list_map.size())) return;
  BindStats(m_animals, m_model.Animals[m_animal_list_map[index]], ANIMAL_FIELDS);
}

void PeopleAnimalPages::RebuildAnimalList() {
  const ShowingScope showing;
  const AnimalList list = BuildAnimalList(m_model);
  m_animal_list_map = list.AnimalListMap;
  const QSignalBlocker blocker(m_animals.list);
  m_animals.list->clear();
  for (const std::string& name : list.Names) m_animals.list->addItem(QString::fromStdString(name));
  if (!list.HasAnimals) {
    // One entry says so; it stands for record 0, shown with its boxes disabled.
    m_animals.list->addItem(QStringLiteral("-no animals-"));
    m_animal_list_map = {0};
  }
  for (LabeledEdit* box : m_animals.boxes) box->setEnabled(list.HasAnimals);
  m_animals.list->setCurrentIndex(0);
}

void PeopleAnimalPages::RefreshAfterLoad() {
  const ShowingScope showing;
  m_field_stats_done->hide();
  m_people_fp_done->hide();
  m_animal_fp_done->hide();
  {
    const QSignalBlocker blocker(m_people.list);
    m_people.list->setCurrentIndex(0);
  }
  ShowSelectedPerson();
  RebuildAnimalList();
  ShowSelectedAnimal();
}

void PeopleAnimalPages::OnMaxFieldStatsClicked() {
  ApplyBulk(QStringLiteral("Max Field Stats"), MaxFieldStats, m_field_stats_done);
}

void PeopleAnimalPages::OnMaxPeopleFpClicked() {
  ApplyBulk(QStringLiteral("Max FP for people"), MaxPeopleFp, m_people_fp_done);
  ShowSelectedPerson();
}

void PeopleAnimalPages::OnMaxAnimalFpClicked() {
  ApplyBulk(QStringLiteral("Max FP for animals"), MaxAnimalFp, m_animal_fp_done);
  ShowSelectedAnimal();
}

void PeopleAnimalPages::ApplyBulk(const QString& name, void (*action)(SaveModel&), QLabel* done) {
  // "Done" shows while the step is in effect: an undo hides it, a redo shows it again.
  m_history.Apply(name, action, [done](bool in_effect) { done->setVisible(in_effect); });
  done->show();
}

}  // namespace zq8::gui
