// The container actions through the main window: the "Items" menu acts on the left grid's
// container, a grid's context menu on its own; each is one step, and the save's bytes show it.
#include <QUndoStack>
#include <cstring>

#include "core/editing/container_json.h"
#include "core/items/container_actions.h"
#include "tests/gui/items/container_tools_fixture.h"

namespace zq8::gui {
namespace {

class ContainerActionsWindowTest : public ContainerToolsTest {
 protected:
  ContainerActionsWindowTest() {
    LoadSaveWith([](SaveModel& model) {
      model.Backpack[1] = {FISH_2, 5, {1, 2, 3, 4, 5}};
      model.Backpack[4] = {TURNIP, 3, {2, 2, 2}};
      model.Backpack[7] = {FISH_2, 6, {6, 6, 6, 6, 6, 6}};
      model.Backpack[10] = {SPEAR, 1, {4}, 1, 100, 50};
      model.Spellpack[5] = {SPELL_7 + 1, 3};
      model.Spellpack[9] = {SPELL_7, 2};
      model.Storage[800] = {TURNIP, 1, {9}};
      model.Storage[3] = {SPEAR, 1, {1}};
    });
  }
  const ItemOrder& Order() {
    static const GameData names = LoadGameNames({});
    static const ItemOrder order(names.ItemNames);
    return order;
  }
};

TEST_F(ContainerActionsWindowTest, EachItemsMenuActionIsOneStepOnTheLeftGridsContainer) {
  const struct {
    const char* action;
    int container;
    bool confirm;
    std::function<void(SaveModel&)> expected;
  } CASES[] = {
      {"sortAction", BACKPACK, false,
       [this](SaveModel& m) { SortContainer(m, BACKPACK, Order()); }},
      {"compactAction", BACKPACK, false, [](SaveModel& m) { CompactContainer(m, BACKPACK); }},
      {"fillStacksAction", BACKPACK, false, [](SaveModel& m) { FillStacks(m, BACKPACK); }},
      {"clearContainerAction", BACKPACK, true, [](SaveModel& m) { ClearContainer(m, BACKPACK); }},
      {"clearContainerAction", BACKPACK, false, [](SaveModel&) {}},
      {"sortAction", SPELLPACK, false,
       [this](SaveModel& m) { SortContainer(m, SPELLPACK, Order()); }},
      {"compactAction", STORAGE, false, [](SaveModel& m) { CompactContainer(m, STORAGE); }},
  };
  QUndoStack& stack = m_window.History().Stack();
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.action) + " " + std::string(CONTAINER_NAMES[c.container].path));
    // Each case on the save as loaded: a save writes bytes of slots that an undo leaves unused.
    ASSERT_TRUE(m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav"))));
    Box("leftContainerBox")->setCurrentIndex(c.container);
    m_confirm = c.confirm;
    m_asked.clear();
    Action(c.action)->trigger();
    const std::vector<uint8_t> expected = ExpectedBytes(c.expected);
    const bool changed = expected != ExpectedBytes([](SaveModel&) {});
    EXPECT_EQ(stack.index(), changed ? 1 : 0);
    EXPECT_EQ(m_window.isWindowModified(), changed);
    EXPECT_EQ(SavedBytes(), expected);
    if (std::string(c.action) == "clearContainerAction") {
      EXPECT_EQ(m_asked, QStringList{QStringLiteral("Clear all 60 slots of the Backpack?")});
    }
    if (changed) {
      stack.undo();
      EXPECT_EQ(std::memcmp(&m_window.Document().Model(), m_loaded.get(), sizeof(SaveModel)), 0);
    }
  }
  EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

// The grids redraw at once: a sorted backpack shows its first item in the first cell.
TEST_F(ContainerActionsWindowTest, TheGridAndTheEditorShowTheResult) {
  ItemGrid* grid = Grid("leftGridArea");
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->FrameRect(0).center());
  Action("sortAction")->trigger();
  EXPECT_EQ(m_window.Document().Model().Backpack[0].ItemId, SPEAR);
  EXPECT_EQ(Box("itemBox")->currentText(),
            QString::fromStdString(LoadGameNames({}).ItemNames[SPEAR]));
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("Backpack sorted"));
  Action("sortAction")->trigger();
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("Backpack is already sorted"));
}

TEST_F(ContainerActionsWindowTest, AContextMenuActsOnItsOwnGridsContainer) {
  // The right grid shows the storage; the left one the backpack.
  QMenu* menu = ContextMenu(Grid("rightGridArea"), 990 + 5);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(m_window.Items().SelectedCell(), 990 + 5);  // the right press selected the cell
  test::FindWidget<QAction>(menu, "sortAction")->trigger();
  const SaveModel& model = m_window.Document().Model();
  EXPECT_EQ(model.Storage[0].ItemId, SPEAR);
  EXPECT_EQ(model.Storage[1].ItemId, TURNIP);
  EXPECT_EQ(model.Backpack[1].ItemId, FISH_2);  // the left grid's container is left alone
  menu->close();
  QApplication::processEvents();
}

