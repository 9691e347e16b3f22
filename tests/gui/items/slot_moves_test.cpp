// Moving slots on the Items page: drops (swap, or copy with Ctrl), paste and clear, between slots
// of either kind; each one a step that undo takes back whole. And pointing never writes.
#include <QUndoStack>
#include <cstring>

#include "tests/gui/items/items_page_fixture.h"

namespace zq8::gui {
namespace {

class SlotMovesTest : public ItemsPageTest {
 protected:
  SlotMovesTest() {
    m_model->Backpack[6] = {SPELL + 2, 1, {7}, 0, 0, 0};
    Find<QComboBox>("rightContainerBox")
        ->setCurrentIndex(SPELLPACK);  // cell 990 is spellpack slot 0
    QObject::connect(m_page, &ItemsPage::StatusReport,
                     [this](const QString& text) { m_reports << text; });
  }
  bool ModelIs(const SaveModel& other) const {
    return std::memcmp(m_model.get(), &other, sizeof(SaveModel)) == 0;
  }

  QStringList m_reports;
};

constexpr int SPELLS = 990;  // the right grid's first cell: spellpack slot 0
constexpr int HAND = 1980;

TEST_F(SlotMovesTest, DropsSwapOrCopyWithinEachSlotsRules) {
  const struct {
    const char* name;
    int source;
    int target;
    bool copy;
    bool refused;
    std::function<void(SaveModel&)> expected;  // applied to the model as it was
  } CASES[] = {
      {"full and full swap", 0, 3, false, false,
       [](SaveModel& m) { std::swap(m.Backpack[0], m.Backpack[3]); }},
      {"a crafted slot copied whole", 9, 4, true, false,
       [](SaveModel& m) { m.Backpack[4] = m.Backpack[9]; }},
      {"a hand and a backpack slot swap", HAND, 3, false, false,
       [](SaveModel& m) { std::swap(m.Equipment[0], m.Backpack[3]); }},
      {"a stack refused by the spellpack", 0, SPELLS, false, true, nullptr},
      {"a spellpack slot refuses to swap with a weapon", SPELLS, 9, false, true, nullptr},
      {"a two-byte spell copied into a full slot", SPELLS, 5, true, false,
       [](SaveModel& m) {
         m.Backpack[5] = {SPELL, 1, {4, 2}, 0, 0, 0};
       }},
      {"a spell in a full slot and a spellpack slot swap", 6, SPELLS, false, false,
       [](SaveModel& m) {
         m.Spellpack[0] = {SPELL + 2, 7};
         m.Backpack[6] = {SPELL, 1, {4}, 0, 0, 0};
       }},
      {"a cell onto itself", 3, 3, false, false, [](SaveModel&) {}},
  };
  QUndoStack& stack = m_history.Stack();
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    m_reports.clear();
    const SaveModel before = *m_model;
    SaveModel expected = before;
    if (c.expected) c.expected(expected);
    const int steps = stack.index();
    m_page->DropCell(c.source, c.target, c.copy);
    EXPECT_TRUE(ModelIs(expected));
    EXPECT_EQ(m_reports.size(), c.refused ? 1 : 0);
    const bool changed = !ModelIs(before);
    EXPECT_EQ(stack.index(), steps + (changed ? 1 : 0));
    if (changed) {
      EXPECT_EQ(m_page->SelectedCell(), c.target);  // the editor shows the result
      stack.undo();
      EXPECT_TRUE(ModelIs(before));
      stack.redo();
      EXPECT_TRUE(ModelIs(expected));
      stack.undo();
    }
  }
}

TEST_F(SlotMovesTest, BothGridsOnOneContainerShareTheirSlots) {
  Find<QComboBox>("rightContainerBox")->setCurrentIndex(BACKPACK);
  const SaveModel before = *m_model;
  m_page->DropCell(0, 990, false);  // the same slot in both grids
  EXPECT_TRUE(ModelIs(before));
  m_page->DropCell(0, 990 + 3, false);
  EXPECT_EQ(m_model->Backpack[3].ItemId, TURNIP);
  EXPECT_EQ(m_model->Backpack[0].ItemId, TOOL);
  EXPECT_EQ(IconPixel(Grid("leftGridArea"), 3), IconColour(TURNIP));
  EXPECT_EQ(IconPixel(Grid("rightGridArea"), 990 + 3), IconColour(TURNIP));
}

TEST_F(SlotMovesTest, CopyPasteAndClearTheSelectedSlot) {
  ItemGrid* left = Grid("leftGridArea");
  Press(left, Centre(left, 9));
  EXPECT_TRUE(left->hasFocus() || QApplication::focusWidget() == nullptr);
  m_page->CopySlot();
  Press(left, Centre(left, 4));
  m_page->PasteSlot();
  EXPECT_EQ(m_model->Backpack[4].ItemId, SPEAR);
  EXPECT_EQ(m_model->Backpack[4].Quality, 98);
  EXPECT_EQ(Edit("qualityEdit")->text(), QStringLiteral("98"));  // the editor shows the result

  // A weapon does not go into the spellpack: nothing changes, the reason is reported.
  ItemGrid* right = Grid("rightGridArea");
  Press(right, Centre(right, SPELLS));
  const SaveModel before = *m_model;
  m_page->PasteSlot();
  EXPECT_TRUE(ModelIs(before));
  ASSERT_EQ(m_reports.size(), 1);
  EXPECT_TRUE(m_reports[0].contains(QStringLiteral("Spellpack slot 1")));

  // Clearing is picking the empty item: a full slot keeps its other bytes, a spell slot empties.
  m_page->ClearSlot();
  EXPECT_EQ(m_model->Spellpack[0].ItemId, 0);
  EXPECT_EQ(m_model->Spellpack[0].Level, 0);
  Press(left, Centre(left, 4));
  m_page->ClearSlot();
  EXPECT_EQ(m_model->Backpack[4].ItemId, 0);
  EXPECT_EQ(m_model->Backpack[4].Quality, 98);
  EXPECT_EQ(m_history.Stack().count(), 3);
}

TEST_F(SlotMovesTest, PointingAtAnotherCellWhileTypingStoresNothing) {
  ItemGrid* left = Grid("leftGridArea");
  ItemGrid* right = Grid("rightGridArea");
  const struct {
    const char* box;
    ItemGrid* grid;
    int cell;
  } CASES[] = {
      {"qualityEdit", left, 0},       // a stack: "Quality" is hidden by the show
      {"rarityEdit", right, SPELLS},  // a spell slot: would be emptied
      {"amountEdit", left, 3},
  };
  m_tab.activateWindow();
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.box);
    Press(left, Centre(left, 9));  // the crafted spear
    const SaveModel before = *m_model;
    Type(Edit(c.box), QStringLiteral("7"));
    Move(c.grid, Centre(c.grid, c.cell));
    EXPECT_TRUE(ModelIs(before));
    Leave(c.grid);
    EXPECT_TRUE(ModelIs(before));
    EXPECT_EQ(m_history.Stack().count(), 0);
  }
}

}  // namespace
}  // namespace zq8::gui
