// The searchable "Item" box: what typing offers, that only a pick applies, the cells' tool-tips
// and the "Level(s)" box reading from its start.
#include <QAbstractItemView>
#include <QCompleter>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QWheelEvent>

#include "gui/items/item_list.h"
#include "tests/gui/items/items_page_fixture.h"

namespace zq8::gui {
namespace {

// Drives the searchable item box of a shown Items page as a user would and compares the save model
// with what was typed, highlighted or picked. The helpers build on each other: Select points the
// page at a slot, TypeInBox types into the box's line edit, and Offered reads the resulting
// completer list back as item ids. Key presses go to the list while it is open and to the line
// edit otherwise. A slot has to be selected before typing, since the names offered depend on the
// slot's kind and on whether it is empty.
class ItemPickerTest : public ItemsPageTest {
 protected:
  // Keyboard focus is granted only inside the active window, so the tests wait for activation
  // before they send keys or ask hasFocus.
  ItemPickerTest() {
    QApplication::setActiveWindow(&m_tab);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_tab));
  }
  void Select(ItemGrid* grid, int cell) { Press(grid, Centre(grid, cell)); }
  QLineEdit* Field() { return ItemBox()->lineEdit(); }
  // The cast is unchecked and relies on the page creating "itemBox" as an ItemComboBox.
  QCompleter* Search() { return static_cast<ItemComboBox*>(ItemBox())->SearchList(); }
  QAbstractItemView* SearchList() { return Search()->popup(); }
  void TypeInBox(const QString& text) {
    Field()->setFocus();
    // Selecting everything first makes the first key replace the old text, so one test can type
    // several searches in a row.
    Field()->selectAll();
    QTest::keyClicks(Field(), text);
  }
  /// The ids the search list offers, read back from the names "Item N" ("Nothing" is 0).
  std::vector<int> Offered() {
    std::vector<int> ids;
    // A closed list counts as no offer, whatever rows its model still holds; the cases that expect
    // {} rest on this.
    if (!SearchList()->isVisible()) return ids;
    QAbstractItemModel* list = Search()->completionModel();
    for (int row = 0; row < list->rowCount(); ++row) {
      const QString name = list->index(row, 0).data().toString();
      // Skips the five characters of "Item ", so "Item 1081" gives 1081.
      ids.push_back(name == NameOf(0) ? 0 : name.mid(5).toInt());
    }
    return ids;
  }
  /// Clicks entry `row` of the search list, once it has been laid out and drawn.
  void ClickOffered(int row) {
    QApplication::processEvents();
    QAbstractItemView* list = SearchList();
    // visualRect answers in viewport coordinates, hence the click goes to the viewport and not to
    // the view itself.
    const QRect place = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }
  /// The tool-tip shown where the pointer rests, or nothing when the grid declines to show one.
  QString ToolTipAt(ItemGrid* grid, QPoint point) {
    QHelpEvent help(QEvent::ToolTip, point, grid->mapToGlobal(point));
    QApplication::sendEvent(grid, &help);
    // Both checks are needed: a tip from an earlier cell may still be on screen when the grid
    // ignores this event.
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  }
};

