// Bound boxes: placement, showing, the commit rules for word and longword fields, and records.
#include "gui/editors/value_bindings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include "gui/editors/edit_history.h"

namespace zq8::gui {
namespace {

// Follows a number from the model into a bound box and back. Show writes the model's value into
// the box; Commit reads the box's text and either stores it as one undo step or refuses it,
// reports why and brings the stored value back. Most tests use two boxes on the model itself, one
// word and one longword, because the width of the field decides the accepted range. The last test
// binds six boxes to villager records, where SetRecord chooses the record and a Show must follow
// to refresh the text.
const NumberField<SaveModel>& RP_MOD = CHARACTER_FIELDS[1];  // a word
const NumberField<SaveModel>& MONEY = CHARACTER_FIELDS[7];   // a longword

class ValueBindingsTest : public ::testing::Test {
 protected:
  ValueBindingsTest() {
    m_group.setGeometry(0, 0, 200, 225);
    // The three numbers are the box's width, the space kept free at its right and its top. In the
    // 200 wide group this gives a left edge of 200 - 30 - 100 = 70.
    m_word = m_bindings.Add(RP_MOD, QStringLiteral("rpModEdit"), &m_group, {100, 30, 15});
    m_long = m_bindings.Add(MONEY, QStringLiteral("moneyEdit"), &m_group, {100, 30, 40});
    // Set after the boxes were added and not shown, so the boxes are still empty when a test
    // begins.
    m_model.RpMod = 1234;
    m_model.Money = 1234;
  }

  // Counts the undo steps; a store adds one, while a show or a refusal must add none.
  int Steps() { return m_history.Stack().count(); }

