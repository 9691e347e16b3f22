// The "Properties" group: what a slot shows, applying typed values, "Max"/"Min", the item lists.
#include "tests/gui/items/items_page_fixture.h"

namespace zq8::gui {
namespace {

class ItemEditorTest : public ItemsPageTest {
 protected:
  void Select(int cell) {
    ItemGrid* left = Grid("ScrollBox1");
    Press(left, Centre(left, cell));
  }
  void Commit(const char* edit, const QString& text) {
    Type(Edit(edit), text);
    QTest::keyClick(Edit(edit), Qt::Key_Return);
  }
  QString Shown(const char* edit) { return Edit(edit)->text(); }
  /// Chooses a type, drops the "Item" list down and picks its first entry.
  void PickFirstOf(int category) {
    Find<QComboBox>("ComboBox3")->setCurrentIndex(category);
    test::PickFromList(ItemBox(), 0);
  }
};

TEST_F(ItemEditorTest, AStackTakesTheAmountAndTheLevelButtonsWithinTheLimits) {
  Select(0);
  EXPECT_EQ(Shown("LabeledEdit1"), "1,5,10");
  EXPECT_FALSE(Edit("LabeledEdit2")->isReadOnly());
  EXPECT_FALSE(Edit("LabeledEdit1")->isReadOnly());
  EXPECT_TRUE(Edit("LabeledEdit3")->isHidden());

  Commit("LabeledEdit2", QStringLiteral("12"));
  EXPECT_EQ(m_model->Backpack[0].Amount, 9);
  EXPECT_EQ(Shown("LabeledEdit2"), "9");
  EXPECT_EQ(Shown("LabeledEdit1"), "1,5,10,1,1,1,1,1,1");

  Commit("LabeledEdit2", QStringLiteral("3"));
  QTest::mouseClick(Find<QWidget>("Button5"), Qt::LeftButton);
  EXPECT_EQ(Shown("LabeledEdit1"), "10,10,10");
  EXPECT_EQ(m_model->Backpack[0].Levels[3], 1);  // beyond the amount: untouched
  QTest::mouseClick(Find<QWidget>("Button4"), Qt::LeftButton);
  EXPECT_EQ(Shown("LabeledEdit1"), "1,1,1");
  // Typed levels, one per item; a typed amount is read with them.
  Type(Edit("LabeledEdit2"), QStringLiteral("4"));
  Commit("LabeledEdit1", QStringLiteral("2,4,6,8"));
  EXPECT_EQ(m_model->Backpack[0].Amount, 4);
  EXPECT_EQ(Shown("LabeledEdit1"), "2,4,6,8");
  Commit("LabeledEdit2", QStringLiteral("3"));

  // Typing that is not committed is replaced when the pointer shows another slot.
  Type(Edit("LabeledEdit2"), QStringLiteral("5"));
  ItemGrid* left = Grid("ScrollBox1");
  Move(left, Centre(left, 5));
  Leave(left);
  EXPECT_EQ(Shown("LabeledEdit2"), "3");
  EXPECT_EQ(m_model->Backpack[0].Amount, 3);
}

TEST_F(ItemEditorTest, ACraftedWeaponShowsAndHoldsQualityAndRarity) {
  Select(9);
  EXPECT_TRUE(Find<QWidget>("Label7")->isVisibleTo(&m_tab));
  EXPECT_TRUE(Edit("LabeledEdit2")->isReadOnly());
  EXPECT_EQ(Shown("LabeledEdit3"), "98");
  Commit("LabeledEdit3", QStringLiteral(" 151 "));
  Commit("LabeledEdit4", QStringLiteral("1000"));
  EXPECT_EQ(m_model->Backpack[9].Quality, 150);
  EXPECT_EQ(m_model->Backpack[9].Rarity, 200);
  EXPECT_EQ(Shown("LabeledEdit4"), "200");

  // Picking a stackable item clears the crafted flag: the caption and both boxes go.
  PickFirstOf(17);  // "Vegetables": item 1
  EXPECT_EQ(m_model->Backpack[9].ItemId, 1);
  EXPECT_EQ(m_model->Backpack[9].Crafted, 0);
  EXPECT_FALSE(Find<QWidget>("Label7")->isVisibleTo(&m_tab));
  EXPECT_TRUE(Edit("LabeledEdit4")->isHidden());
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentIndex(), 17);
}

TEST_F(ItemEditorTest, TheItemListFollowsTheTypeAndKeepsTheShownItem) {
  Select(1);  // empty: every item, then the empty item's name
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "All Items");
  EXPECT_EQ(ItemBox()->count(), 1083);
  EXPECT_EQ(ItemBox()->currentIndex(), 1082);
  EXPECT_EQ(ItemBox()->currentText(), "Nothing");

  Select(3);  // a tool: the 33 tools, the tool selected
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "Tool");
  EXPECT_EQ(ItemBox()->count(), 33);
  EXPECT_EQ(ItemBox()->currentIndex(), TOOL - 559);

  Find<QComboBox>("ComboBox3")->setCurrentIndex(24);  // "Fish": shown when the list drops down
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
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText(), "All Items");
  EXPECT_EQ(ItemBox()->currentIndex(), 1082);
  EXPECT_EQ(ItemBox()->currentText(), "Unknown item 1500");
  QTest::mouseClick(Find<QWidget>("Button5"), Qt::LeftButton);
  EXPECT_EQ(m_model->Backpack[10].ItemId, UNKNOWN);
  EXPECT_EQ(m_model->Backpack[10].Levels[0], 10);

  test::PickFromList(ItemBox(), 0);  // the first entry: item 1
  EXPECT_EQ(m_model->Backpack[10].ItemId, 1);
  EXPECT_EQ(IconPixel(Grid("ScrollBox1"), 10), IconColour(1));
}

TEST_F(ItemEditorTest, ATwoByteSlotTakesSpellsOnlyAndItsLevelFromTheBox) {
  Find<QComboBox>("ComboBox1")->setCurrentIndex(SPELLPACK);
  Select(0);
  EXPECT_EQ(Shown("LabeledEdit2"), "1");
  EXPECT_TRUE(Edit("LabeledEdit2")->isReadOnly());
  EXPECT_FALSE(Edit("LabeledEdit1")->isReadOnly());
  Commit("LabeledEdit1", QStringLiteral("7"));
  EXPECT_EQ(m_model->Spellpack[0].Level, 7);
  // A level out of range is refused, not replaced.
  Commit("LabeledEdit1", QStringLiteral("11"));
  EXPECT_EQ(m_model->Spellpack[0].Level, 7);
  EXPECT_EQ(Shown("LabeledEdit1"), "7");
  EXPECT_TRUE(Edit("LabeledEdit1")->IsMarkedRefused());

  PickFirstOf(17);  // not a spell: the slot is emptied
  EXPECT_EQ(m_model->Spellpack[0].ItemId, 0);
  EXPECT_EQ(m_model->Spellpack[0].Level, 0);
  EXPECT_EQ(Shown("LabeledEdit2"), "0");
  EXPECT_TRUE(Edit("LabeledEdit1")->isReadOnly());
}

}  // namespace
}  // namespace zq8::gui