// Shows that the search ignores the chosen type but respects the slot: a full slot is not offered
// "Nothing", and a two-byte slot is offered no item that is not a spell.
TEST_F(ItemPickerTest, TypingOffersTheMatchingNamesOfEveryTypeWithTheirIcons) {
  ItemGrid* left = Grid("leftGridArea");
  // The slot holds a tool while the cases expect plants, materials and spells, so a search limited
  // to the type's list would fail here.
  Select(left, 3);  // a tool: the list holds the 33 tools
  const struct {
    const char* typed;
    std::vector<int> ids;
  } CASES[] = {
      {"item 108", {108, 1080, 1081, 1082}},  // plant, materials, spells
      {"ITEM 108", {108, 1080, 1081, 1082}},
      {"eM 70", {70, 700, 701, 702, 703, 704, 705, 706, 707, 708, 709}},
      {"nothing", {}},  // the empty item is no pick for a full slot
      {"item 2000", {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.typed);
    TypeInBox(QString::fromLatin1(c.typed));
    EXPECT_EQ(Offered(), c.ids);
  }
  TypeInBox(QStringLiteral("item 1081"));
  // The full name leaves a single match, so row 0 is item 1081 and its middle pixel must have that
  // item's colour.
  const QPixmap icon = SearchList()->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.toImage().pixel(icon.width() / 2, icon.height() / 2), IconColour(1081));
  EXPECT_EQ(ItemBox()->count(), 33);  // the type's list stays as it was

  // A two-byte slot is offered the empty item and the spells only.
  Find<QComboBox>("leftContainerBox")->setCurrentIndex(SPELLPACK);
  // Same search as above, but 108 drops out because it is a plant; "item 5" matches 5, 50 to 59
  // and 500 to 599, none of them a spell.
  Select(left, 0);
  const struct {
    const char* typed;
    std::vector<int> ids;
  } COMPACT[] = {
      {"item 108", {1080, 1081, 1082}},
      {"NOTH", {0}},
      {"item 5", {}},
  };
  for (const auto& c : COMPACT) {
    SCOPED_TRACE(c.typed);
    TypeInBox(QString::fromLatin1(c.typed));
    EXPECT_EQ(Offered(), c.ids);
  }
}

TEST_F(ItemPickerTest, CommandKeysEditTheTypedTextAndSearchAgain) {
  Select(Grid("leftGridArea"), 3);
  TypeInBox(QStringLiteral("item 1081"));
  // Removing the last digit widens the search from one name to four, which proves that deleting
  // text searches again just as typing does.
  QTest::keyClick(Field(), Qt::Key_Backspace);
  EXPECT_EQ(Field()->text(), QStringLiteral("item 108"));
  EXPECT_EQ(Offered(), (std::vector<int>{108, 1080, 1081, 1082}));
  QTest::keyClick(Field(), Qt::Key_A, Qt::ControlModifier);  // selects the text, types nothing
  EXPECT_EQ(Field()->selectedText(), QStringLiteral("item 108"));
  // No selectAll here: the text is replaced only if Ctrl+A really selected it, otherwise "eM 70"
  // would be added to "item 108".
  QTest::keyClicks(Field(), QStringLiteral("eM 70"));
  EXPECT_EQ(Field()->text(), QStringLiteral("eM 70"));
  EXPECT_EQ(Offered(), (std::vector<int>{70, 700, 701, 702, 703, 704, 705, 706, 707, 708, 709}));
}

