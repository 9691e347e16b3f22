// The keyboard in the editor's window: cells chosen by arrow keys, Tab through every list, grid
// and box, Ctrl+Q through the unsaved-changes question, the menus' Alt letters; and the "Done"
// labels of the bulk buttons with undo and redo.
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>

#include "core/items/item_rules.h"
#include "gui/editors/edit_history.h"
#include "gui/items/item_grid.h"
#include "gui/items/items_page.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::SaveFolder;

// Sends key presses to a shown, active main window with a save loaded, then checks where
// selection, focus, menus and labels end up. The constructor loads the save before it shows the
// window, so a test starts with filled pages. The helpers bring a page to the front, find its
// grids by the name of the box around them, and collect what Tab visits. QTest::keyClick goes
// straight to the given widget, so a test must first set the focus or pick the target itself.
// Dialog answers come from the members of MainWindowTest.
class KeyboardTest : public MainWindowTest {
 protected:
  KeyboardTest() {
    m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav")));
    ShowActive();
  }

  void ShowPage(const char* name) {
    auto* pages = FindWidget<QTabWidget>(&m_window, "mainTabs");
    pages->setCurrentWidget(FindWidget<QWidget>(&m_window, name));
  }
  ItemGrid* ScrollGrid(const char* scroll_box) {
    return qobject_cast<ItemGrid*>(FindWidget<QScrollArea>(&m_window, scroll_box)->widget());
  }
  // The grid is found by its type, not by a name, so a group box should hold a single ItemGrid;
  // with more, findChild would return just one of them.
  ItemGrid* EquipmentGrid(const char* group_box) {
    return FindWidget<QGroupBox>(&m_window, group_box)->findChild<ItemGrid*>();
  }
  /// Every widget that Tab reaches, once round from the focused one.
  QSet<QWidget*> TabRound() {
    QSet<QWidget*> reached;
    // The starting widget is where the round ends, so it is not in the returned set itself.
    QWidget* first = QApplication::focusWidget();
    // The limit ends the walk when focus never comes back to the start, for example when Tab is
    // caught between two other widgets; the set then holds what was reached so far.
    for (int press = 0; press < 400; ++press) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == first) break;
      reached.insert(QApplication::focusWidget());
    }
    return reached;
  }

  SaveFolder m_folder;
};

TEST_F(KeyboardTest, ArrowKeysMoveTheSelectionInAGridAndTheEditorFollows) {
  ShowPage("itemsPage");
  ItemGrid* grid = ScrollGrid("leftGridArea");  // the backpack: 60 slots, 3 a row
  auto* scroll_box = FindWidget<QScrollArea>(&m_window, "leftGridArea");
  grid->setFocus();
  // The steps build on each other, each starting from the cell the one before left. With 3 cells a
  // row, Down adds 3 (1 to 4) and Up takes 3 away (59 to 56). Left from 3 crosses to the end of
  // the row above, cell 2. A move past either end of the grid stays put, and PageDown from 0 goes
  // 7 rows down, to 21.
  const struct {
    Qt::Key key;
    int cell;
  } STEPS[] = {
      {Qt::Key_Right, 0},  // the selection was the Hand: the first cell here
      {Qt::Key_Right, 1}, {Qt::Key_Down, 4},      {Qt::Key_Left, 3},   {Qt::Key_Left, 2},
      {Qt::Key_Up, 2},  // the top row: no cell above
      {Qt::Key_End, 59},  {Qt::Key_Down, 59},     {Qt::Key_Right, 59}, {Qt::Key_Up, 56},
      {Qt::Key_Home, 0},  {Qt::Key_PageDown, 21}, {Qt::Key_PageUp, 0},
  };
  const SaveModel& model = m_window.Document().Model();
  auto* amount = FindWidget<LabeledEdit>(&m_window, "amountEdit");
  for (const auto& step : STEPS) {
    SCOPED_TRACE(testing::Message() << "key " << step.key << " to cell " << step.cell);
    QTest::keyClick(grid, step.key);
    EXPECT_EQ(m_window.Items().SelectedCell(), step.cell);
    EXPECT_EQ(m_window.Items().ShownCell(), step.cell);
    // The amount is compared with the slot in the model, so the editor must have followed the
    // selection and not merely the highlight.
    EXPECT_EQ(amount->text(),
              QString::fromStdString(ViewItemSlot(model.Backpack[step.cell]).Amount));
    // The cell is in view.
    const QRect frame(grid->mapTo(scroll_box->viewport(), grid->FrameRect(step.cell).topLeft()),
                      grid->FrameRect(step.cell).size());
    // The cell's frame was mapped to viewport coordinates, so this holds only if the grid was
    // scrolled far enough to show the whole frame, as End must do for cell 59.
    EXPECT_TRUE(scroll_box->viewport()->rect().contains(frame));
  }
  EXPECT_TRUE(grid->hasFocus());
}

