// What the user sees is what the user edits, in the editor window: hovering does not move an edit
// away from the selected slot, undo keys in a box undo the save unless there is typing to undo,
// and a refused value says why.
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QUndoStack>
#include <cstring>
#include <functional>
#include <memory>

#include "gui/editors/edit_history.h"
#include "gui/items/item_grid.h"
#include "gui/items/items_page.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;

// Drives the editor window with simulated clicks, pointer moves and keys, then compares what the
// boxes show with the model and the undo stack. The fixture loads a save, puts known values into a
// few fields and empties the history, so a test starts from fixed contents and no steps. A typed
// value stays in its box until Return commits it to the model as an undo step, or it is refused or
// held at a limit with a message. Item boxes act on the selected slot, so tests click a cell
// before using them.
constexpr uint16_t TURNIP = 5;
constexpr uint16_t SPEAR = 400;
constexpr uint16_t SPELL = 1030;
constexpr int ITEMS_PAGE = 2;

class EditIntentTest : public MainWindowTest {
 protected:
  EditIntentTest() {
    // The window is shown and active first because key events and focus checks depend on it. The
    // load comes before the assignments below, as it would replace the values they set.
    ShowActive();
    EXPECT_TRUE(m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav"))));
    SaveModel& model = Model();
    model.Money = 1000;
    model.PrincePoints = 1250;
    model.Backpack[0] = {SPEAR, 1, {4}, 1, 98, 40};  // crafted: every box is shown
    // Three items carry three levels, one for each; the refusal test relies on this when it types
    // five.
    model.Backpack[1] = {TURNIP, 3, {1, 5, 10}, 0, 0, 0};
    model.Backpack[2] = {};
    model.Spellpack[0] = {SPELL, 4};
    // The assignments above bypass the boxes, which would go on showing the loaded values without
    // this.
    m_window.ShowModel();
    m_window.History().Stack().clear();
  }

  SaveModel& Model() { return m_window.Document().Model(); }
  QUndoStack& Stack() { return m_window.History().Stack(); }
  void ShowPage(int page) { FindWidget<QTabWidget>(&m_window, "mainTabs")->setCurrentIndex(page); }
  ItemGrid* LeftGrid() {
    // A scroll area hands back a plain QWidget; the cast gives null if that widget is not an
    // ItemGrid.
    return qobject_cast<ItemGrid*>(FindWidget<QScrollArea>(&m_window, "leftGridArea")->widget());
  }
  void ClickCell(int cell) {
    // The grid must be on the visible page before it is clicked; FrameRect gives the cell in the
    // grid's own coordinates, as mouseClick expects.
    ShowPage(ITEMS_PAGE);
    QTest::mouseClick(LeftGrid(), Qt::LeftButton, {}, LeftGrid()->FrameRect(cell).center());
  }
  void PointAt(int cell) {
    const QPoint point = LeftGrid()->FrameRect(cell).center();
    // No button is held, so this is hovering and not a drag. sendEvent delivers it before
    // returning, so callers can check the result at once.
    QMouseEvent move(QEvent::MouseMove, point, LeftGrid()->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(LeftGrid(), &move);
  }
  void LeaveGrid() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(LeftGrid(), &leave);
  }
  LabeledEdit* ItemBox(const char* name) { return FindWidget<LabeledEdit>(&m_window, name); }
  LabeledEdit* PeopleBox(const char* caption) {
    return test::BoxByCaption(FindWidget<QWidget>(&m_window, "peoplePage"),
                              QString::fromLatin1(caption));
  }
  // Selecting everything first makes the text replace the old value. Nothing is committed here,
  // which lets a test look at the box between typing and Return.
  static void Type(LabeledEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void TypeAndEnter(LabeledEdit* box, const QString& text) {
    Type(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  QString Status() { return StatusLine()->toolTip(); }  // the whole text, however wide the line
  /// The note shown beside a box, "" when none shows.
  QString Note() {
    // findChild gives null while no such label exists, which counts the same as a hidden one.
    const auto* note = m_window.findChild<QLabel*>(QStringLiteral("boxNote"));
    return note != nullptr && note->isVisible() ? note->text() : QString();
  }

  test::SaveFolder m_folder;
};

TEST_F(EditIntentTest, PointingAtCellsWhileAPropertiesBoxHasTheFocusChangesNothing) {
  const char* BOXES[] = {"itemBox", "amountEdit", "levelsEdit", "qualityEdit", "rarityEdit"};
  for (const char* name : BOXES) {
    SCOPED_TRACE(name);
    ClickCell(0);
    QWidget* box = FindWidget<QWidget>(&m_window, name);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    PointAt(1);
    EXPECT_EQ(m_window.Items().ShownCell(), 0);
    // 98 is the spear's quality in cell 0; the turnips in cell 1 have 0, so a box that had
    // followed the pointer would differ.
    EXPECT_EQ(ItemBox("qualityEdit")->text(), QStringLiteral("98"));
    EXPECT_TRUE(box->hasFocus());
    LeaveGrid();
    EXPECT_EQ(m_window.Items().ShownCell(), 0);
  }
  // With the focus outside the editor, pointing shows the slot under the pointer again.
  FindWidget<QWidget>(&m_window, "leftContainerBox")->setFocus();
  PointAt(1);
  EXPECT_EQ(m_window.Items().ShownCell(), 1);
  EXPECT_EQ(ItemBox("levelsEdit")->text(), QStringLiteral("1,5,10"));
  LeaveGrid();
  // With the pointer gone, the editor falls back to the selected cell 0, whose one level is 4.
  EXPECT_EQ(ItemBox("levelsEdit")->text(), QStringLiteral("4"));
}

TEST_F(EditIntentTest, AnAmountTypedWhilePointingElsewhereGoesToTheSelectedSlot) {
  ClickCell(1);
  PointAt(0);
  ItemBox("amountEdit")->setFocus();  // as the keyboard would, with the pointer on a cell
  // Taking the focus ends the preview of cell 0 and brings back the selected cell before a key is
  // typed.
  EXPECT_EQ(m_window.Items().ShownCell(), 1);
  Type(ItemBox("amountEdit"), QStringLiteral("9"));
  // The pointer moves between typing and Return, so a commit that went by the cell under the
  // pointer would land in the empty slot.
  PointAt(2);
  QTest::keyClick(ItemBox("amountEdit"), Qt::Key_Return);
  EXPECT_EQ(Model().Backpack[1].Amount, 9);
  EXPECT_EQ(Model().Backpack[0].Amount, 1);
  EXPECT_EQ(Model().Backpack[2].ItemId, 0);
  // Slots are counted from 1 in the text, cells from 0 in the code: cell 1 is slot 2.
  EXPECT_EQ(Action("undoAction")->text(), QStringLiteral("Undo Backpack slot 2"));
}

TEST_F(EditIntentTest, UndoKeysInABoxUndoTheSaveUnlessTypingIsLeftToUndo) {
  const struct {
    const char* name;
    // A function, because the page or cell has to be chosen before its box can take the typing.
    std::function<LabeledEdit*()> box;
    std::function<uint32_t()> value;
  } BOXES[] = {
      {"Prince Points",
       [&] {
         ShowPage(0);
         return Box("Prince Points");
       },
       [&] { return Model().PrincePoints; }},
      {"Amount",
       [&] {
         ClickCell(1);
         return ItemBox("amountEdit");
       },
       [&] { return uint32_t{Model().Backpack[1].Amount}; }},
  };
  for (const auto& c : BOXES) {
    SCOPED_TRACE(c.name);
    LabeledEdit* box = c.box();
    const uint32_t before = c.value();
    const QString shown = box->text();
    TypeAndEnter(box, QStringLiteral("7"));
    // This is 1 in both cases: the first ends with its step undone, and the second's commit drops
    // that step when it is pushed.
    const int steps = Stack().count();
    ASSERT_EQ(c.value(), 7u);

    // Nothing typed since the commit: the save's undo and redo, and the box shows the model.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c.value(), before);
    EXPECT_EQ(box->text(), shown);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(c.value(), 7u);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes just as Ctrl+Y did above.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(c.value(), 7u);
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_EQ(Stack().index(), steps);

    // Typing not yet committed: the box's own undo takes it back, then the save's undo.
    box->setFocus();
    // The cursor goes to the end with nothing selected, so the next key makes "73" instead of
    // replacing the 7.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("3"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("7"));
    EXPECT_EQ(c.value(), 7u);
    EXPECT_EQ(Stack().index(), steps);
    // The box has no typing left to take back, so the same key now reaches the save's history.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c.value(), before);
    EXPECT_EQ(box->text(), shown);
    // Leaving the box afterwards stores nothing new.
    FindWidget<QWidget>(&m_window, "mainTabs")->setFocus();
    EXPECT_EQ(c.value(), before);
    EXPECT_EQ(Stack().index(), steps - 1);
  }
}

TEST_F(EditIntentTest, ARefusedValueNamesTheFieldTheValueAndTheRule) {
  // The name comes from the loaded save, so the expected message is built from the list's current
  // entry.
  const QString villager = FindWidget<QComboBox>(&m_window, "peopleList")->currentText();
  const struct {
    const char* text;
    // The order of the cases matters: "12a" uses the page opened by the case before it, and "11"
    // the Spellpack cell chosen by "1,2,x".
    std::function<LabeledEdit*()> box;
    QString status;
  } CASES[] = {
      {"4294967296",
       [&] {
         ShowPage(0);
         return Box("Money");
       },
       QStringLiteral("Money: 4294967296 is out of range (0 to 4294967295)")},
      {"12a", [&] { return Box("Money"); },
       QStringLiteral("Money: \"12a\" is not a whole number (0 to 4294967295)")},
      {"-1",
       [&] {
         ShowPage(1);
         return Box("Fire");
       },
       QStringLiteral("Fire: -1 is out of range (0 to 65535)")},
      {"70000",
       [&] {
         ShowPage(3);
         return PeopleBox("FP");
       },
       QStringLiteral("FP of %1: 70000 is out of range (0 to 65535)").arg(villager)},
      {"4",
       [&] {
         ClickCell(2);
         return ItemBox("amountEdit");
       },
       QStringLiteral("Amount: an empty slot holds no amount; pick an item first")},
      {"3a",
       [&] {
         ClickCell(1);
         return ItemBox("amountEdit");
       },
       QStringLiteral("Amount: \"3a\" is not a whole number (1 to 9)")},
      {"lots",
       [&] {
         ClickCell(0);
         return ItemBox("rarityEdit");
       },
       QStringLiteral("Rarity: \"lots\" is not a whole number (0 to 200)")},
      {"1,2,3,4,5",
       [&] {
         ClickCell(1);
         return ItemBox("levelsEdit");
       },
       QStringLiteral("Level(s): an amount of 3 takes 3 levels, 1 to 10")},
      {"1,2,x",
       [&] {
         // Cell 0 now means the first spell instead of the spear, and a spell takes a single
         // level, so the message speaks of one number.
         FindWidget<QComboBox>(&m_window, "leftContainerBox")->setCurrentIndex(SPELLPACK);
         ClickCell(0);
         return ItemBox("levelsEdit");
       },
       QStringLiteral("Level(s): \"1,2,x\" is not a whole number (1 to 10)")},
      {"11", [&] { return ItemBox("levelsEdit"); },
       QStringLiteral("Level(s): 11 is out of range (1 to 10)")},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    LabeledEdit* box = c.box();
    const QString shown = box->text();
    // A copy of the whole model, compared byte by byte below, so that a change to a field other
    // than the one typed into would show too.
    const auto before = std::make_unique<SaveModel>(Model());
    EXPECT_FALSE(box->toolTip().isEmpty());
    // Framed in red while it holds the text a commit would refuse.
    Type(box, QLatin1String(c.text));
    // The mark appears while typing, before a commit is tried.
    EXPECT_TRUE(box->IsMarkedRefused());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Status(), c.status);
    // The status line may cut a long sentence; the note beside the box shows it whole.
    EXPECT_EQ(Note(), c.status);
    EXPECT_EQ(box->text(), shown);
    EXPECT_FALSE(box->IsMarkedRefused());  // it holds the stored value again
    EXPECT_EQ(std::memcmp(before.get(), &Model(), sizeof(SaveModel)), 0);
    EXPECT_EQ(Stack().count(), 0);
  }
  // Nine characters cover the caption and its colon.
  EXPECT_EQ(ItemBox("levelsEdit")->toolTip().left(9), QStringLiteral("Level(s):"));
  EXPECT_EQ(Box("Money")->toolTip(), QStringLiteral("Money: a whole number, 0 to 4294967295"));
}

TEST_F(EditIntentTest, ANumberHeldAtItsLimitIsStoredAndSaysSo) {
  ClickCell(1);
  TypeAndEnter(ItemBox("amountEdit"), QStringLiteral("12"));
  // Unlike the refused values above, an amount over the limit is brought down to it: 12 becomes 9,
  // and the message names both numbers.
  EXPECT_EQ(Model().Backpack[1].Amount, 9);
  EXPECT_EQ(Status(), QStringLiteral("Amount: 12 is out of range (1 to 9); stored as 9"));
  EXPECT_EQ(Note(), Status());
  EXPECT_FALSE(ItemBox("amountEdit")->IsMarkedRefused());
}

}  // namespace
}  // namespace zq8::gui
