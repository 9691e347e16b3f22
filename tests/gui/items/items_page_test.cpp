// The container grids: painting, selection, hover and switching containers under a selection.
#include <QScrollBar>

#include "tests/gui/items/items_page_fixture.h"

namespace zq8::gui {
namespace {

// A selected frame is solid aqua ANDed onto the background: no red, some green, all along its
// top edge. A plain frame is dashed black.
bool FrameIsHighlighted(ItemGrid* grid, int cell) {
  // Works on a fresh picture of the grid, so it sees what is painted and not what the page
  // believes is selected.
  const QImage image = grid->grab().toImage();
  const QRect frame = grid->FrameRect(cell);
  // Leaves out eight pixels at each end so that the corners do not count. One black pixel of a
  // dashed edge has no green and ends the loop with false.
  for (int x = frame.left() + 8; x < frame.right() - 8; ++x) {
    const QRgb pixel = image.pixel(x, frame.top());
    if (qRed(pixel) != 0 || qGreen(pixel) == 0) return false;
  }
  return true;
}

// Compares painted pixels with the model's items, then checks the grid sizes: three cells to a row
// and 50 pixels per row, so 60 cells take 1000 pixels and 990 take 16500.
TEST_F(ItemsPageTest, CellsShowTheirItemsIconAndIconZeroForAnUnknownId) {
  ItemGrid* left = Grid("leftGridArea");
  EXPECT_EQ(IconPixel(left, 0), IconColour(TURNIP));
  EXPECT_EQ(IconPixel(left, 1), IconColour(0));
  EXPECT_EQ(IconPixel(left, 10), IconColour(0));  // item 1500 has no icon
  EXPECT_EQ(IconPixel(EquipmentGrid("handGroup"), 1980), IconColour(SPEAR + 1));
  // The backpack shows 20 rows of cells; the storage all 330.
  EXPECT_EQ(left->ShownCount(), 60);
  EXPECT_EQ(left->height(), 20 * 50);
  EXPECT_EQ(Grid("rightGridArea")->ShownCount(), 990);
  EXPECT_EQ(Grid("rightGridArea")->height(), 330 * 50);
}

// Follows the selection from the hand through each grid and back. The order of the cases matters,
// since the checks after the loop expect cell 0 of the left grid to be selected last.
TEST_F(ItemsPageTest, AnyButtonOnAShownCellSelectsItAndALoadSelectsTheHand) {
  EXPECT_EQ(m_page->SelectedCell(), 1980);
  EXPECT_TRUE(FrameIsHighlighted(EquipmentGrid("handGroup"), 1980));
  ItemGrid* left = Grid("leftGridArea");
  ItemGrid* right = Grid("rightGridArea");
  const struct {
    ItemGrid* grid;
    int cell;
    Qt::MouseButton button;
    int item_id;
  } CASES[] = {{left, 9, Qt::RightButton, SPEAR},
               {right, 990 + 989, Qt::MiddleButton, 700 + 989 % 50},
               {EquipmentGrid("handGroup"), 1980, Qt::LeftButton, SPEAR + 1},
               {left, 0, Qt::LeftButton, TURNIP}};
  // Each press must move the selection, the shown slot, the item box and the highlight together.
  // Cell 1979 is storage slot 989, which holds item 739.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.cell);
    Press(c.grid, Centre(c.grid, c.cell), c.button);
    EXPECT_EQ(m_page->SelectedCell(), c.cell);
    EXPECT_EQ(m_page->ShownCell(), c.cell);
    EXPECT_EQ(ItemBox()->currentText(), NameOf(c.item_id));
    EXPECT_TRUE(FrameIsHighlighted(c.grid, c.cell));
  }
  // The hand was selected one case earlier, so its frame must have been repainted plain.
  EXPECT_FALSE(FrameIsHighlighted(EquipmentGrid("handGroup"), 1980));

  // Neither a cell beyond the backpack's 60 nor the gap between two frames can be clicked.
  Press(left, {25, 20 * 50 + 25});
  // The first press falls in row 20, where cell 60 would be, and the second on the line between
  // two columns; both leave cell 0 selected.
  Press(left, {50, 25});
  EXPECT_EQ(m_page->SelectedCell(), 0);

