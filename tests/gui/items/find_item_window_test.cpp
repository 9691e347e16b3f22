// "Find Item": typing lists every slot holding a matching item; choosing a row shows the slot on
// the Items page. Finding never writes.
#include "gui/items/find_item_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabWidget>
#include <cstring>

#include "tests/gui/items/container_tools_fixture.h"

namespace zq8::gui {
namespace {

// Opens the search window over a save with known items, types into its box and checks the listed
// rows, then what choosing a row does to the main window. The constructor loads the save before it
// triggers the action, and the tests share the widgets found there. Typed text reaches the list
// through key events, and results are read back from the list's model, the count label and the
// Items page. The last test changes the containers under an open search and expects the rows to
// follow.
class FindItemWindowTest : public ContainerToolsTest {
 protected:
  FindItemWindowTest() {
    LoadSaveWith([](SaveModel& model) {
      model.Backpack[1] = {FISH_2, 5, {1, 2, 3, 4, 5}};
      model.Backpack[7] = {FISH_2, 6, {6, 6, 6, 6, 6, 6}};
      // "Fish 12" contains "fish 1" but not "fish 2", so each of those searches must tell it from
      // the two stacks above.
      model.Backpack[9] = {FISH_2 + 10, 1, {1}};  // "Fish 12"
      model.Storage[500] = {FISH_2, 9, {2, 2, 2, 2, 2, 2, 2, 2, 2}};
      model.Spellpack[2] = {SPELL_7, 3};
      model.Equipment[8] = {SPELL_7, 1, {4}};
    });
    Action("findItemAction")->trigger();
    m_find = test::FindWidget<FindItemWindow>(&m_window, "findItemWindow");
    m_edit = test::FindWidget<QLineEdit>(m_find, "findItemEdit");
    m_list = test::FindWidget<QListView>(m_find, "findItemList");
  }
  // Reads every row from the model in list order, so rows scrolled out of sight count and a
  // changed order fails the comparison.
  QStringList Rows() const {
    QStringList rows;
    for (int row = 0; row < m_list->model()->rowCount(); ++row)
      rows << m_list->model()->index(row, 0).data().toString();
    return rows;
  }
  QString Count() const { return test::FindWidget<QLabel>(m_find, "findItemCount")->text(); }
  // Key clicks add to what the box holds, so it is cleared first; with empty text the clearing is
  // the whole input.
  void Type(const QString& text) {
    m_edit->clear();
    QTest::keyClicks(m_edit, text);
  }

  FindItemWindow* m_find = nullptr;
  QLineEdit* m_edit = nullptr;
  QListView* m_list = nullptr;
};

TEST_F(FindItemWindowTest, TypingListsEverySlotHoldingAMatchingItem) {
  EXPECT_TRUE(m_find->isVisible());
  EXPECT_EQ(m_find->focusWidget(), m_edit);
  EXPECT_TRUE(Rows().isEmpty());  // nothing before something is typed
  // Slots are named from one: Backpack[1] is listed as slot 2. Spell rows carry no amount, though
  // Spellpack[2] holds 3. The empty text comes last, so the message of the failed search must
  // vanish.
  const struct {
    const char* typed;
    QStringList rows;
    const char* count;
  } CASES[] = {
      {"FISH 2",
       {QStringLiteral("Backpack slot 2 \u2014 Fish 2 \u00D75"),
        QStringLiteral("Backpack slot 8 \u2014 Fish 2 \u00D76"),
        QStringLiteral("Storage slot 501 \u2014 Fish 2 \u00D79")},
       "3 slots"},
      {"fish 1", {QStringLiteral("Backpack slot 10 \u2014 Fish 12 \u00D71")}, "1 slot"},
      {"spell 7",
       {QStringLiteral("Spellpack slot 3 \u2014 Spell 7"),
        QStringLiteral("Spells 1 \u2014 Spell 7")},
       "2 slots"},
      {"no such item", {}, "No slot holds an item with that name"},
      {"", {}, ""},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.typed);
    Type(QString::fromUtf8(c.typed));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Count(), QString::fromUtf8(c.count));
  }
}