TEST_F(KeyboardTest, ArrowKeysInTheEquipmentFollowTheCellsAsTheyLie) {
  ShowPage("itemsPage");
  ItemGrid* grid = EquipmentGrid("equipmentGroup");  // top row slots 4, 2, 1; bottom row 10, 5, 3
  grid->setFocus();
  // Slot numbers do not follow the layout, so neighbours cannot be worked out by adding or
  // subtracting. Down from slot 2 gives 5, the cell under it, and Right from slot 1, the end of
  // the top row, goes on to slot 10 at the start of the bottom row.
  const struct {
    Qt::Key key;
    int slot;
  } STEPS[] = {{Qt::Key_Home, 4}, {Qt::Key_Right, 2},  {Qt::Key_Down, 5}, {Qt::Key_Right, 3},
               {Qt::Key_Up, 1},   {Qt::Key_Right, 10}, {Qt::Key_End, 3}};
  for (const auto& step : STEPS) {
    SCOPED_TRACE(testing::Message() << "key " << step.key << " to slot " << step.slot);
    QTest::keyClick(grid, step.key);
    // The page counts cells across its grids in one numbering, where slot n of the equipment is
    // EQUIPMENT_FIRST_CELL + n.
    EXPECT_EQ(m_window.Items().SelectedCell(), EQUIPMENT_FIRST_CELL + step.slot);
  }
}