TEST_F(ItemPickerTest, NothingIsAppliedBeforeAPick) {
  ItemGrid* left = Grid("leftGridArea");
  Select(left, 0);
  // A copy of the whole model, taken after the selection, so that later steps are compared with
  // the untouched slot.
  const SaveModel before = *m_model;
  // Besides the stored slot this checks that the box shows the turnip again and that the list is
  // closed, so each block has to end with the typing abandoned.
  const auto unchanged = [&] {
    EXPECT_EQ(m_model->Backpack[0].ItemId, before.Backpack[0].ItemId);
    EXPECT_EQ(m_model->Backpack[0].Amount, before.Backpack[0].Amount);
    EXPECT_EQ(m_model->Backpack[0].Levels, before.Backpack[0].Levels);
    EXPECT_EQ(ItemBox()->currentText(), NameOf(TURNIP));
    EXPECT_FALSE(SearchList()->isVisible());
  };

  {
    SCOPED_TRACE("wheel over the closed box");
    const QPoint centre = ItemBox()->rect().center();
    // The notches add up to one step down, so a box that followed the wheel could not end on the
    // item it started with.
    for (int notch : {-120, 120, -120}) {
      QWheelEvent wheel(centre, ItemBox()->mapToGlobal(centre), {}, {0, notch}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(ItemBox(), &wheel);
      EXPECT_FALSE(wheel.isAccepted());  // left to what lies below
    }
    unchanged();
  }
  {
    SCOPED_TRACE("typing, then Escape");
    TypeInBox(QStringLiteral("item 10"));
    EXPECT_TRUE(SearchList()->isVisible());
    // Only the model can be checked here, because the list is still open and the box still holds
    // the typed text.
    EXPECT_EQ(m_model->Backpack[0].ItemId, before.Backpack[0].ItemId);
    QTest::keyClick(SearchList(), Qt::Key_Escape);
    unchanged();
  }
  {
    SCOPED_TRACE("a name highlighted, then Tab to the next box");
    TypeInBox(QStringLiteral("Item 7"));
    // Moving the highlight must not count as a pick; only the keys and clicks tested in the next
    // test do.
    QTest::keyClick(SearchList(), Qt::Key_Down);
    QTest::keyClick(SearchList(), Qt::Key_Tab);
    EXPECT_FALSE(Field()->hasFocus());
    unchanged();
  }
  {
    SCOPED_TRACE("a whole name typed, then the focus leaves");
    TypeInBox(QStringLiteral("Item 7"));
    QTest::keyClick(SearchList(), Qt::Key_Escape);
    TypeInBox(QStringLiteral("Item 7"));  // search list closed, name still typed
    // Hiding the list directly leaves the typed name in the box, where Escape would have restored
    // the slot's own name.
    SearchList()->hide();
    Edit("amountEdit")->setFocus();
    unchanged();
  }
  {
    SCOPED_TRACE("Enter on a text that names no item");
    TypeInBox(QStringLiteral("item 70x"));
    // With no match there is no open list, so Enter and the Escape after it go to the line edit.
    QTest::keyClick(Field(), Qt::Key_Return);
    EXPECT_EQ(m_model->Backpack[0].ItemId, before.Backpack[0].ItemId);
    QTest::keyClick(Field(), Qt::Key_Escape);
    unchanged();
  }
  {
    SCOPED_TRACE("the list dropped down after typing");
    TypeInBox(QStringLiteral("item 9"));
    ItemBox()->showPopup();
    ItemBox()->hidePopup();
    EXPECT_EQ(ItemBox()->count(), 47);  // the vegetables, the turnip's type
    unchanged();
  }
  // "Max" pressed over a typed name applies the slot's own item.
  TypeInBox(QStringLiteral("Item 7"));
  // The full name "Item 7" stays in the box while "Max" is clicked, so the item applied must come
  // from the slot and not from the text.
  SearchList()->hide();
  QTest::mouseClick(Find<QWidget>("maxButton"), Qt::LeftButton);
  EXPECT_EQ(m_model->Backpack[0].ItemId, TURNIP);
  EXPECT_EQ(m_model->Backpack[0].Levels[0], 10);
}

// Covers the three ways to pick: a highlighted row with Enter, a mouse click, and a full name with
// Enter. Each replaces the item, and the amount checks show that a stack keeps its size.
TEST_F(ItemPickerTest, APickAppliesExactlyThatItem) {
  ItemGrid* left = Grid("leftGridArea");
  Select(left, 0);  // turnip x3
  TypeInBox(QStringLiteral("item 10"));
  QTest::keyClick(SearchList(), Qt::Key_Down);
  QTest::keyClick(SearchList(), Qt::Key_Down);  // the second name: item 100, a plant
  QTest::keyClick(SearchList(), Qt::Key_Return);
  EXPECT_EQ(m_model->Backpack[0].ItemId, 100);
  EXPECT_EQ(m_model->Backpack[0].Amount, 3);
  EXPECT_EQ(ItemBox()->currentText(), NameOf(100));
  EXPECT_EQ(Find<QComboBox>("itemTypeBox")->currentIndex(), 20);  // "Plants"
  EXPECT_EQ(IconPixel(left, 0), IconColour(100));
  EXPECT_FALSE(SearchList()->isVisible());

  Select(left, 3);  // a tool
  TypeInBox(QStringLiteral("tem 103"));
  // Row 0 is item 103, so the click on row 1 also shows that the row under the pointer is taken
  // and not the first match.
  ClickOffered(1);  // item 1030, a spell
  EXPECT_EQ(m_model->Backpack[3].ItemId, 1030);
  EXPECT_EQ(ItemBox()->currentText(), NameOf(1030));

  Select(left, 5);  // a whole name typed and Enter, in any case
  TypeInBox(QStringLiteral("ITEM 7"));
  // Nothing is highlighted, so Enter has to find the one name equal to the text, although "Item
  // 70" and others contain it too.
  QTest::keyClick(Field(), Qt::Key_Return);
  EXPECT_EQ(m_model->Backpack[5].ItemId, 7);
  EXPECT_EQ(m_model->Backpack[5].Amount, 2);

  // In a two-byte slot the empty item empties it, as any non-spell would.
  Find<QComboBox>("leftContainerBox")->setCurrentIndex(SPELLPACK);
  Select(left, 0);
  TypeInBox(QStringLiteral("noth"));
  // "noth" leaves one row, and the first Down highlights it.
  QTest::keyClick(SearchList(), Qt::Key_Down);
  QTest::keyClick(SearchList(), Qt::Key_Return);
  EXPECT_EQ(m_model->Spellpack[0].ItemId, 0);
  EXPECT_EQ(m_model->Spellpack[0].Level, 0);
  EXPECT_EQ(Edit("amountEdit")->text(), "0");
}

TEST_F(ItemPickerTest, EachCellsToolTipNamesItsSlot) {
  Find<QComboBox>("rightContainerBox")->setCurrentIndex(SPELLPACK);
  ItemGrid* left = Grid("leftGridArea");
  ItemGrid* right = Grid("rightGridArea");
  // Written straight to the model without a refresh, so the tip must be read from the model when
  // it is asked for.
  m_model->Equipment[8] = {SPELL + 2, 1, {5}, 0, 0, 0};
  const struct {
    ItemGrid* grid;
    int cell;
    const char* text;
  } CASES[] = {
      {left, 0, "Backpack slot 1: Item 5\namount 3, levels 1,5,10"},
      {left, 9, "Backpack slot 10: Item 400\namount 1, level 4\ncrafted, quality 98, rarity 40"},
      {left, 1, "Backpack slot 2: Nothing\namount 0, level 0"},
      {left, 10, "Backpack slot 11: Unknown item 1500\namount 1, level 3"},
      {right, 990, "Spellpack slot 1: Item 1030\namount 1, level 4"},
      {EquipmentGrid("handGroup"), 1980, "Hand: Item 401\namount 1, level 7"},
      {EquipmentGrid("spellsGroup"), 1988, "Spells 1: Item 1032\namount 1, level 5"},
      {EquipmentGrid("spellsGroup"), 1987, "Spells 4: Nothing\namount 0, level 0"},
      {EquipmentGrid("equipmentGroup"), 1984, "Equipment 1: Nothing\namount 0, level 0"},
      {EquipmentGrid("equipmentGroup"), 1983, "Equipment 6: Nothing\namount 0, level 0"},
  };
  // Captions follow the position on the page, not the slot index: cell 1987 is equipment slot 7
  // but "Spells 4", and cell 1983 is slot 3 but "Equipment 6". A stack lists one level per item,
  // and the crafted line appears only when the flag is set.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(ToolTipAt(c.grid, Centre(c.grid, c.cell)), QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(ToolTipAt(left, {50, 25}).isEmpty());  // between two frames
}

TEST_F(ItemPickerTest, TheLevelsBoxReadsFromItsFirstLevel) {
  // Nine levels of 10 make 26 characters, the longest text in these tests.
  m_model->Backpack[5] = {TURNIP, 9, {10, 10, 10, 10, 10, 10, 10, 10, 10}, 0, 0, 0};
  ItemGrid* left = Grid("leftGridArea");
  // Leaves the slot and comes back, so the cursor is checked after each change of text.
  // QLineEdit::setText puts the cursor at the end, which would scroll a long list past its first
  // level.
  for (int cell : {5, 0, 5}) {
    SCOPED_TRACE(cell);
    Select(left, cell);
    EXPECT_EQ(Edit("levelsEdit")->cursorPosition(), 0);
  }
  EXPECT_EQ(Edit("levelsEdit")->text(), "10,10,10,10,10,10,10,10,10");
}

}  // namespace
}  // namespace zq8::gui