  QGroupBox m_group{QStringLiteral("Group")};
  SaveModel m_model;
  // Built on the model, as the bindings are built on the history, so the three must stay in this
  // order.
  EditHistory m_history{m_model, nullptr};
  ValueBindings m_bindings{m_history};
  ValueBinding* m_word;
  ValueBinding* m_long;
};

TEST_F(ValueBindingsTest, BoxesArePlacedInCreationOrder) {
  LabeledEdit* word_box = m_word->Box();
  const QPoint client = m_group.contentsRect().topLeft();
  EXPECT_EQ(word_box->geometry(), QRect(client.x() + 70, client.y() + 15, 100, 23));
  EXPECT_EQ(m_long->Box()->geometry(), QRect(client.x() + 70, client.y() + 40, 100, 23));
  m_group.show();  // captions are placed when their box is first shown
  EXPECT_EQ(word_box->Caption()->text(), QStringLiteral("RP Mod"));
  EXPECT_LT(word_box->Caption()->geometry().right(), word_box->x());
  // With the line above, this puts the caption's right edge 1 to 9 pixels before the box.
  EXPECT_GT(word_box->Caption()->geometry().right(), word_box->x() - 10);
  EXPECT_LE(word_box->Caption()->y(), word_box->y() + 4);
  EXPECT_EQ(word_box->palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_EQ(word_box->objectName(), QStringLiteral("rpModEdit"));
  EXPECT_TRUE(word_box->text().isEmpty());  // nothing is shown before the first show
  ASSERT_EQ(m_bindings.Count(), 2);
  EXPECT_EQ(m_bindings.At(0), m_word);
  EXPECT_EQ(m_bindings.At(1), m_long);
}

// 0x80000000 must appear as 2147483648; read as a signed number it would come out negative.
TEST_F(ValueBindingsTest, ShowingPutsUnsignedDecimalInTheBoxAndStoresNothing) {
  const struct {
    uint16_t word;
    uint32_t long_word;
    const char* word_text;
    const char* long_text;
  } CASES[] = {
      {0, 0, "0", "0"},
      {65535, 0xFFFFFFFF, "65535", "4294967295"},
      {7, 0x80000000, "7", "2147483648"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.long_text);
    m_model.RpMod = c.word;
    m_model.Money = c.long_word;
    // Typing not yet committed is dropped by a show, not stored.
    m_word->Box()->setText(QStringLiteral("99"));
    // Marks the text as typed, which setText alone would not do. HasTypedText must be false again
    // after the show.
    emit m_word->Box()->textEdited(QStringLiteral("99"));
    const SaveModel before = m_model;
    m_bindings.ShowAll(m_model);
    EXPECT_EQ(m_word->Box()->text(), QLatin1String(c.word_text));
    EXPECT_EQ(m_long->Box()->text(), QLatin1String(c.long_text));
    EXPECT_FALSE(m_word->Box()->HasTypedText());
    EXPECT_EQ(m_model.RpMod, before.RpMod);
    EXPECT_EQ(m_model.Money, before.Money);
    EXPECT_EQ(Steps(), 0);
  }
  // The upper limit in the tooltip follows from the width of the field.
  EXPECT_EQ(m_long->Box()->toolTip(), QStringLiteral("Money: a whole number, 0 to 4294967295"));
  EXPECT_EQ(m_word->Box()->toolTip(), QStringLiteral("RP Mod: a whole number, 0 to 65535"));
}

// What a commit stores: accepted texts stay as typed, refused ones bring back the stored value.
struct CommitCase {
  const char* text;
  bool word_box;
  bool accepted;
  // Looked at only for accepted texts; after a refusal the test expects the earlier 1234.
  uint32_t stored;
};

// $, 0x and x introduce hexadecimal digits in either case, % binary and & octal: %101 is 5 and &17
// is 15, while &8 and %2 have a digit outside their base. White space around a number and a single
// plus are accepted, but a minus is refused even before 0. A prefix or sign without digits is
// refused, and so are fractions, exponents and numbers too large for the field.
const CommitCase COMMIT_CASES[] = {
    {"65535", true, true, 65535},    {"65536", true, false, 0},
    {"$FFFF", true, true, 65535},    {"4294967295", false, true, 4294967295u},
    {"4294967296", false, false, 0}, {"+7", false, true, 7},
    {"007", false, true, 7},         {" 7 ", false, true, 7},
    {"\t42\n", true, true, 42},      {"-0", false, false, 0},
    {"-1", true, false, 0},          {"$FF", false, true, 255},
    {"0xff", false, true, 255},      {"xFF", false, true, 255},
    {"0XfF", true, true, 255},       {"%101", false, true, 5},
    {"&17", false, true, 15},        {"&8", false, false, 0},
    {"%2", false, false, 0},         {"$", false, false, 0},
    {"0x", false, false, 0},         {"+", false, false, 0},
    {"", false, false, 0},           {"   ", true, false, 0},
    {"1 2", false, false, 0},        {"12a", false, false, 0},
    {"1.5", false, false, 0},        {"1e3", false, false, 0},
    {"++1", false, false, 0},        {"99999999999999999999", false, false, 0},
};

TEST_F(ValueBindingsTest, CommitStoresValidTextAsTypedAndRefusesTheRest) {
  for (const CommitCase& c : COMMIT_CASES) {
    SCOPED_TRACE(std::string("text '") + c.text + (c.word_box ? "' word" : "' longword"));
    // Reset for each case, so that a value stored by an earlier one cannot pass for a correct
    // result.
    m_model.RpMod = 1234;
    m_model.Money = 1234;
    ValueBinding* binding = c.word_box ? m_word : m_long;
    binding->Box()->setText(QString::fromLatin1(c.text));
    // Works without a textEdited signal, so the commit goes by the text in the box and not by
    // whether it was typed.
    EXPECT_EQ(binding->Commit(), c.accepted);
    const uint32_t value = c.word_box ? m_model.RpMod : m_model.Money;
    EXPECT_EQ(value, c.accepted ? c.stored : 1234u);
    // An accepted text is not rewritten: $FFFF stays in the box while the model holds 65535.
    EXPECT_EQ(binding->Box()->text(),
              c.accepted ? QString::fromLatin1(c.text) : QStringLiteral("1234"));
    // A refused text is gone: the box shows the stored value, unframed.
    EXPECT_FALSE(binding->Box()->IsMarkedRefused());
    EXPECT_EQ(c.word_box ? m_model.Money : m_model.RpMod, 1234u);  // the other value is untouched
  }
}

TEST_F(ValueBindingsTest, ARefusalNamesTheFieldAndItsRange) {
  const struct {
    ValueBinding* binding;
    const char* text;
    const char* refusal;
  } CASES[] = {
      {m_word, "65536", "RP Mod: 65536 is out of range (0 to 65535)"},
      {m_long, "4294967296", "Money: 4294967296 is out of range (0 to 4294967295)"},
      {m_long, "12a", "Money: \"12a\" is not a whole number (0 to 4294967295)"},
  };
  // Refusals arrive as a signal of the whole set of bindings, so one spy covers both boxes.
  QSignalSpy refused(&m_bindings, &ValueBindings::Refused);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so that the count of one below belongs to this text alone.
    refused.clear();
    c.binding->Box()->setText(QString::fromLatin1(c.text));
    EXPECT_FALSE(c.binding->Commit());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toString(), QString::fromUtf8(c.refusal));
  }
  // A refusal leaves nothing to undo.
  EXPECT_EQ(Steps(), 0);
}

TEST_F(ValueBindingsTest, EachStoreIsOneStepNamedAfterTheBox) {
  m_long->Box()->setText(QStringLiteral("500"));
  ASSERT_TRUE(m_long->Commit());
  ASSERT_EQ(Steps(), 1);
  // The step takes the caption of the box as its name.
  EXPECT_EQ(m_history.Stack().text(0), QStringLiteral("Money"));
  m_long->Box()->setText(QStringLiteral("500"));  // the same value again is no step
  ASSERT_TRUE(m_long->Commit());
  EXPECT_EQ(Steps(), 1);
  // The single undo returns to 1234, which also shows that the repeated 500 added nothing to the
  // stack.
  m_history.Stack().undo();
  EXPECT_EQ(m_model.Money, 1234u);
}

TEST_F(ValueBindingsTest, EnterAndFocusLossCommit) {
  m_bindings.ShowAll(m_model);
  m_group.show();
  // Focus changes and key presses need an active window.
  QApplication::setActiveWindow(&m_group);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_group));
  LabeledEdit* word_box = m_word->Box();
  word_box->setFocus();
  // Selects the shown 1234 so that the typing replaces it instead of adding to it.
  word_box->selectAll();
  QTest::keyClicks(word_box, QStringLiteral(" 42 "));
  QTest::keyClick(word_box, Qt::Key_Return);
  EXPECT_EQ(m_model.RpMod, 42);
  EXPECT_EQ(word_box->text(), QStringLiteral(" 42 "));  // kept as typed until the next show
  m_word->Show(m_model);
  EXPECT_EQ(word_box->text(), QStringLiteral("42"));

  LabeledEdit* long_box = m_long->Box();
  long_box->setFocus();
  long_box->selectAll();
  QTest::keyClicks(long_box, QStringLiteral("12a"));
  word_box->setFocus();  // leaving a box with invalid text shows the stored value again
  EXPECT_EQ(m_model.Money, 1234u);
  EXPECT_EQ(long_box->text(), QStringLiteral("1234"));
}

