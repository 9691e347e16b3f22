// The People and Animals pages on plain tabs: the boxes, their bindings, the lists, the buttons.
#include "gui/editors/people_animal_pages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstring>

#include "gui/editors/character_pages.h"
#include "gui/editors/edit_history.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {
namespace {

// Checks the two pages on a bare tab widget, without the main window or a save file. The fixture
// makes the three buttons and their labels on a character tab, then hands them to the pages
// together with the model, the history and the bindings. A test writes records straight into
// m_model, calls RefreshAfterLoad to bring them into the widgets, and then works the lists, boxes
// or buttons. An edit travels from a box through its binding into m_model, where the test reads it
// back. Widgets are looked up by object name, so the tests depend on those names as well.
class PeopleAnimalPagesTest : public ::testing::Test {
 protected:
  PeopleAnimalPagesTest() {
    auto* character_page = AddTab("characterPage");
    auto* people_page = AddTab("peoplePage");
    auto* animals_page = AddTab("animalsPage");
    const struct {
      const char* button;
      // Pointers to members let one loop create each widget, name it and store it in the matching
      // slot of m_bulk.
      QPushButton* BulkControls::*button_member;
      const char* label;
      QLabel* BulkControls::*label_member;
    } BULK[] = {
        {"maxFieldStatsButton", &BulkControls::max_field_stats, "maxFieldStatsDoneLabel",
         &BulkControls::field_stats_done},
        {"maxPeopleFpButton", &BulkControls::max_people_fp, "maxPeopleFpDoneLabel",
         &BulkControls::people_fp_done},
        {"maxAnimalFpButton", &BulkControls::max_animal_fp, "maxAnimalFpDoneLabel",
         &BulkControls::animal_fp_done},
    };
    for (const auto& b : BULK) {
      auto* button = new QPushButton(b.button, character_page);
      button->setObjectName(b.button);
      m_bulk.*b.button_member = button;
      auto* label = new QLabel("Done", character_page);
      label->setObjectName(b.label);
      // An explicit hide keeps the label hidden even when its window is shown later.
      label->hide();
      m_bulk.*b.label_member = label;
    }
    for (int i = 0; i < PEOPLE_COUNT; ++i) m_names.push_back("Villager " + std::to_string(i));
    // Comes last, because the pages are handed the filled m_bulk and the complete name list.
    m_pages = new PeopleAnimalPages(people_page, animals_page, m_bulk, m_bindings, m_model,
                                    m_history, m_names);
    m_window.resize(750, 480);
  }

  // The order of the calls fixes the tab numbers: character 0, people 1, animals 2.
  // MovingToTheListCommitsToThePreviousRecord switches tabs by these numbers.
  QWidget* AddTab(const char* name) {
    auto* tab = new QWidget;
    tab->setObjectName(name);
    m_window.addTab(tab, name);
    return tab;
  }

  template <typename T>
  T* Find(const char* name) {
    return test::FindWidget<T>(&m_window, name);
  }

  // The row is an index into PERSON_FIELDS, and the object name is built from that field's path.
  // Rows run Level, HP, Str, Vit, Int, FP, which is not the order of the members in the record.
  LabeledEdit* PeopleBox(int row) {
    return test::FindWidget<LabeledEdit>(&m_window,
                                         ObjectName({"people", PERSON_FIELDS[row].path, "Edit"}));
  }
  // Rows are in the same order as for the people, but the level is only a word wide here.
  LabeledEdit* AnimalBox(int row) {
    return test::FindWidget<LabeledEdit>(&m_window,
                                         ObjectName({"animal", ANIMAL_FIELDS[row].path, "Edit"}));
  }
  QComboBox* PeopleList() { return Find<QComboBox>("peopleList"); }
  QComboBox* AnimalList() { return Find<QComboBox>("animalList"); }

  // Clears the whole field first, so that a shorter name leaves no bytes of an older one behind.
  // The name must fit the field, and no terminator is added.
  void NameAnimal(int record, std::string_view name) {
    m_model.Animals[record].Name.fill(0);
    std::memcpy(m_model.Animals[record].Name.data(), name.data(), name.size());
  }

