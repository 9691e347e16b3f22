// The People and Animals pages and the "Max" buttons in the editor window, from load to save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/editors/value_bindings.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::Word16;
using test::Word32;

// Carries edits through the whole editor window and checks the bytes of the file it writes. A test
// prepares m_image, Load writes that image to the test's folder and opens it through the window's
// commands, and Save writes the window's state to the same path and returns the bytes. A change to
// m_image, such as a new animal name, therefore reaches the window only with the next Load. The
// constants locate the records in the file, so the expected positions do not come from the code
// under test.
constexpr std::size_t ANIMAL_NAMES = 114096;  // name records, 36 bytes each; FP at +24
constexpr std::size_t ANIMAL_BLOCKS = 2884;   // statistics blocks, 100 bytes each
constexpr std::size_t PEOPLE_FP = 121664;     // FP words, 44 bytes apart
constexpr std::size_t PEOPLE_BLOCKS = 284;    // statistics blocks, 100 bytes each
constexpr std::size_t FIELD_PLOTS = 110260;   // 162 records of 16 bytes

class PeopleAnimalWindowTest : public ::testing::Test {
 protected:
  PeopleAnimalWindowTest() : m_image(m_folder.Main()) {
    // The window's callbacks are replaced so that no test waits for a user; an error becomes a
    // test failure.
    m_window.Commands().ReportError = [](const QString& error) {
      ADD_FAILURE() << error.toStdString();
    };
    // Lets a later Load go ahead if the window asks about unsaved changes.
    m_window.Commands().AskToSave = [](const QString&) { return UnsavedAnswer::Discard; };
    m_window.Commands().ReportDamage = [](const QStringList&) {};
    // Only the records a test names have a name.
    for (int i = 0; i < ANIMAL_COUNT; ++i) m_image[ANIMAL_NAMES + 36 * i] = 0;
  }

  // Overwrites only the first 12 bytes of the 36-byte record, so the FP word at +24 keeps its
  // value. The name may have at most 12 characters.
  void NameAnimal(int record, std::string_view name) {
    const auto first = m_image.begin() + ANIMAL_NAMES + 36 * record;
    std::fill_n(first, 12, 0);
    std::copy(name.begin(), name.end(), first);
  }

  void Load() {
    test::WriteBytes(Path(), m_image);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(m_window.Commands().LoadSave(Path()));
  }
  std::vector<uint8_t> Save() {
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(m_window.Commands().WriteSave(Path()));
    return test::ReadBytes(Path());
  }
  QString Path() const { return m_folder.Path(QStringLiteral("zq8a.sav")); }

  LabeledEdit* PeopleBox(int row) {
    return FindWidget<LabeledEdit>(&m_window,
                                   ObjectName({"people", PERSON_FIELDS[row].path, "Edit"}));
  }
  LabeledEdit* AnimalBox(int row) {
    return FindWidget<LabeledEdit>(&m_window,
                                   ObjectName({"animal", ANIMAL_FIELDS[row].path, "Edit"}));
  }
  static void Enter(LabeledEdit* box, const QString& text) {
    box->setText(text);
    // setText alone does not emit textEdited, so the typing is signalled by hand.
    emit box->textEdited(text);
    box->Commit();
  }
  QComboBox* List(const char* name) { return FindWidget<QComboBox>(&m_window, name); }

  // Must stay before m_image, which the constructor fills from this folder.
  test::SaveFolder m_folder{false};
  std::vector<uint8_t> m_image;
  MainWindow m_window;
};

TEST_F(PeopleAnimalWindowTest, EditsOfBothPagesAreSavedAtTheirOffsets) {
  NameAnimal(1, "Moo");
  NameAnimal(3, "TwelveLetter");
  NameAnimal(5, "Cluck");
  Load();
  QComboBox* animals = List("animalList");
  ASSERT_EQ(animals->count(), 3);
  EXPECT_EQ(animals->itemText(1), "TwelveLetter");
  // The baseline is a save made before the edits, not m_image, so that whatever saving itself
  // rewrites is the same on both sides.
  const std::vector<uint8_t> before = Save();

  List("peopleList")->setCurrentIndex(4);
  Enter(PeopleBox(0), "4294967295");
  Enter(PeopleBox(3), "123");
  Enter(PeopleBox(5), "4242");
  // List position 1 is record 3, so the edits below belong 300 bytes into the blocks and 3 * 36 =
  // 108 bytes into the name records.
  animals->setCurrentIndex(1);
  Enter(AnimalBox(0), "300");
  Enter(AnimalBox(4), "654321");
  Enter(AnimalBox(5), "65535");
  const std::vector<uint8_t> after = Save();

  // Levels are stored less one: 300 is written as 299, at 2884 + 300 + 24 = 3208. A villager's
  // level takes four bytes there and an animal's two.
  const struct {
    const char* field;
    std::size_t offset, size;
    uint32_t value;
  } EDITS[] = {
      {"villager 4 level - 1", PEOPLE_BLOCKS + 400 + 24, 4, 4294967294u},
      {"villager 4 Vit Mod", PEOPLE_BLOCKS + 400 + 20, 4, 123},
      {"villager 4 FP", PEOPLE_FP + 44 * 4, 2, 4242},
      {"animal 3 level - 1", ANIMAL_BLOCKS + 300 + 24, 2, 299},
      {"animal 3 Int Mod", ANIMAL_BLOCKS + 300 + 16, 4, 654321},
      {"animal 3 FP", ANIMAL_NAMES + 108 + 24, 2, 65535},
  };
  std::vector<uint8_t> expected = before;
  for (const auto& e : EDITS) {
    SCOPED_TRACE(e.field);
    EXPECT_EQ(e.size == 2 ? Word16(after, e.offset) : Word32(after, e.offset), e.value);
    // Copies only the edited bytes into the baseline. If the files then match, nothing else has
    // changed.
    std::copy_n(after.begin() + e.offset, e.size, expected.begin() + e.offset);
  }
  std::copy_n(after.begin(), 4, expected.begin());  // the checksum
  EXPECT_TRUE(after == expected) << "a byte outside the edited fields changed";
}