// The six boxes of a villager follow the record chosen: they show it, store into it and name it.
TEST(RecordBindingTest, SwitchingTheRecordRetargetsEveryBox) {
  QGroupBox group;
  group.resize(216, 184);
  SaveModel model;
  EditHistory history(model, nullptr);
  ValueBindings bindings(history);
  std::vector<ValueBinding*> rows;
  // All six boxes get the same place, because only their texts and targets matter here.
  for (const NumberField<PersonRecord>& field : PERSON_FIELDS)
    rows.push_back(
        bindings.Add(field, ObjectName({"people", field.path, "Edit"}), &group, {100, 30, 5}));
  // Each number tells its member and its villager: the levels run from 500 to 524 and the HP
  // values from 100 to 124. With 25 villagers the ranges of the longword members do not overlap.
  for (int person = 0; person < PEOPLE_COUNT; ++person)
    model.People[person] = {uint16_t(person + 1),   0,
                            uint32_t(100 + person), uint32_t(200 + person),
                            uint32_t(300 + person), uint32_t(400 + person),
                            uint32_t(500 + person)};

  // Goes back from 3 to 0 and then to the last villager, so a box that kept its former record
  // would show the wrong numbers.
  for (const int person : {3, 0, 24}) {
    SCOPED_TRACE(person);
    const QString owner = QStringLiteral("Villager %1").arg(person);
    const int steps = history.Stack().count();
    for (ValueBinding* row : rows) {
      // The record is set before the show, since the show reads from the record chosen. The
      // owner's name goes into the step names and the refusals.
      row->SetRecord(person, owner);
      row->Show(model);
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(PERSON_FIELDS[k].path.data());
      // The member pointers differ in type, as some fields are words and others longwords. The
      // generic lambda widens both to 32 bits, so one comparison serves every row.
      const uint32_t value =
          std::visit([&](auto member) -> uint32_t { return model.People[person].*member; },
                     PERSON_FIELDS[k].member);
      EXPECT_EQ(rows[k]->Box()->text(), QString::number(value));
      EXPECT_EQ(rows[k]->RecordIndex(), person);
    }
    EXPECT_EQ(history.Stack().count(), steps);  // showing stored nothing
    // Still the original level, so the edits made for the villagers before did not land here.
    EXPECT_EQ(model.People[person].Level, 500u + person);

    // Level (row 0) is a longword for a villager, FP (row 5) a word.
    rows[0]->Box()->setText(QStringLiteral("4294967295"));
    ASSERT_TRUE(rows[0]->Commit());
    EXPECT_EQ(model.People[person].Level, 4294967295u);
    // The newest step is the last on the stack. For villager 3 its name is "Level of Villager 3".
    EXPECT_EQ(history.Stack().text(history.Stack().count() - 1),
              QStringLiteral("Level of ") + owner);
    // Made anew in each round, so it counts only this refusal.
    QSignalSpy refused(&bindings, &ValueBindings::Refused);
    rows[5]->Box()->setText(QStringLiteral("65536"));
    EXPECT_FALSE(rows[5]->Commit());
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(
        refused.at(0).at(0).toString(),
        QStringLiteral("FP of ") + owner + QStringLiteral(": 65536 is out of range (0 to 65535)"));
    // The refused 65536 gives way to the stored FP, which was set to the villager's number plus
    // one.
    EXPECT_EQ(rows[5]->Box()->text(), QString::number(person + 1));
  }
  // Only the villagers shown were changed.
  EXPECT_EQ(model.People[1].Level, 501u);
  EXPECT_EQ(model.People[23].Level, 523u);
}

}  // namespace
}  // namespace zq8::gui