  // Types into a box and finishes the edit as Enter does.
  static void Enter(LabeledEdit* box, const QString& text) {
    box->setText(text);
    // setText does not emit textEdited, which Qt reserves for the user's typing, so the signal is
    // sent by hand.
    emit box->textEdited(text);
    box->Commit();
  }

  QStringList Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
  }

  QTabWidget m_window;
  // The order of these members matters: the history is built on the model and the bindings on the
  // history, so each must be declared after the one it uses.
  SaveModel m_model;
  EditHistory m_history{m_model, nullptr};
  ValueBindings m_bindings{m_history};
  BulkControls m_bulk;
  NameList m_names;
  PeopleAnimalPages* m_pages = nullptr;
};

TEST_F(PeopleAnimalPagesTest, BuildsBothPagesWithTheirBoxes) {
  // An assertion that ends the test, since the loop below reaches up to At(11).
  ASSERT_EQ(m_bindings.Count(), 12);
  const char* const CAPTIONS[] = {"Level", "HP Mod", "Str Mod", "Vit Mod", "Int Mod", "FP"};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    for (LabeledEdit* box : {PeopleBox(k), AnimalBox(k)}) {
      EXPECT_EQ(box->Caption()->text(), CAPTIONS[k]);
      EXPECT_EQ(box->size(), QSize(100, 23));
      // The group is 216 wide with 30 kept free at the right, and QRect::right() is the last pixel
      // inside, hence the minus one. Inside the frame the box covers 86 to 185, which is 100
      // pixels.
      EXPECT_EQ(box->geometry().right(), 216 - 30 - 1 + box->parentWidget()->contentsRect().x());
      // Both columns are measured against the first people box, so the animal rows must also line
      // up with the people rows.
      EXPECT_EQ(box->y() - PeopleBox(0)->y(), 25 * k);
      EXPECT_EQ(box->text(), "");
    }
    EXPECT_EQ(PeopleBox(k)->parent(), Find<QGroupBox>("peopleStatsGroup"));
    EXPECT_EQ(AnimalBox(k)->parent(), Find<QGroupBox>("animalStatsGroup"));
    EXPECT_EQ(m_bindings.At(k)->Box(), PeopleBox(k));
    // The people bindings come first, 0 to 5, and the animal bindings follow as 6 to 11.
    EXPECT_EQ(m_bindings.At(6 + k)->Box(), AnimalBox(k));
  }
  EXPECT_EQ(Find<QGroupBox>("peopleStatsGroup")->title(), "Stats");
  EXPECT_EQ(Find<QGroupBox>("animalStatsGroup")->geometry(), QRect(200, 16, 216, 184));
  EXPECT_EQ(PeopleList()->count(), 25);
  EXPECT_EQ(PeopleList()->itemText(24), "Villager 24");
  // The villagers' names are there from construction, but nothing is selected before the first
  // load.
  EXPECT_EQ(PeopleList()->currentIndex(), -1);
  EXPECT_EQ(AnimalList()->count(), 0);
  // Clicking or turning the wheel on a list moves the focus there (and so commits a box) first.
  EXPECT_EQ(PeopleList()->focusPolicy(), Qt::WheelFocus);
  EXPECT_EQ(AnimalList()->focusPolicy(), Qt::WheelFocus);
}