TEST_F(KeyboardTest, TabReachesTheListsTheGridsAndEveryBox) {
  const struct {
    const char* page;
    std::vector<const char*> named;  // besides every shown box of the page
  } PAGES[] = {
      {"characterPage", {"maxFieldStatsButton", "maxPeopleFpButton", "maxAnimalFpButton"}},
      {"skillLevelsPage", {}},
      {"itemsPage",
       {"leftContainerBox", "rightContainerBox", "itemBox", "amountEdit", "levelsEdit"}},
      {"peoplePage", {"peopleList"}},
      {"animalsPage", {"animalList"}},
  };
  for (const auto& page : PAGES) {
    SCOPED_TRACE(page.page);
    ShowPage(page.page);
    QWidget* sheet = FindWidget<QWidget>(&m_window, page.page);
    QSet<QWidget*> wanted;
    for (const char* name : page.named) wanted.insert(FindWidget<QWidget>(sheet, name));
    for (LabeledEdit* box : sheet->findChildren<LabeledEdit*>()) {
      // Hidden or disabled boxes cannot take the focus from Tab, so waiting for them would fail
      // the test.
      if (box->isVisible() && box->isEnabled()) wanted.insert(box);
    }
    if (std::string(page.page) == "itemsPage") {
      for (const char* scroll_box : {"leftGridArea", "rightGridArea"})
        wanted.insert(ScrollGrid(scroll_box));
      for (const char* group : {"handGroup", "equipmentGroup", "spellsGroup"})
        wanted.insert(EquipmentGrid(group));
    }
    // Starting at the tab bar's widget keeps the start, which TabRound leaves out, from being one
    // of the wanted widgets.
    FindWidget<QWidget>(&m_window, "mainTabs")->setFocus();
    const QSet<QWidget*> reached = TabRound();
    for (QWidget* widget : wanted) {
      EXPECT_TRUE(reached.contains(widget))
          << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
  }
}

TEST_F(KeyboardTest, CtrlQQuitsThroughTheUnsavedChangesQuestion) {
  FindWidget<QPushButton>(&m_window, "maxFieldStatsButton")->click();  // an unsaved change
  // Cancel must leave the window open, which also lets the second Ctrl+Q below ask again; the
  // count of questions goes from 1 to 2.
  m_answer = UnsavedAnswer::Cancel;
  QTest::keyClick(&m_window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(m_questions.size(), 1);
  EXPECT_TRUE(m_window.isVisible());

  m_answer = UnsavedAnswer::Discard;
  QTest::keyClick(&m_window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(m_questions.size(), 2);
  EXPECT_FALSE(m_window.isVisible());
}

TEST_F(KeyboardTest, AltLettersOpenTheMenus) {
  const struct {
    Qt::Key key;
    const char* menu;
    const char* caption;
  } MENUS[] = {{Qt::Key_F, "fileMenu", "&File"},
               {Qt::Key_E, "editMenu", "&Edit"},
               {Qt::Key_H, "helpMenu", "&Help"}};
  for (const auto& menu : MENUS) {
    SCOPED_TRACE(menu.menu);
    auto* popup = FindWidget<QMenu>(&m_window, menu.menu);
    EXPECT_EQ(popup->title(), QLatin1String(menu.caption));
    QTest::keyClick(&m_window, menu.key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 1000));
    // Escape closes the menu, and a second one leaves the menu bar.
    QTest::keyClick(popup, Qt::Key_Escape);
    // The focus widget is looked up anew, since closing the menu may have moved the focus or left
    // none.
    if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }, 1000));
  }
}

TEST_F(KeyboardTest, DoneLabelsHideWithTheirUndoneStepAndShowWithItsRedo) {
  const struct {
    const char* button;
    const char* label;
  } BUTTONS[] = {{"maxFieldStatsButton", "maxFieldStatsDoneLabel"},
                 {"maxPeopleFpButton", "maxPeopleFpDoneLabel"},
                 {"maxAnimalFpButton", "maxAnimalFpDoneLabel"}};
  QUndoStack& stack = m_window.History().Stack();
  for (const auto& bulk : BUTTONS) {
    SCOPED_TRACE(bulk.button);
    QLabel* done = FindWidget<QLabel>(&m_window, bulk.label);
    // The count is read anew for each button, as the steps of the earlier ones stay on the stack.
    const int steps = stack.count();
    FindWidget<QPushButton>(&m_window, bulk.button)->click();
    ASSERT_EQ(stack.count(), steps + 1);
    // isHidden looks at the label's own flag, so the result does not depend on which page is in
    // front, as isVisible would.
    EXPECT_FALSE(done->isHidden());
    Action("undoAction")->trigger();
    EXPECT_TRUE(done->isHidden());
    // The redo is also needed by the next round: a push after an undo drops the undone step, and
    // the count would then not grow by one.
    Action("redoAction")->trigger();
    EXPECT_FALSE(done->isHidden());
  }
  // Undoing a later step leaves an earlier "Done" as it is.
  Action("undoAction")->trigger();
  // The last step on the stack is that of maxAnimalFpButton, so the undo above must hide its label
  // and no earlier one.
  EXPECT_TRUE(FindWidget<QLabel>(&m_window, "maxAnimalFpDoneLabel")->isHidden());
  EXPECT_FALSE(FindWidget<QLabel>(&m_window, "maxFieldStatsDoneLabel")->isHidden());
}

}  // namespace
}  // namespace zq8::gui