TEST_F(PeopleAnimalWindowTest, MaxButtonsReachTheFileAndTheirLabelsLastUntilTheNextLoad) {
  Load();
  const struct {
    const char* button;
    const char* label;
  } BUTTONS[] = {{"maxFieldStatsButton", "maxFieldStatsDoneLabel"},
                 {"maxPeopleFpButton", "maxPeopleFpDoneLabel"},
                 {"maxAnimalFpButton", "maxAnimalFpDoneLabel"}};
  for (const auto& b : BUTTONS) {
    FindWidget<QPushButton>(&m_window, b.button)->click();
    EXPECT_FALSE(FindWidget<QLabel>(&m_window, b.label)->isHidden()) << b.label;
  }
  EXPECT_EQ(PeopleBox(5)->text(), "65535");
  const std::vector<uint8_t> saved = Save();

  for (int i = 0; i < PEOPLE_COUNT; ++i) EXPECT_EQ(Word16(saved, PEOPLE_FP + 44 * i), 65535) << i;
  // All 200 animal records, although none has a name.
  for (int i = 0; i < ANIMAL_COUNT; ++i) {
    EXPECT_EQ(Word16(saved, ANIMAL_NAMES + 36 * i + 24), 65535) << i;
  }
  for (int i = 0; i < FIELD_PLOT_COUNT; ++i) {
    SCOPED_TRACE(i);
    const uint8_t* p = saved.data() + FIELD_PLOTS + 16 * i;
    // The image as it was loaded, which a save does not alter, gives the bits that must survive.
    const uint8_t* old = m_image.data() + FIELD_PLOTS + 16 * i;
    for (int f = 10; f <= 14; ++f) EXPECT_EQ(p[f], 229) << f;  // fractions
    // The whole part sits in half a byte, so 15 here stands for 16.
    EXPECT_EQ(p[8] >> 4, 15);                                  // whole parts minus one
    EXPECT_EQ(p[9], 0xFF);
    EXPECT_EQ(p[15], 0xFF);
    EXPECT_EQ(p[6], 255);  // SmallStatA
    EXPECT_EQ(p[7], old[7]);
    // The lower half of this byte is not part of the button's work and must be kept when the upper
    // half is written.
    EXPECT_EQ(p[8] & 0x0F, old[8] & 0x0F);
  }

  // Writes the untouched image again and opens it, which must hide the labels.
  Load();
  for (const auto& b : BUTTONS) {
    EXPECT_TRUE(FindWidget<QLabel>(&m_window, b.label)->isHidden()) << b.label;
  }
}

TEST_F(PeopleAnimalWindowTest, ASaveWithoutNamedAnimalsThenOneWithThem) {
  Load();
  QComboBox* animals = List("animalList");
  // The one entry is the placeholder, as the fixture has blanked all the names.
  ASSERT_EQ(animals->count(), 1);
  EXPECT_EQ(animals->itemText(0), "-no animals-");
  EXPECT_EQ(AnimalBox(1)->text(),
            QString::number(Word32(m_image, ANIMAL_BLOCKS + 4)));  // record 0's HP Mod
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(AnimalBox(k)->isEnabled()) << k;

  NameAnimal(7, "Rex");
  Load();
  ASSERT_EQ(animals->count(), 1);
  EXPECT_EQ(animals->itemText(0), "Rex");
  // Position 0 now stands for record 7, whose block starts 700 bytes in; with the placeholder it
  // stood for record 0.
  EXPECT_EQ(AnimalBox(1)->text(), QString::number(Word32(m_image, ANIMAL_BLOCKS + 700 + 4)));
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(AnimalBox(k)->isEnabled()) << k;
}

}  // namespace
}  // namespace zq8::gui
