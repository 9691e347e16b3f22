// The People and Animals pages: a record list and six bound boxes each; the bulk buttons.
#include "gui/editors/people_animal_pages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include "core/editing/animal_names.h"
#include "core/editing/bulk_actions.h"
#include "core/editing/fields.h"
#include "gui/editors/character_pages.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {

constexpr QRect LIST_GEOMETRY{24, 24, 128, 23};
constexpr QRect STATS_GROUP_GEOMETRY{200, 16, 216, 184};
constexpr int LIST_ROWS_SHOWN = 25;
constexpr int BOX_WIDTH = 100;
constexpr int BOX_RIGHT_MARGIN = 30;
// Row k of the stats boxes has its top at BOX_TOP + ROW_STEP * k: row 0 at 5, row 5 at 130.
constexpr int BOX_TOP = 5;
constexpr int ROW_STEP = 25;

}  // namespace

// The object is a child of the People page and goes with it. The bindings, model and history are
// kept as references, so they must outlive it; `bulk` is read only during construction. The model
// is const here: changes from the bulk buttons reach it through the history.
PeopleAnimalPages::PeopleAnimalPages(QWidget* people_page, QWidget* animals_page,
                                     const BulkControls& bulk, ValueBindings& bindings,
                                     const SaveModel& model, EditHistory& history,
                                     const NameList& people_names)
    : QObject(people_page), m_bindings(bindings), m_model(model), m_history(history) {
  BuildPeoplePage(people_page, people_names);
  BuildAnimalPage(animals_page);
  ConnectBulkButtons(bulk);
}

// Both pages share this layout; the record type of `fields` is the template parameter, and
// `prefix` keeps their object names apart. The widgets belong to their Qt parents, so the returned
// struct holds plain pointers.
template <typename Record>
PeopleAnimalPages::StatsPage PeopleAnimalPages::BuildStatsPage(
    QWidget* page, const char* prefix, const std::array<NumberField<Record>, STATS_ROWS>& fields) {
  StatsPage stats;
  stats.list = new QComboBox(page);
  stats.list->setObjectName(ObjectName({prefix, "List"}));
  stats.list->setGeometry(LIST_GEOMETRY);
  stats.list->setMaxVisibleItems(LIST_ROWS_SHOWN);
  // A click or a wheel turn on the list takes the focus from a box first, so that the box commits
  // its text to the record it is bound to before the selection points it at another.
  stats.list->setFocusPolicy(Qt::WheelFocus);

  auto* group = new QGroupBox(tr("Stats"), page);
  group->setObjectName(ObjectName({prefix, "StatsGroup"}));
  group->setGeometry(STATS_GROUP_GEOMETRY);

  for (int k = 0; k < STATS_ROWS; ++k) {
    stats.bindings[k] =
        m_bindings.Add(fields[k], ObjectName({prefix, fields[k].path, "Edit"}), group,
                       {BOX_WIDTH, BOX_RIGHT_MARGIN, BOX_TOP + ROW_STEP * k});
  }
  return stats;
}

void PeopleAnimalPages::BuildPeoplePage(QWidget* page, const NameList& people_names) {
  m_people = BuildStatsPage(page, "people", PERSON_FIELDS);
  for (const std::string& name : people_names) m_people.list->addItem(QString::fromStdString(name));
  m_people.list->setCurrentIndex(-1);  // nothing is chosen before the first load
  // Connected only after the list is filled: the first item added to an empty combo box becomes
  // current, which would otherwise call ShowSelectedPerson before any load.
  connect(m_people.list, &QComboBox::currentIndexChanged, this,
          &PeopleAnimalPages::ShowSelectedPerson);
}

void PeopleAnimalPages::BuildAnimalPage(QWidget* page) {
  // The list stays empty until RebuildAnimalList fills it from a loaded model.
  m_animals = BuildStatsPage(page, "animal", ANIMAL_FIELDS);
  connect(m_animals.list, &QComboBox::currentIndexChanged, this,
          &PeopleAnimalPages::ShowSelectedAnimal);
}

void PeopleAnimalPages::ConnectBulkButtons(const BulkControls& bulk) {
  connect(bulk.max_field_stats, &QPushButton::clicked, this,
          &PeopleAnimalPages::OnMaxFieldStatsClicked);
  connect(bulk.max_people_fp, &QPushButton::clicked, this,
          &PeopleAnimalPages::OnMaxPeopleFpClicked);
  connect(bulk.max_animal_fp, &QPushButton::clicked, this,
          &PeopleAnimalPages::OnMaxAnimalFpClicked);
  m_field_stats_done = bulk.field_stats_done;
  m_people_fp_done = bulk.people_fp_done;
  m_animal_fp_done = bulk.animal_fp_done;
}