TEST_F(PeopleAnimalPagesTest, PeopleRowsShowAndEditTheChosenVillager) {
  m_model.People[0].Fp = 1;
  // Every member has its own value, so a box bound to the wrong one shows up. Int (50) is stored
  // before Vit (40), while the boxes show Vit first; the 9 appears in no box.
  m_model.People[2] = {60, 9, 20, 30, 50, 40, 10};  // Fp, hidden, HP, Str, Int, Vit, Level
  m_pages->RefreshAfterLoad();
  EXPECT_EQ(PeopleList()->currentIndex(), 0);
  EXPECT_EQ(PeopleBox(5)->text(), "1");

  PeopleList()->setCurrentIndex(2);
  const char* const SHOWN[] = {"10", "20", "30", "40", "50", "60"};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(PeopleBox(k)->text(), SHOWN[k]) << k;

  Enter(PeopleBox(0), "4294967295");  // a villager's level is 32 bits wide
  Enter(PeopleBox(3), "7");
  Enter(PeopleBox(5), "65536");  // FP is a word: refused, the stored value shown again
  EXPECT_EQ(m_model.People[2].Level, 4294967295u);
  EXPECT_EQ(m_model.People[2].VitMod, 7u);
  EXPECT_EQ(m_model.People[2].IntMod, 50u);
  EXPECT_EQ(m_model.People[2].Fp, 60);
  EXPECT_EQ(PeopleBox(5)->text(), "60");
  // Villager 0 was shown first; the edit must not reach that record after the choice has moved to
  // villager 2.
  EXPECT_EQ(m_model.People[0].VitMod, 0u);
}

TEST_F(PeopleAnimalPagesTest, AnimalListShowsNamedRecordsAndEditsTheChosenOne) {
  NameAnimal(1, "Moo");
  // Fills all twelve bytes, so the name has to be read without a terminating zero.
  NameAnimal(3, "TwelveLetter");
  NameAnimal(5, "Ren\xE9");
  m_model.Animals[3].Level = 4;
  m_pages->RefreshAfterLoad();
  // The byte 0xE9 is listed as the four characters of its escape, a backslash followed by xE9.
  EXPECT_EQ(Entries(AnimalList()), QStringList({"Moo", "TwelveLetter", "Ren\\xE9"}));
  // Maps a list position to its record number. The gaps between 1, 3 and 5 make the two differ:
  // position 1 is record 3.
  EXPECT_EQ(m_pages->AnimalListMap(), (std::vector<uint8_t>{1, 3, 5}));

  AnimalList()->setCurrentIndex(1);
  EXPECT_EQ(AnimalBox(0)->text(), "4");
  Enter(AnimalBox(0), "65536");  // an animal's level is a word
  EXPECT_EQ(m_model.Animals[3].Level, 4);
  Enter(AnimalBox(0), "65535");
  Enter(AnimalBox(4), "$FF");
  EXPECT_EQ(m_model.Animals[3].Level, 65535);
  EXPECT_EQ(m_model.Animals[3].IntMod, 255u);
  // Record 1 is where the edit would land if the list position were taken for the record number.
  EXPECT_EQ(m_model.Animals[1].IntMod, 0u);
  EXPECT_EQ(m_model.Animals[3].Name[11], 'r');  // the name is never touched
}

TEST_F(PeopleAnimalPagesTest, NoNamedAnimalDisablesTheBoxesUntilALoadWithAnimals) {
  m_model.Animals[0].Fp = 77;
  m_model.Animals[0].Name[1] = 'x';  // first byte zero: not a name
  m_pages->RefreshAfterLoad();
  // A placeholder entry stands in for the empty list and maps to record 0, whose values are shown
  // in disabled boxes.
  EXPECT_EQ(Entries(AnimalList()), QStringList({"-no animals-"}));
  EXPECT_EQ(m_pages->AnimalListMap(), std::vector<uint8_t>{0});
  EXPECT_EQ(AnimalBox(5)->text(), "77");
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(AnimalBox(k)->isEnabled()) << k;

  NameAnimal(9, "Daisy");
  m_model.Animals[9].Fp = 5;
  m_pages->RefreshAfterLoad();
  EXPECT_EQ(Entries(AnimalList()), QStringList({"Daisy"}));
  EXPECT_EQ(AnimalBox(5)->text(), "5");
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(AnimalBox(k)->isEnabled()) << k;
}