// Two-byte slots hold no amounts: "Fill Stacks" is not offered for them.
TEST_F(ContainerActionsWindowTest, FillStacksIsOfferedOnlyWhereSlotsHoldAmounts) {
  Box("rightContainerBox")->setCurrentIndex(BOOKSHELF);
  QMenu* menu = ContextMenu(Grid("rightGridArea"), -1);  // the Menu key
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  EXPECT_FALSE(test::FindWidget<QAction>(menu, "fillStacksAction")->isEnabled());
  EXPECT_TRUE(test::FindWidget<QAction>(menu, "sortAction")->isEnabled());
  menu->close();

  auto* items_menu = test::FindWidget<QMenu>(&m_window, "itemsMenu");
  Box("leftContainerBox")->setCurrentIndex(SPELLPACK);
  emit items_menu->aboutToShow();
  EXPECT_FALSE(Action("fillStacksAction")->isEnabled());
  Box("leftContainerBox")->setCurrentIndex(WARDROBE);
  emit items_menu->aboutToShow();
  EXPECT_TRUE(Action("fillStacksAction")->isEnabled());
}

// Exported, cleared and imported again, the container comes back byte for byte; the file is the
// container as the command line's dump prints it.
TEST_F(ContainerActionsWindowTest, ExportThenImportGivesTheContainerBack) {
  const std::vector<uint8_t> original = SavedBytes();
  m_set_path = m_folder.Path(QStringLiteral("set.json"));
  Action("exportContainerAction")->trigger();
  EXPECT_EQ(m_suggested, m_folder.Path(QStringLiteral("backpack.json")));
  const std::vector<uint8_t> file = test::ReadBytes(m_set_path);
  EXPECT_EQ(std::string(file.begin(), file.end()),
            ContainerJson(m_window.Document().Model(), BACKPACK));
  EXPECT_EQ(m_window.History().Stack().index(), 0);  // an export is no edit

  m_confirm = true;
  Action("clearContainerAction")->trigger();
  Action("importContainerAction")->trigger();
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("60 slots of set.json imported into Backpack"));
  EXPECT_EQ(m_window.History().Stack().index(), 2);
  EXPECT_EQ(SavedBytes(), original);
  EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ContainerActionsWindowTest, ARefusedImportNamesSlotAndRuleAndChangesNothing) {
  const std::vector<uint8_t> original = SavedBytes();
  m_set_path = m_folder.Path(QStringLiteral("bad.json"));
  std::string set = ContainerJson(m_window.Document().Model(), BACKPACK);
  const std::string turnip = "{\"ItemId\": 5, \"Amount\": 3,";
  set.replace(set.find(turnip), turnip.size(), "{\"ItemId\": 5, \"Amount\": 12,");
  test::WriteBytes(m_set_path, std::vector<uint8_t>(set.begin(), set.end()));
  Action("importContainerAction")->trigger();
  const QString refusal = QStringLiteral(
      "Import bad.json into Backpack refused: Backpack slot 5 (Backpack[4]): Amount 12 refused (1 "
      "to 9 for an item that stacks, 1 for any other item, 0 to 9 in an empty slot)");
  EXPECT_EQ(m_errors, QStringList{refusal});
  EXPECT_EQ(StatusLine()->toolTip(), refusal);
  EXPECT_EQ(m_window.History().Stack().index(), 0);
  EXPECT_FALSE(m_window.isWindowModified());
  EXPECT_EQ(SavedBytes(), original);
}

// A bookshelf holding something other than a spell cannot be sorted or compacted: the refusal
// names the slot and the rule, and the save is left as it was.
TEST_F(ContainerActionsWindowTest, ARefusedSortOrCompactNamesTheSlotAndChangesNothing) {
  LoadSaveWith([](SaveModel& model) {
    model.Bookshelf[0] = {SPELL_7, 2};
    model.Bookshelf[7] = {TURNIP, 1};
  });
  const std::vector<uint8_t> original = SavedBytes();
  Box("leftContainerBox")->setCurrentIndex(BOOKSHELF);
  for (const char* action : {"sortAction", "compactAction"}) {
    SCOPED_TRACE(action);
    m_errors.clear();
    Action(action)->trigger();
    const QString refusal =
        QStringLiteral(
            "%1 Bookshelf refused: Bookshelf slot 8: only spells go into the spellpack "
            "and the bookshelf")
            .arg(std::string(action) == "sortAction" ? QStringLiteral("Sort")
                                                     : QStringLiteral("Compact"));
    EXPECT_EQ(m_errors, QStringList{refusal});
    EXPECT_EQ(StatusLine()->toolTip(), refusal);
    EXPECT_EQ(m_window.History().Stack().index(), 0);
    EXPECT_EQ(SavedBytes(), original);
  }
}

}  // namespace
}  // namespace zq8::gui