TEST_F(FindItemWindowTest, ChoosingARowShowsTheSlotAndStoresNothing) {
  auto* pages = test::FindWidget<QTabWidget>(&m_window, "mainTabs");
  // Starts on another tab, so that choosing a row has to switch to the Items page.
  pages->setCurrentIndex(0);
  const SaveModel before = m_window.Document().Model();
  Type(QStringLiteral("fish 2"));
  // Down goes into the list; Enter there chooses the row.
  QTest::keyClick(m_edit, Qt::Key_Down);
  // The first row is current on entering the list; two more presses reach the third, Storage[500].
  QTest::keyClick(m_list, Qt::Key_Down);
  QTest::keyClick(m_list, Qt::Key_Down);
  QTest::keyClick(m_list, Qt::Key_Return);
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_EQ(Box("leftContainerBox")->currentIndex(), STORAGE);
  EXPECT_EQ(m_window.Items().SelectedCell(), 500);
  EXPECT_EQ(Box("itemBox")->currentText(), QStringLiteral("Fish 2"));
  // Scrolled into view: the cell lies within the scroll box's viewport.
  ItemGrid* grid = Grid("leftGridArea");
  // FrameRect is in the grid's coordinates, so its corner is mapped to the viewport before the two
  // are compared.
  const QRect frame(grid->mapTo(grid->parentWidget(), grid->FrameRect(500).topLeft()),
                    grid->FrameRect(500).size());
  EXPECT_TRUE(grid->parentWidget()->rect().contains(frame));

  // An equipment slot is always shown: it is selected in its box.
  Type(QStringLiteral("spell 7"));
  // Row 0 is the spellpack slot, row 1 the equipment slot. visualRect is relative to the viewport,
  // so the click goes there.
  QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {},
                    m_list->visualRect(m_list->model()->index(1, 0)).center());
  // Equipment cells follow the two grids of 990 cells each, so Equipment[8] is cell 1988.
  EXPECT_EQ(m_window.Items().SelectedCell(), 1980 + 8);
  EXPECT_EQ(Box("leftContainerBox")->currentIndex(), STORAGE);
  // Enter in the box chooses the highlighted row, or the first when none is.
  QTest::keyClick(m_edit, Qt::Key_Return);
  EXPECT_EQ(m_window.Items().SelectedCell(), 1980 + 8);
  // Typing again drops the highlight the click left, so Enter now takes the first row,
  // Spellpack[2].
  Type(QStringLiteral("spell 7"));
  QTest::keyClick(m_edit, Qt::Key_Return);
  EXPECT_EQ(Box("leftContainerBox")->currentIndex(), SPELLPACK);
  EXPECT_EQ(m_window.Items().SelectedCell(), 2);

  EXPECT_EQ(std::memcmp(&m_window.Document().Model(), &before, sizeof(SaveModel)), 0);
  EXPECT_EQ(m_window.History().Stack().index(), 0);
  EXPECT_FALSE(m_window.isWindowModified());
}

// An edit, its undo and a load each search again.
TEST_F(FindItemWindowTest, TheListFollowsTheModel) {
  Type(QStringLiteral("fish 2"));
  ASSERT_EQ(Rows().size(), 3);
  // ClearSlot acts on the selected slot, so the slot is shown first.
  m_window.Items().ShowSlot({STORAGE, 500});
  m_window.Items().ClearSlot();
  EXPECT_EQ(Rows().size(), 2);
  m_window.History().Stack().undo();
  EXPECT_EQ(Rows().size(), 3);
  m_confirm = true;
  // Showing the storage slot switched the left grid to the storage, and the clear action empties
  // whatever that grid shows.
  Box("leftContainerBox")->setCurrentIndex(BACKPACK);
  Action("clearContainerAction")->trigger();
  EXPECT_EQ(Rows(), QStringList{QStringLiteral("Storage slot 501 \u2014 Fish 2 \u00D79")});
  ASSERT_TRUE(m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav"))));
  EXPECT_EQ(Rows().size(), 3);
}

}  // namespace
}  // namespace zq8::gui
