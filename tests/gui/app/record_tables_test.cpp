// The villager and animal tables in the editor window: edits from either side, refusals, Max of a
// column, sorting, and the bytes saved afterwards.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

#include "core/editing/fields.h"
#include "core/editing/model_patch.h"
#include "tests/gui/app/record_tools_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;

// Each test passes these numbers both to the view's model (Cell, TypeIntoCell) and to the table's
// own model (ValueName, MaxColumn), so a column must keep one number in both.
constexpr int LEVEL = 1;  // the table's columns: name, then the rows of the pages
constexpr int HP_MOD = 2;
constexpr int FP = 6;

using RecordTablesTest = RecordToolsTest;

TEST_F(RecordTablesTest, TablesOpenFromTheViewMenuOnceASaveIsLoaded) {
  // Checked before Load, since the actions must be disabled while no save is open.
  for (const char* name : {"villagersTableAction", "animalsTableAction"}) {
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  }
  Load();
  Action("villagersTableAction")->trigger();
  Action("animalsTableAction")->trigger();
  auto* villagers = FindWidget<RecordTableWindow>(&m_window, "villagersTable");
  auto* animals = FindWidget<RecordTableWindow>(&m_window, "animalsTable");
  // Stops the test here if either window is missing, because both pointers are dereferenced below.
  ASSERT_TRUE(villagers && animals);
  EXPECT_TRUE(villagers->isVisible());
  EXPECT_EQ(villagers->View().model()->rowCount(), PEOPLE_COUNT);
  EXPECT_EQ(animals->View().model()->rowCount(), ANIMAL_COUNT);
  EXPECT_EQ(villagers->View().model()->headerData(HP_MOD, Qt::Horizontal).toString(), "HP Mod");
  // Triggered again, the same window comes back.
  Action("villagersTableAction")->trigger();
  // Counts the window's children, so a second villagers table made by the second trigger would
  // give 3 instead of 2.
  EXPECT_EQ(m_window.findChildren<RecordTableWindow*>().size(), 2);
  // Each row shows its record's values.
  const SaveModel& model = m_window.Document().Model();
  EXPECT_EQ(Cell(villagers, 7, HP_MOD), QString::number(model.People[7].HpMod));
  EXPECT_EQ(Cell(animals, 199, FP), QString::number(model.Animals[199].Fp));
}

// An edit is followed through every place it must reach: the undo stack, the cell, the page, the
// modified mark and the file on disk.
TEST_F(RecordTablesTest, AnEditInTheTableShowsOnThePageAndIsSaved) {
  Load();
  RecordTableWindow* table = m_window.Tools().ShowVillagersTable();
  TypeIntoCell(table, 0, HP_MOD, QStringLiteral("123456"));
  // "$10" is hexadecimal, so the cell shows 16 after the commit and the file holds 16.
  TypeIntoCell(table, 3, FP, QStringLiteral("$10"));  // the boxes' number forms are read too
  EXPECT_EQ(Steps(), 2);
  // Step 0 is the oldest, here the HP Mod edit; its undo text is the same name the model gives for
  // that cell.
  EXPECT_EQ(m_window.History().Stack().text(0), table->Model().ValueName(0, HP_MOD));
  EXPECT_EQ(Cell(table, 0, HP_MOD), "123456");
  EXPECT_EQ(Cell(table, 3, FP), "16");
  // The People page shows the first villager after a load.
  EXPECT_EQ(PageBoxText(QStringLiteral("People"), QStringLiteral("HP Mod")), "123456");
  EXPECT_TRUE(m_window.isWindowModified());

  const auto saved = SaveAndReadBack();
  EXPECT_EQ(saved->People[0].HpMod, 123456u);
  EXPECT_EQ(saved->People[3].Fp, 16);
}