  // A load drops the selection made by the user and goes back to the hand.
  m_page->RefreshAfterLoad();
  EXPECT_EQ(m_page->SelectedCell(), 1980);
  EXPECT_FALSE(FrameIsHighlighted(left, 0));
}

// Hovering changes only the shown slot. Over a gap or past the last cell the page falls back to
// the selected slot, which is why those steps expect cell 9.
TEST_F(ItemsPageTest, PointingShowsEachCellInTurnAndLeavingShowsTheSelectedSlot) {
  ItemGrid* left = Grid("leftGridArea");
  Press(left, Centre(left, 9));
  const struct {
    QPoint point;
    int shown_cell;
    int item_id;
  } SWEEP[] = {
      {Centre(left, 0), 0, TURNIP},   {Centre(left, 1), 1, 0},
      {{100, 25}, 9, SPEAR},  // gap
      {Centre(left, 2), 2, 0},        {Centre(left, 5), 5, TURNIP + 1},
      {{25, 30 * 50 + 25}, 9, SPEAR},  // beyond the backpack
      {Centre(left, 3), 3, TOOL},
  };
  // No Leave is sent between the steps, so the grid has to notice by itself that the pointer has
  // reached another cell or none.
  for (const auto& step : SWEEP) {
    SCOPED_TRACE(step.shown_cell);
    Move(left, step.point);
    EXPECT_EQ(m_page->ShownCell(), step.shown_cell);
    EXPECT_EQ(ItemBox()->currentText(), NameOf(step.item_id));
    EXPECT_EQ(m_page->SelectedCell(), 9);
  }
  Leave(left);
  EXPECT_EQ(m_page->ShownCell(), 9);
  EXPECT_EQ(ItemBox()->currentText(), NameOf(SPEAR));
  EXPECT_TRUE(FrameIsHighlighted(left, 9));
}

// A selection is a cell number, while the editor stays with the slot it last showed. After the
// switch, cell 5 is painted with storage item 705, yet the editor still holds item 6 from backpack
// slot 5.
TEST_F(ItemsPageTest, SwitchingAGridKeepsTheSelectionAndEditsStillGoToTheSlotLastShown) {
  ItemGrid* left = Grid("leftGridArea");
  Press(left, Centre(left, 5));
  const SaveModel before = *m_model;
  // The container constants serve as row numbers of the box.
  Find<QComboBox>("leftContainerBox")->setCurrentIndex(STORAGE);
  EXPECT_EQ(left->ShownCount(), 990);
  EXPECT_EQ(m_page->SelectedCell(), 5);
  EXPECT_TRUE(FrameIsHighlighted(left, 5));
  EXPECT_EQ(IconPixel(left, 5), IconColour(700 + 5));
  EXPECT_EQ(ItemBox()->currentText(), NameOf(TURNIP + 1));  // still the backpack's slot

  Type(Edit("amountEdit"), QStringLiteral("7"));
  QTest::keyClick(Edit("amountEdit"), Qt::Key_Return);
  // The typed amount must reach the backpack slot and leave the storage slot now painted in the
  // same cell alone.
  EXPECT_EQ(m_model->Backpack[5].Amount, 7);
  EXPECT_EQ(m_model->Storage[5].ItemId, before.Storage[5].ItemId);
  EXPECT_EQ(m_model->Storage[5].Amount, before.Storage[5].Amount);

  Find<QComboBox>("leftContainerBox")->setCurrentIndex(SHOP_BOX);
  // The shop box has 15 slots, which make five rows of three.
  EXPECT_EQ(left->ShownCount(), 15);
  EXPECT_EQ(left->height(), 5 * 50);
}

TEST_F(ItemsPageTest, ASelectionBeyondASmallerContainerIsNeitherShownNorApplied) {
  ItemGrid* right = Grid("rightGridArea");
  // Cell 1490 is storage slot 500; the shop box chosen next has only 15 slots, so the selected
  // cell then stands for nothing.
  Press(right, Centre(right, 990 + 500));
  Find<QComboBox>("rightContainerBox")->setCurrentIndex(SHOP_BOX);
  const SaveModel before = *m_model;
  // Pointing at a cell that exists enables the editor, so the checks after Leave show that it is
  // switched off again.
  Move(right, Centre(right, 990 + 1));
  EXPECT_TRUE(Find<QGroupBox>("itemEditor")->isEnabled());
  Leave(right);
  EXPECT_EQ(m_page->ShownCell(), 990 + 500);
  EXPECT_FALSE(Find<QGroupBox>("itemEditor")->isEnabled());
  EXPECT_EQ(ItemBox()->count(), 0);
  EXPECT_TRUE(Edit("amountEdit")->text().isEmpty());
  QTest::mouseClick(Find<QWidget>("maxButton"), Qt::LeftButton);
  // A disabled button ignores the click, so Commit is also called directly to try the path that
  // does not depend on the mouse.
  Edit("amountEdit")->Commit();
  // ContainerLastIndex holds the last valid index and not a count, hence the <=.
  for (int i = 0; i <= ContainerLastIndex[SHOP_BOX]; ++i) {
    EXPECT_EQ(m_model->ShopBox[i].Levels, before.ShopBox[i].Levels);
  }
  // Slot 500 has level 1, so a "Max" that still reached the old storage slot would show as 10.
  EXPECT_EQ(m_model->Storage[500].Levels, before.Storage[500].Levels);

  // Selecting a cell the shop box does have brings the editor back; its slot was never filled, so
  // it shows "Nothing".
  Press(right, Centre(right, 990 + 3));
  EXPECT_TRUE(Find<QGroupBox>("itemEditor")->isEnabled());
  EXPECT_EQ(ItemBox()->currentText(), NameOf(0));
}

}  // namespace
}  // namespace zq8::gui
