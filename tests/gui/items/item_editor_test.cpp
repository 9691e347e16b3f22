// The "Properties" group: what a slot shows, applying typed values, "Max"/"Min", the item lists.
#include "tests/gui/items/items_page_fixture.h"

namespace zq8::gui {
namespace {

class ItemEditorTest : public ItemsPageTest {
 protected:
  void Select(int cell) {
    ItemGrid* left = Grid("leftGridArea");
    Press(left, Centre(left, cell));
  }
  void Commit(const char* edit, const QString& text) {
    Type(Edit(edit), text);
    QTest::keyClick(Edit(edit), Qt::Key_Return);
  }
  QString Shown(const char* edit) { return Edit(edit)->text(); }
  /// Chooses a type, drops the "Item" list down and picks its first entry.
  void PickFirstOf(int category) {
    Find<QComboBox>("itemTypeBox")->setCurrentIndex(category);
    test::PickFromList(ItemBox(), 0);
  }
};

TEST_F(ItemEditorTest, AStackTakesTheAmountAndTheLevelButtonsWithinTheLimits) {
  Select(0);
  EXPECT_EQ(Shown("levelsEdit"), "1,5,10");
  EXPECT_FALSE(Edit("amountEdit")->isReadOnly());
  EXPECT_FALSE(Edit("levelsEdit")->isReadOnly());
  EXPECT_TRUE(Edit("qualityEdit")->isHidden());

  Commit("amountEdit", QStringLiteral("12"));
  EXPECT_EQ(m_model->Backpack[0].Amount, 9);
  EXPECT_EQ(Shown("amountEdit"), "9");
  EXPECT_EQ(Shown("levelsEdit"), "1,5,10,1,1,1,1,1,1");

  Commit("amountEdit", QStringLiteral("3"));
  QTest::mouseClick(Find<QWidget>("maxButton"), Qt::LeftButton);
  EXPECT_EQ(Shown("levelsEdit"), "10,10,10");
  EXPECT_EQ(m_model->Backpack[0].Levels[3], 1);  // beyond the amount: untouched
  QTest::mouseClick(Find<QWidget>("minButton"), Qt::LeftButton);
  EXPECT_EQ(Shown("levelsEdit"), "1,1,1");
  // Typed levels, one per item; a typed amount is read with them.
  Type(Edit("amountEdit"), QStringLiteral("4"));
  Commit("levelsEdit", QStringLiteral("2,4,6,8"));
  EXPECT_EQ(m_model->Backpack[0].Amount, 4);
  EXPECT_EQ(Shown("levelsEdit"), "2,4,6,8");
  Commit("amountEdit", QStringLiteral("3"));

  // Typing that is not committed is replaced when the pointer shows another slot.
  Type(Edit("amountEdit"), QStringLiteral("5"));
  ItemGrid* left = Grid("leftGridArea");
  Move(left, Centre(left, 5));
  Leave(left);
  EXPECT_EQ(Shown("amountEdit"), "3");
  EXPECT_EQ(m_model->Backpack[0].Amount, 3);
}

TEST_F(ItemEditorTest, ACraftedWeaponShowsAndHoldsQualityAndRarity) {
  Select(9);
  EXPECT_TRUE(Find<QWidget>("craftedLabel")->isVisibleTo(&m_tab));
  EXPECT_TRUE(Edit("amountEdit")->isReadOnly());
  EXPECT_EQ(Shown("qualityEdit"), "98");
  Commit("qualityEdit", QStringLiteral(" 151 "));
  Commit("rarityEdit", QStringLiteral("1000"));
  EXPECT_EQ(m_model->Backpack[9].Quality, 150);
  EXPECT_EQ(m_model->Backpack[9].Rarity, 200);
  EXPECT_EQ(Shown("rarityEdit"), "200");

  // Picking a stackable item clears the crafted flag: the caption and both boxes go.
  PickFirstOf(17);  // "Vegetables": item 1
  EXPECT_EQ(m_model->Backpack[9].ItemId, 1);
  EXPECT_EQ(m_model->Backpack[9].Crafted, 0);
  EXPECT_FALSE(Find<QWidget>("craftedLabel")->isVisibleTo(&m_tab));
  EXPECT_TRUE(Edit("rarityEdit")->isHidden());
  EXPECT_EQ(Find<QComboBox>("itemTypeBox")->currentIndex(), 17);
}

TEST_F(ItemEditorTest, TheItemListFollowsTheTypeAndKeepsTheShownItem) {
  Select(1);  // empty: every item, then the empty item's name
  EXPECT_EQ(Find<QComboBox>("itemTypeBox")->currentText(), "All Items");
  EXPECT_EQ(ItemBox()->count(), 1083);
  EXPECT_EQ(ItemBox()->currentIndex(), 1082);
  EXPECT_EQ(ItemBox()->currentText(), "Nothing");

  Select(3);  // a tool: the 33 tools, the tool selected
  EXPECT_EQ(Find<QComboBox>("itemTypeBox")->currentText(), "Tool");
  EXPECT_EQ(ItemBox()->count(), 33);
  EXPECT_EQ(ItemBox()->currentIndex(), TOOL - 559);

  Find<QComboBox>("itemTypeBox")->setCurrentIndex(24);  // "Fish": shown when the list drops down
  EXPECT_EQ(ItemBox()->count(), 33);
  ItemBox()->showPopup();
  ItemBox()->hidePopup();
  ASSERT_EQ(ItemBox()->count(), 36);
  EXPECT_EQ(ItemBox()->itemText(0), NameOf(985));
  EXPECT_EQ(ItemBox()->currentIndex(), 35);
  EXPECT_EQ(ItemBox()->currentText(), NameOf(TOOL));
  EXPECT_EQ(m_model->Backpack[3].ItemId, TOOL);  // dropping the list down applies nothing
}

TEST_F(ItemEditorTest, AnUnknownIdIsShownByNumberAndKeptUntilAnotherItemIsPicked) {
  Select(10);
  EXPECT_EQ(Find<QComboBox>("itemTypeBox")->currentText(), "All Items");
  EXPECT_EQ(ItemBox()->currentIndex(), 1082);
  EXPECT_EQ(ItemBox()->currentText(), "Unknown item 1500");
  QTest::mouseClick(Find<QWidget>("maxButton"), Qt::LeftButton);
  EXPECT_EQ(m_model->Backpack[10].ItemId, UNKNOWN);
  EXPECT_EQ(m_model->Backpack[10].Levels[0], 10);

  test::PickFromList(ItemBox(), 0);  // the first entry: item 1
  EXPECT_EQ(m_model->Backpack[10].ItemId, 1);
  EXPECT_EQ(IconPixel(Grid("leftGridArea"), 10), IconColour(1));
}

TEST_F(ItemEditorTest, ATwoByteSlotTakesSpellsOnlyAndItsLevelFromTheBox) {
  Find<QComboBox>("leftContainerBox")->setCurrentIndex(SPELLPACK);
  Select(0);
  EXPECT_EQ(Shown("amountEdit"), "1");
  EXPECT_TRUE(Edit("amountEdit")->isReadOnly());
  EXPECT_FALSE(Edit("levelsEdit")->isReadOnly());
  Commit("levelsEdit", QStringLiteral("7"));
  EXPECT_EQ(m_model->Spellpack[0].Level, 7);
  // A level out of range is refused, not replaced.
  Commit("levelsEdit", QStringLiteral("11"));
  EXPECT_EQ(m_model->Spellpack[0].Level, 7);
  EXPECT_EQ(Shown("levelsEdit"), "7");
  EXPECT_FALSE(Edit("levelsEdit")->IsMarkedRefused());  // the box holds the stored level again

  PickFirstOf(17);  // not a spell: the slot is emptied
  EXPECT_EQ(m_model->Spellpack[0].ItemId, 0);
  EXPECT_EQ(m_model->Spellpack[0].Level, 0);
  EXPECT_EQ(Shown("amountEdit"), "0");
  EXPECT_TRUE(Edit("levelsEdit")->isReadOnly());
}

}  // namespace
}  // namespace zq8::gui
