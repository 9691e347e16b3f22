// The container window through the main window: any container in a grid as wide as the window,
// badges and slot names on its cells, and the page's moves, copies, edits and undo between it and
// the main window's grids.
#include "gui/items/container_window.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QUndoStack>

#include "tests/gui/items/container_tools_fixture.h"

namespace zq8::gui {
namespace {

class ContainerWindowTest : public ContainerToolsTest {
 protected:
  ContainerWindowTest() {
    LoadSaveWith([](SaveModel& model) {
      model.Backpack[0] = {TURNIP, 3, {1, 5, 10}};
      model.Backpack[1] = {SPEAR, 1, {4}};
      model.Storage[989] = {FISH_2, 7, {1, 1, 1, 1, 1, 1, 1}};
      model.Spellpack[2] = {SPELL_7, 6};
      model.Equipment[8] = {SPELL_7 + 1, 1, {9}};
    });
  }
  /// Opens the window by "View" › "Container…" and shows `container` in it.
  ContainerWindow* Open(int container) {
    Action("containerWindowAction")->trigger();
    auto* window = m_window.findChild<ContainerWindow*>(QStringLiteral("containerWindow"));
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    Box("windowContainerBox")->setCurrentIndex(container);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }
  static QString ToolTipAt(ItemGrid* grid, int cell) {
    const QPoint point = grid->FrameRect(cell).center();
    QHelpEvent help(QEvent::ToolTip, point, grid->mapToGlobal(point));
    QApplication::sendEvent(grid, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  /// Whether the lower right corner of a cell's icon carries a badge: white text on a dark plate.
  static bool HasBadge(ItemGrid* grid, int cell) {
    const QRect corner(grid->FrameRect(cell).bottomRight() - QPoint(9, 12), QSize(8, 11));
    const QImage shot = grid->grab(corner).toImage();
    int dark = 0;
    int white = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        white += qGray(shot.pixel(x, y)) > 230 ? 1 : 0;
      }
    }
    return dark > shot.width() && white > 2;
  }
};

constexpr int WINDOW_CELL = WINDOW_FIRST_CELL;

TEST_F(ContainerWindowTest, ShowsAnyContainerInAGridAsWideAsTheWindow) {
  const QSize main_size = m_window.size();
  ContainerWindow* window = Open(STORAGE);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Box("windowContainerBox")->count(), CONTAINER_COUNT);  // the equipment included
  ItemGrid* grid = window->Grid();
  const struct {
    int container;
    int width;
    int cells;
  } CASES[] = {{STORAGE, 700, 990}, {EQUIPMENT, 700, 11}, {SHOP_BOX, 260, 15}, {BACKPACK, 90, 60}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.container);
    Box("windowContainerBox")->setCurrentIndex(c.container);
    window->resize(c.width, 500);
    QApplication::processEvents();
    EXPECT_EQ(grid->ShownCount(), c.cells);
    QWidget* view = grid->parentWidget();
    // Every column the view's width holds, at least one, and none cut off.
    EXPECT_EQ(grid->Columns(), std::max(1, view->width() / CELL_PITCH));
    EXPECT_LE(grid->width(), view->width());
    const QRect last = grid->FrameRect(WINDOW_CELL + c.cells - 1);
    EXPECT_LE(last.right(), view->width());
    EXPECT_EQ(grid->height(), (c.cells + grid->Columns() - 1) / grid->Columns() * CELL_PITCH);
    EXPECT_EQ(grid->CellAt(last.center()), WINDOW_CELL + c.cells - 1);
  }
  EXPECT_EQ(m_window.size(), main_size);  // the main window keeps its fixed size
}

TEST_F(ContainerWindowTest, TheGridsContextMenusOpenTheirContainerInTheWindow) {
  const struct {
    ItemGrid* grid;
    int cell;
    int container;
  } CASES[] = {
      {Grid("rightGridArea"), GRID_CELL_COUNT, STORAGE},
      {m_window.findChild<ItemGrid*>(QStringLiteral("spellsGrid")), EQUIPMENT_FIRST_CELL + 8,
       EQUIPMENT},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.container);
    QMenu* menu = ContextMenu(c.grid, c.cell);
    ASSERT_NE(menu, nullptr);
    auto* open = menu->findChild<QAction*>(QStringLiteral("openInWindowAction"));
    ASSERT_NE(open, nullptr);
    // The equipment has no container actions: the window is all its menu offers.
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("sortAction")) != nullptr,
              c.container != EQUIPMENT);
    open->trigger();
    menu->close();
    QApplication::processEvents();
    auto* window = m_window.findChild<ContainerWindow*>(QStringLiteral("containerWindow"));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Container(), c.container);
  }
}