TEST_F(PeopleAnimalPagesTest, ALoadSelectsTheFirstEntriesAgain) {
  NameAnimal(0, "A");
  NameAnimal(1, "B");
  m_pages->RefreshAfterLoad();
  PeopleList()->setCurrentIndex(4);
  AnimalList()->setCurrentIndex(1);
  // Changed behind the widgets' backs, so the boxes can show 11 and 12 only if the load reads the
  // model again.
  m_model.People[0].HpMod = 11;
  m_model.Animals[0].HpMod = 12;
  m_pages->RefreshAfterLoad();
  EXPECT_EQ(PeopleList()->currentIndex(), 0);
  EXPECT_EQ(AnimalList()->currentIndex(), 0);
  EXPECT_EQ(PeopleBox(1)->text(), "11");
  EXPECT_EQ(AnimalBox(1)->text(), "12");
}

// Text typed into a box and not committed goes to the record the box showed when the user moves
// to the list, not to the record chosen next.
TEST_F(PeopleAnimalPagesTest, MovingToTheListCommitsToThePreviousRecord) {
  NameAnimal(2, "A");
  NameAnimal(4, "B");
  m_pages->RefreshAfterLoad();
  // Keyboard focus needs a shown, active window, and the commit under test is set off by losing
  // that focus.
  m_window.show();
  m_window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));

  const struct {
    int tab;
    QComboBox* list;
    LabeledEdit* box;
    // Where the values of list entries 0 and 1 are stored. For the animals these are records 2 and
    // 4.
    uint32_t* first;
    uint32_t* second;
  } CASES[] = {
      {1, PeopleList(), PeopleBox(2), &m_model.People[0].StrMod, &m_model.People[1].StrMod},
      {2, AnimalList(), AnimalBox(2), &m_model.Animals[2].StrMod, &m_model.Animals[4].StrMod},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.tab);
    // The box must be on the current tab, or it could not take the focus.
    m_window.setCurrentIndex(c.tab);
    c.box->setFocus();
    ASSERT_TRUE(c.box->hasFocus());
    c.box->selectAll();
    QTest::keyClicks(c.box, "321");
    // The click takes the focus from the box, which commits 321 while entry 0 is still chosen. The
    // popup it opens is closed again and the next entry is set directly.
    QTest::mouseClick(c.list, Qt::LeftButton);
    c.list->hidePopup();
    c.list->setCurrentIndex(1);
    EXPECT_EQ(*c.first, 321u);
    EXPECT_EQ(*c.second, 0u);
    EXPECT_EQ(c.box->text(), "0");
  }
}

TEST_F(PeopleAnimalPagesTest, MaxButtonsSetTheModelShowTheirLabelAndRefresh) {
  NameAnimal(6, "Cow");
  m_pages->RefreshAfterLoad();
  PeopleList()->setCurrentIndex(3);

  const struct {
    const char* button;
    const char* label;
  } CASES[] = {{"maxFieldStatsButton", "maxFieldStatsDoneLabel"},
               {"maxPeopleFpButton", "maxPeopleFpDoneLabel"},
               {"maxAnimalFpButton", "maxAnimalFpDoneLabel"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.button);
    Find<QPushButton>(c.button)->click();
    // isHidden() tells whether the label itself was hidden, so it works although this test does
    // not show the window; isVisible() would be false either way.
    EXPECT_FALSE(Find<QLabel>(c.label)->isHidden());
  }
  // The last plot and the last villager are looked at, to show that the buttons reach the end of
  // the arrays.
  EXPECT_EQ(m_model.FieldPlots[161].GradedStats[4], 16.9f);
  EXPECT_EQ(m_model.People[24].Fp, 65535);
  EXPECT_EQ(m_model.Animals[0].Fp, 65535);  // not named, set all the same
  EXPECT_EQ(PeopleBox(5)->text(), "65535");
  EXPECT_EQ(AnimalBox(5)->text(), "65535");

  m_pages->RefreshAfterLoad();
  for (const auto& c : CASES) EXPECT_TRUE(Find<QLabel>(c.label)->isHidden()) << c.label;
}

}  // namespace
}  // namespace zq8::gui