// The table is opened before the first edit, so it has to follow changes made elsewhere while it
// is already showing.
TEST_F(RecordTablesTest, EditsOnThePagesAndUndoShowInTheTable) {
  Load();
  RecordTableWindow* table = m_window.Tools().ShowVillagersTable();
  const QString before = Cell(table, 0, LEVEL);
  LabeledEdit* level = test::BoxByCaption(Page(QStringLiteral("People")), QStringLiteral("Level"));
  ASSERT_NE(level, nullptr);
  level->setText(QStringLiteral("77"));
  // QLineEdit's setText does not emit textEdited, so the signal is sent by hand to make the box
  // treat the text as typed before Commit.
  emit level->textEdited(level->text());
  level->Commit();
  EXPECT_EQ(Cell(table, 0, LEVEL), "77");
  m_window.History().Stack().undo();
  EXPECT_EQ(Cell(table, 0, LEVEL), before);
  // This new edit replaces the undone 77 on the undo stack, which is why the redo below brings
  // back 78 on both sides.
  TypeIntoCell(table, 0, LEVEL, QStringLiteral("78"));
  m_window.History().Stack().undo();
  EXPECT_EQ(PageBoxText(QStringLiteral("People"), QStringLiteral("Level")), before);
  m_window.History().Stack().redo();
  EXPECT_EQ(PageBoxText(QStringLiteral("People"), QStringLiteral("Level")), "78");
  EXPECT_EQ(Cell(table, 0, LEVEL), "78");
}