// `index` is a record number, not a list row; the two can differ for animals. Each binding gets
// its record before it shows, and the scope keeps a box that loses the focus meanwhile from
// committing its text.
void PeopleAnimalPages::ShowRecord(const StatsPage& page, int index) {
  const ShowingScope showing;
  const QString owner = page.list->currentText();
  for (ValueBinding* binding : page.bindings) {
    binding->SetRecord(index, owner);
    binding->Show(m_model);
  }
}

void PeopleAnimalPages::ShowSelectedPerson() {
  const int index = m_people.list->currentIndex();
  // The row is the record number itself. No selection gives -1 and leaves the boxes as they are.
  if (index < 0 || index >= PEOPLE_COUNT) return;
  ShowRecord(m_people, index);
}

void PeopleAnimalPages::ShowSelectedAnimal() {
  const int index = m_animals.list->currentIndex();
  // Before the first load the map is empty, so every row is turned away. With a map of {3, 7}, row
  // 1 would show record 7.
  if (index < 0 || index >= static_cast<int>(m_animal_list_map.size())) return;
  ShowRecord(m_animals, m_animal_list_map[index]);
}

// Fills the list and its row-to-record map together, but shows no record: the signals are blocked,
// so the caller must follow with ShowSelectedAnimal.
void PeopleAnimalPages::RebuildAnimalList() {
  const ShowingScope showing;
  const AnimalList list = BuildAnimalList(m_model);
  m_animal_list_map = list.AnimalListMap;
  // Clearing and refilling move the current index; unblocked, each move could show a record while
  // the list is half built.
  const QSignalBlocker blocker(m_animals.list);
  m_animals.list->clear();
  for (const std::string& name : list.Names) m_animals.list->addItem(QString::fromStdString(name));
  if (!list.HasAnimals) {
    // One entry says so; it stands for record 0, shown with its boxes disabled.
    m_animals.list->addItem(tr("-no animals-"));
    // Row 0 needs an entry in the map to pass the range check in ShowSelectedAnimal.
    m_animal_list_map = {0};
  }
  for (ValueBinding* binding : m_animals.bindings) binding->Box()->setEnabled(list.HasAnimals);
  m_animals.list->setCurrentIndex(0);
}

void PeopleAnimalPages::RefreshAfterLoad() {
  // Scopes nest by count, so the ones ended inside the calls below leave this one active until the
  // whole refresh is done.
  const ShowingScope showing;
  m_field_stats_done->hide();
  m_people_fp_done->hide();
  m_animal_fp_done->hide();
  {
    // The index may already be 0, when no signal would come, or change from -1, when one would.
    // Blocking it and calling ShowSelectedPerson directly shows the record exactly once either
    // way.
    const QSignalBlocker blocker(m_people.list);
    m_people.list->setCurrentIndex(0);
  }
  ShowSelectedPerson();
  RebuildAnimalList();
  ShowSelectedAnimal();
}

void PeopleAnimalPages::OnMaxFieldStatsClicked() {
  ApplyBulk(tr("Max Field Stats"), MaxFieldStats, m_field_stats_done);
}

void PeopleAnimalPages::OnMaxPeopleFpClicked() {
  ApplyBulk(tr("Max FP for people"), MaxPeopleFp, m_people_fp_done);
  // The first run of a step emits no ModelRestored, so the boxes must be shown again here to pick
  // up the new values.
  ShowSelectedPerson();
}

void PeopleAnimalPages::OnMaxAnimalFpClicked() {
  ApplyBulk(tr("Max FP for animals"), MaxAnimalFp, m_animal_fp_done);
  ShowSelectedAnimal();
}

// The step keeps the bare `done` pointer, so the label must still exist whenever the step is
// undone or redone.
void PeopleAnimalPages::ApplyBulk(const QString& name, void (*action)(SaveModel&), QLabel* done) {
  // "Done" shows while the step is in effect: an undo hides it, a redo shows it again.
  m_history.Apply(name, action, [done](bool in_effect) { done->setVisible(in_effect); });
  // Apply calls the callback only on a later undo or redo, so the first showing happens here.
  done->show();
}

}  // namespace zq8::gui