TEST_F(ContainerWindowTest, CellsShowBadgesAndNameTheirSlots) {
  ContainerWindow* window = Open(STORAGE);
  ASSERT_NE(window, nullptr);
  ItemGrid* grid = window->Grid();
  window->resize(700, 500);
  QApplication::processEvents();
  grid->ScrollCellIntoView(WINDOW_CELL + 989);
  EXPECT_TRUE(HasBadge(grid, WINDOW_CELL + 989));  // seven fish
  EXPECT_EQ(ToolTipAt(grid, WINDOW_CELL + 989),
            QStringLiteral("Storage slot 990: Fish 2\namount 7, levels 1,1,1,1,1,1,1"));
  EXPECT_FALSE(HasBadge(grid, WINDOW_CELL + 988));  // empty

  Box("windowContainerBox")->setCurrentIndex(SPELLPACK);
  QApplication::processEvents();
  EXPECT_TRUE(HasBadge(grid, WINDOW_CELL + 2));  // the spell's level
  EXPECT_FALSE(HasBadge(grid, WINDOW_CELL + 1));

  // The main window's grids draw the same badges: a stack of three, a single spear.
  ItemGrid* left = Grid("leftGridArea");
  EXPECT_TRUE(HasBadge(left, 0));
  EXPECT_FALSE(HasBadge(left, 1));
  EXPECT_TRUE(HasBadge(m_window.findChild<ItemGrid*>(QStringLiteral("spellsGrid")),
                       EQUIPMENT_FIRST_CELL + 8));
}

TEST_F(ContainerWindowTest, MovesCopiesEditsAndUndoReachAcrossWindows) {
  ContainerWindow* window = Open(STORAGE);
  ASSERT_NE(window, nullptr);
  ItemsPage& page = m_window.Items();
  QUndoStack& stack = m_window.History().Stack();
  const SaveModel& model = m_window.Document().Model();
  const SaveModel before = model;

  // A drop from the window onto the left grid swaps the two slots, as one step.
  page.DropCell(WINDOW_CELL + 989, 1, false);
  EXPECT_EQ(model.Backpack[1].ItemId, FISH_2);
  EXPECT_EQ(model.Storage[989].ItemId, SPEAR);
  EXPECT_EQ(page.SelectedCell(), 1);

  // Undo by its shortcut while the window is the active one.
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ItemGrid* grid = window->Grid();
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->FrameRect(WINDOW_CELL).center());
  EXPECT_EQ(page.SelectedCell(), WINDOW_CELL);
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(std::memcmp(&model, &before, sizeof(SaveModel)), 0);

  // The main window's copy, pasted in the window with its shortcuts.
  ItemGrid* left = Grid("leftGridArea");
  m_window.activateWindow();
  QApplication::setActiveWindow(&m_window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
  QTest::mouseClick(left, Qt::LeftButton, {}, left->FrameRect(0).center());
  QTest::keyClick(left, Qt::Key_C, Qt::ControlModifier);
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->FrameRect(WINDOW_CELL + 5).center());
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(model.Storage[5].ItemId, TURNIP);
  EXPECT_EQ(model.Storage[5].Amount, 3);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(model.Storage[5].ItemId, 0);
  EXPECT_EQ(stack.count(), 2);  // paste and clear, each one step; the undone swap gave way

  // The properties editor shows and edits the window's selected slot.
  QTest::mouseClick(grid, Qt::LeftButton, {}, grid->FrameRect(WINDOW_CELL + 989).center());
  auto* amount = test::FindWidget<LabeledEdit>(&m_window, "amountEdit");
  EXPECT_EQ(amount->text(), QStringLiteral("7"));
  QApplication::setActiveWindow(&m_window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
  amount->setFocus();
  amount->selectAll();
  QTest::keyClicks(amount, QStringLiteral("2"));
  QTest::keyClick(amount, Qt::Key_Return);
  EXPECT_EQ(model.Storage[989].Amount, 2);
  EXPECT_EQ(stack.count(), 3);
}

}  // namespace
}  // namespace zq8::gui