// The save's Undo and Redo keys work in the table's own window, as in the main window.
TEST_F(RecordTablesTest, UndoAndRedoKeysReachTheTableWindow) {
  Load();
  RecordTableWindow* table = m_window.Tools().ShowAnimalsTable();
  const QString before = Cell(table, 3, LEVEL);
  TypeIntoCell(table, 3, LEVEL, QStringLiteral("77"));
  ASSERT_EQ(Cell(table, 3, LEVEL), "77");
  QTest::keyClick(&table->View(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(table, 3, LEVEL), before);
  // Compares the model as well as the cell, so the key must have undone the stored value and not
  // just the text shown.
  EXPECT_EQ(m_window.Document().Model().Animals[3].Level, before.toUInt());
  QTest::keyClick(&table->View(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Cell(table, 3, LEVEL), "77");
}

TEST_F(RecordTablesTest, ARefusedCellNamesTheRangeAndStoresNothing) {
  Load();
  const auto before = std::make_unique<SaveModel>(m_window.Document().Model());
  // The bounds depend on the table as well as the column: Level ends at 65535 for animals but at
  // 4294967295 for villagers. The first two cases are each one past their limit.
  const struct {
    bool animals;
    int column;
    const char* text;
    const char* refusal;  // after "<caption> of <owner>: "
  } CASES[] = {
      {true, LEVEL, "65536", "65536 is out of range (0 to 65535)"},
      {false, LEVEL, "4294967296", "4294967296 is out of range (0 to 4294967295)"},
      {false, FP, "-1", "-1 is out of range (0 to 65535)"},
      {true, HP_MOD, "ten", "\"ten\" is not a whole number (0 to 4294967295)"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    RecordTableWindow* table =
        c.animals ? m_window.Tools().ShowAnimalsTable() : m_window.Tools().ShowVillagersTable();
    const QString shown = Cell(table, 4, c.column);
    TypeIntoCell(table, 4, c.column, QString::fromLatin1(c.text));
    // The count stays at 0 through all the cases, as a refused text must not leave an undo step
    // behind.
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(m_window.isWindowModified());
    EXPECT_EQ(Cell(table, 4, c.column), shown);
    const QString message = FindWidget<QLabel>(table, "recordMessage")->text();
    EXPECT_TRUE(message.startsWith(table->Model().ValueName(4, c.column) + QStringLiteral(": ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1String(c.refusal))) << message.toStdString();
    // The main window's status line carries the same refusal as the table's own message label.
    EXPECT_EQ(StatusLine()->toolTip(), message);
  }
  // Not one byte of the model changed.
  EXPECT_TRUE(ModelPatch::Between(*before, m_window.Document().Model()).Empty());
}

TEST_F(RecordTablesTest, MaxOfAColumnIsOneStepOverEveryRecord) {
  Load();
  RecordTableWindow* table = m_window.Tools().ShowAnimalsTable();
  const auto before = std::make_unique<SaveModel>(m_window.Document().Model());
  // The current cell only picks the column; its row, 10, does not limit the change, as records 0
  // and 199 show below.
  table->View().setCurrentIndex(table->View().model()->index(10, FP));
  FindWidget<QPushButton>(table, "maxColumnButton")->click();
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(m_window.History().Stack().text(0), "Max FP for animals");
  EXPECT_EQ(Cell(table, 0, FP), "65535");
  EXPECT_EQ(Cell(table, 199, FP), "65535");

  // Without a chosen value cell the button says so and stores nothing.
  table->View().setCurrentIndex(table->View().model()->index(0, 0));
  // Column 0 holds the names, which have no maximum, so the step count stays at 1.
  FindWidget<QPushButton>(table, "maxColumnButton")->click();
  EXPECT_EQ(Steps(), 1);

  m_window.History().Stack().undo();
  EXPECT_EQ(Cell(table, 0, FP), QString::number(before->Animals[0].Fp));
  m_window.History().Stack().redo();
  // The redo has put FP back to 65535 and this call raises Level too, so the saved file must hold
  // both columns at their maximum.
  table->Model().MaxColumn(LEVEL);
  const auto saved = SaveAndReadBack();
  for (int i = 0; i < ANIMAL_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saved->Animals[i].Fp, 65535);
    EXPECT_EQ(saved->Animals[i].Level, 65535);
    // A column that was not chosen keeps its values, and so do the villagers, checked after the
    // loop.
    EXPECT_EQ(saved->Animals[i].HpMod, before->Animals[i].HpMod);
  }
  EXPECT_EQ(saved->People[0].Fp, before->People[0].Fp);
}

TEST_F(RecordTablesTest, ColumnsSortAsNumbersAndNames) {
  Load();
  RecordTableWindow* table = m_window.Tools().ShowVillagersTable();
  // 9 before 10 as numbers, though "10" sorts before "9" as text.
  const uint32_t VALUES[] = {10, 9, 200, 1000000};
  for (int i = 0; i < PEOPLE_COUNT; ++i) {
    // The remaining villagers get distinct values just under 4000000000, such as 3999999996 for
    // record 4, so the four test values are sure to come first.
    TypeIntoCell(table, i, HP_MOD, QString::number(i < 4 ? VALUES[i] : 4000000000u - i));
  }
  table->View().sortByColumn(HP_MOD, Qt::AscendingOrder);
  const QAbstractItemModel* view_model = table->View().model();
  QStringList first_four;
  for (int row = 0; row < 4; ++row) first_four << view_model->index(row, HP_MOD).data().toString();
  EXPECT_EQ(first_four, (QStringList{"9", "10", "200", "1000000"}));
  // Record 1 was given 9, the smallest value, so it now sits in row 0.
  EXPECT_EQ(table->RowOf(1), 0);

  // Editing a sorted table edits the record shown in the row.
  TypeIntoCell(table, 1, FP, QStringLiteral("5"));
  // Record 1 is shown in row 0, so taking the row for the record number would have changed
  // People[0] instead.
  EXPECT_EQ(m_window.Document().Model().People[1].Fp, 5);

  table->View().sortByColumn(0, Qt::DescendingOrder);
  QStringList names;
  for (int row = 0; row < PEOPLE_COUNT; ++row) names << view_model->index(row, 0).data().toString();
  QStringList sorted = names;
  // A result above 0 puts the later name first, which gives the descending order asked of the
  // view, ignoring case.
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) > 0;
  });
  EXPECT_EQ(names, sorted);
}

TEST_F(RecordTablesTest, RowsKeepRecordOrderUntilAHeaderIsClicked) {
  Load();
  RecordTableWindow* table = m_window.Tools().ShowAnimalsTable();
  const QAbstractItemModel* view_model = table->View().model();
  // Samples every 37th row; the row header counts from 1, so row 37 must read 38 while the records
  // are in their own order.
  for (int row = 0; row < ANIMAL_COUNT; row += 37) {
    SCOPED_TRACE(row);
    EXPECT_EQ(view_model->headerData(row, Qt::Vertical).toInt(), row + 1);
  }
  QHeaderView* header = table->View().horizontalHeader();
  // A point 5 pixels inside the section's left edge and halfway down the header.
  const QPoint hp_mod(header->sectionViewportPosition(HP_MOD) + 5, header->height() / 2);
  // The click goes to the viewport, the child widget that receives a header's mouse events.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, hp_mod);
  EXPECT_EQ(header->sortIndicatorSection(), HP_MOD);
  std::vector<qulonglong> shown;
  for (int row = 0; row < ANIMAL_COUNT; ++row) {
    // Reads the number behind the cell instead of its text, so the check below compares values;
    // equal neighbours still count as sorted.
    shown.push_back(view_model->index(row, HP_MOD).data(RecordTableModel::SORT_ROLE).toULongLong());
  }
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

}  // namespace
}  // namespace zq8::gui
