// The Items page: builds the grids, the equipment boxes and the editor, and keeps the selection.
#include "gui/items/items_page.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "core/gamedata/icon_decoder.h"
#include "gui/editors/client_geometry.h"
#include "gui/editors/edit_history.h"
#include "gui/items/container_window.h"
#include "gui/items/item_grid.h"
#include "gui/items/item_list.h"

namespace zq8::gui {

namespace {

// The container boxes above the grids start at 10 and are 23 high, so they end at 33 and leave a
// gap of 7 before this top.
constexpr int GRID_TOP = 40;
constexpr int GRID_WIDTH = 171;
constexpr int GRID_HEIGHT = 400;
// One scroll step is GRID_HEIGHT divided by this: 400 / 10 moves the grid by 40.
constexpr int SCROLL_STEPS_PER_PAGE = 10;

// The two grids: the container box above each, its scroll box, and the container at start.
struct GridPlan {
  const char* box_name;
  const char* scroll_box_name;
  const char* grid_name;
  int left;
  // Used unchanged as the entry index of the container box, so the box must list the containers in
  // the order of their numbers.
  int container;
  CellHolder holder;
};
// The position here is the `side` that indexes m_container_boxes and m_container_grids, and
// Containers() and LeftContainer() read side 0 as the left one. The left grid ends at 368 + 171 =
// 539, 19 short of the right one.
constexpr std::array<GridPlan, 2> CONTAINER_GRIDS = {{
    {"leftContainerBox", "leftGridArea", "leftGrid", 368, BACKPACK, CellHolder::LeftGrid},
    {"rightContainerBox", "rightGridArea", "rightGrid", 558, STORAGE, CellHolder::RightGrid},
}};

struct BoxPlan {
  const char* name;
  const char* title;  // translated in the context "zq8::gui::ItemsPage"
  QRect place;
  CellHolder holder;
  const char* grid_name;
};
// QT_TRANSLATE_NOOP only marks the titles for the translation tools. The table is filled before
// any translator can be installed, so AddGroupBox does the translating when the page is built.
const std::array<BoxPlan, 3> EQUIPMENT_BOXES = {{
    {"handGroup",
     QT_TRANSLATE_NOOP("zq8::gui::ItemsPage", "Hand"),
     {306, 24, 54, 70},
     CellHolder::Hand,
     "handGrid"},
    {"equipmentGroup",
     QT_TRANSLATE_NOOP("zq8::gui::ItemsPage", "Equipment"),
     {206, 320, 154, 120},
     CellHolder::Equipment,
     "equipmentGrid"},
    {"spellsGroup",
     QT_TRANSLATE_NOOP("zq8::gui::ItemsPage", "Spells"),
     {306, 96, 54, 220},
     CellHolder::Spells,
     "spellsGrid"},
}};

// `title` is translated in the context "zq8::gui::ItemsPage".
QGroupBox* AddGroupBox(const char* name, const char* title, QRect place, QWidget* parent) {
  auto* box = new QGroupBox(QCoreApplication::translate("zq8::gui::ItemsPage", title), parent);
  box->setObjectName(QString::fromUtf8(name));
  SetClientGeometry(box, place.x(), place.y(), place.width(), place.height());
  return box;
}

// Cells are numbered across all grids, and each entry keeps that number beside its place. A grid
// therefore reports a number that SlotOfCell can resolve without knowing which grid it came from.
std::vector<ItemGrid::Cell> CellsIn(CellHolder holder) {
  std::vector<ItemGrid::Cell> cells;
  for (int cell = 0; cell < ALL_CELL_COUNT; ++cell) {
    const CellPlace place = PlaceOfCell(cell);
    if (place.holder == holder) cells.push_back({cell, place.x, place.y});
  }
  return cells;
}

// The name, then "amount A, level(s) L", then for a crafted slot its quality and rarity.
QString SlotToolTip(const SlotView& view, const std::string& name) {
  // Levels is a text that may hold a list: "3" gives "level 3", while "3,5" has a comma and gives
  // "levels 3,5".
  const bool several = view.Levels.find(',') != std::string::npos;
  // Both wordings are whole sentences so that each can be translated by itself. The three texts go
  // into one arg() call, which replaces in a single pass, so a "%2" inside an item name is left as
  // it is.
  QString text =
      (several ? QCoreApplication::translate("zq8::gui::ItemsPage", "%1\namount %2, levels %3")
               : QCoreApplication::translate("zq8::gui::ItemsPage", "%1\namount %2, level %3"))
          .arg(QString::fromStdString(name), QString::fromStdString(view.Amount),
               QString::fromStdString(view.Levels));
  if (view.Crafted) {
    text += QCoreApplication::translate("zq8::gui::ItemsPage", "\ncrafted, quality %1, rarity %2")
                .arg(QString::fromStdString(view.Quality), QString::fromStdString(view.Rarity));
  }
  return text;
}

}  // namespace

// The widgets must exist before ConnectWidgets attaches to them. The page is a child of the tab
// sheet and is deleted along with it.
ItemsPage::ItemsPage(QWidget* tab_sheet, const SaveModel& model, const GameData& game_data,
                     EditHistory& history)
    : QObject(tab_sheet),
      m_tab_sheet(tab_sheet),
      m_model(model),
      m_game_data(game_data),
      m_history(history),
      m_icons(game_data.ItemIcons) {
  CreateWidgets();
  ConnectWidgets();
}

void ItemsPage::CreateWidgets() {
  m_editor = new ItemEditor(m_model, m_game_data, m_history, m_tab_sheet);
  m_functions_box =
      AddGroupBox("functionsGroup", QT_TRANSLATE_NOOP("zq8::gui::ItemsPage", "Functions"),
                  {10, 304, 174, 136}, m_tab_sheet);

  // The lookup ends in Containers(), which reads both container boxes, so a grid may ask for an id
  // only after the loop below has made both.
  const auto item_id_of = [this](int cell) { return ItemIdOfCell(cell); };
  for (int side = 0; side < 2; ++side) {
    const GridPlan& entry = CONTAINER_GRIDS[side];
    m_container_boxes[side] = AddContainerBox(entry.box_name, entry.left, entry.container);
    auto* scroll_box = new GridScrollBox(m_tab_sheet);
    scroll_box->setObjectName(QString::fromUtf8(entry.scroll_box_name));
    SetClientGeometry(scroll_box, entry.left, GRID_TOP, GRID_WIDTH, GRID_HEIGHT);
    scroll_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes straight to the grid, which takes the arrow keys itself.
    scroll_box->setFocusPolicy(Qt::NoFocus);
    SetIconBackground(scroll_box->viewport());
    m_container_grids[side] = new ItemGrid(CellsIn(entry.holder), m_icons, item_id_of, scroll_box);
    m_container_grids[side]->setObjectName(QString::fromUtf8(entry.grid_name));
    scroll_box->setWidget(m_container_grids[side]);
    scroll_box->verticalScrollBar()->setSingleStep(GRID_HEIGHT / SCROLL_STEPS_PER_PAGE);
    AddGrid(m_container_grids[side]);
    // The container is asked for when the menu is requested, not now, because the user can choose
    // another one in the box at any time.
    AddContainerMenu(
        m_container_grids[side], [this, side] { return m_container_boxes[side]->currentIndex(); },
        true);
    // Called by hand because the box's currentIndexChanged is not connected until ConnectWidgets,
    // so choosing the starting container fills nothing.
    FillContainerGrid(side);
  }
  for (const BoxPlan& entry : EQUIPMENT_BOXES) {
    QGroupBox* box = AddGroupBox(entry.name, entry.title, entry.place, m_tab_sheet);
    auto* grid = new ItemGrid(CellsIn(entry.holder), m_icons, item_id_of, box);
    grid->setObjectName(QString::fromUtf8(entry.grid_name));
    SetIconBackground(grid);
    // The cells start at the client area; where the style's title leaves too little room below
    // it, they rise so that the bottom row stays inside the frame.
    const QRect client = box->contentsRect();
    // QRect::bottom() is the last row inside, hence the + 1. With a client area from 20 to 69 and
    // a grid 54 high, the grid moves to min(20, 70 - 54) = 16 and ends exactly at the frame's
    // inner edge.
    grid->move(client.left(), std::min(client.top(), client.bottom() + 1 - grid->height()));
    AddGrid(grid);
    AddContainerMenu(
        grid, [] { return EQUIPMENT; }, true);
  }
}

void ItemsPage::ConnectWidgets() {
  for (int side = 0; side < 2; ++side) {
    connect(m_container_boxes[side], &QComboBox::currentIndexChanged, this,
            [this, side] { FillContainerGrid(side); });
  }
  // All grids are repainted, as the applied slot may be on show in more than one. m_grids is read
  // when the signal arrives, so the container window's grid is included once it exists.
  connect(m_editor, &ItemEditor::SlotApplied, this, [this] {
    for (ItemGrid* grid : m_grids) grid->update();
  });
  connect(m_editor, &ItemEditor::StatusReport, this, &ItemsPage::StatusReport);
  // Listens to the whole application, since focus can enter the editor through any of its child
  // widgets. OnFocusChanged ignores the signal's arguments and asks IsEditing() instead.
  connect(qApp, &QApplication::focusChanged, this, &ItemsPage::OnFocusChanged);
}

// Registers a grid for repaints and selection and connects its signals. Call it once per grid: a
// second call would connect the handlers again, and one drop would then swap the slots twice.
void ItemsPage::AddGrid(ItemGrid* grid) {
  m_grids.push_back(grid);
  grid->SetToolTipSource([this](int cell) { return ToolTipOfCell(cell); });
  grid->SetBadgeSource([this](int cell) { return BadgeOfCell(cell); });
  connect(grid, &ItemGrid::CellPressed, this, &ItemsPage::SelectCell);
  // Pointing at a cell shows its slot, unless the user is editing the selected one.
  connect(grid, &ItemGrid::CellEntered, this, [this](int cell) {
    if (IsEditing()) return;
    // Pointing changes only the shown cell. The selected cell stays, so that leaving the grid can
    // bring it back, and copy, paste and clear keep acting on it.
    m_shown_cell = cell;
    ShowCellSlot();
  });
  connect(grid, &ItemGrid::CellLeft, this, [this] {
    if (IsEditing()) return;
    m_shown_cell = m_selected_cell;
    ShowCellSlot();
  });
  connect(grid, &ItemGrid::CellDropped, this, &ItemsPage::DropCell);
}

// `container_of` is captured by value, because the function object passed in is usually a
// temporary that is gone by the time a menu is requested.
void ItemsPage::AddContainerMenu(ItemGrid* grid, const std::function<int()>& container_of,
                                 bool offer_window) {
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid, &QWidget::customContextMenuRequested, this,
          [this, grid, container_of, offer_window](QPoint at) {
            // The Menu key asks at no cell in particular: the menu opens at the selected cell.
            if (grid->CellAt(at) < 0 && !grid->FrameRect(m_selected_cell).isEmpty())
              at = grid->FrameRect(m_selected_cell).center();
            emit ContainerMenuRequested(container_of(), grid->mapToGlobal(at), offer_window);
          });
}

QComboBox* ItemsPage::AddContainerBox(const char* name, int left, int container) {
  auto* box = new QComboBox(m_tab_sheet);
  box->setObjectName(QString::fromUtf8(name));
  SetClientGeometry(box, left, 10, GRID_WIDTH, 23);
  // The grids offer every container but the equipment, which has its own boxes.
  AddContainerNames(box, EQUIPMENT);
  // EQUIPMENT doubles as the number of containers numbered before it, so the list opens tall
  // enough for one line per container.
  SetDropDownLines(box, EQUIPMENT);
  box->setCurrentIndex(container);
  return box;
}

// Selecting the cell also reads its slot afresh into the editor, even when that cell was already
// the selected one.
void ItemsPage::RefreshAfterLoad() {
  SelectCell(EQUIPMENT_FIRST_CELL);
  FillContainerGrid(0);
  FillContainerGrid(1);
  for (ItemGrid* grid : m_grids) grid->update();
}

// Supplies what CellToSlot needs to turn a cell into a slot, read from the boxes at each call. The
// same cell thus stands for another slot as soon as its box changes. Before the window is first
// opened, BACKPACK merely fills its place.
GridContainers ItemsPage::Containers() const {
  return {m_container_boxes[0]->currentIndex(), m_container_boxes[1]->currentIndex(),
          m_container_window != nullptr ? m_container_window->Container() : BACKPACK};
}

QString ItemsPage::CaptionOfCell(int cell) const {
  return QString::fromStdString(SlotCaption(CellToSlot(cell, Containers())));
}

// The one check between a cell number and the model: the methods that read or change a slot by
// cell go through it and stop on an empty result.
std::optional<SlotAddress> ItemsPage::SlotOfCell(int cell) const {
  const SlotAddress at = CellToSlot(cell, Containers());
  if (!SlotExists(at)) return std::nullopt;
  return at;
}

uint16_t ItemsPage::ItemIdOfCell(int cell) const {
  const std::optional<SlotAddress> at = SlotOfCell(cell);
  return at ? CopyOf(m_model, *at).ItemId() : 0;
}

QString ItemsPage::ToolTipOfCell(int cell) const {
  const std::optional<SlotAddress> at = SlotOfCell(cell);
  if (!at) return {};
  const SlotCopy slot = CopyOf(m_model, *at);
  // `compact` tells which of the copy's two forms to read; both end up as the same kind of view.
  const SlotView view = slot.compact ? ViewCompactSlot(slot.small) : ViewItemSlot(slot.full);
  // "Backpack slot 5", "Hand", "Spells 1", …
  return tr("%1: %2").arg(CaptionOfCell(cell),
                          SlotToolTip(view, m_editor->Names().NameOf(view.ItemId)));
}

QString ItemsPage::BadgeOfCell(int cell) const {
  const std::optional<SlotAddress> at = SlotOfCell(cell);
  return at ? QString::fromStdString(SlotBadge(CopyOf(m_model, *at))) : QString();
}

// `grid` is the side, 0 or 1. The table holds last indices, so a container whose last index is 9
// shows 10 cells. The box must have a current entry, as its index goes straight into the table.
void ItemsPage::FillContainerGrid(int grid) {
  const int container = m_container_boxes[grid]->currentIndex();
  m_container_grids[grid]->SetShownCount(ContainerLastIndex[container] + 1);
}

// Also replaces a cell shown by pointing, so after a selection the shown and selected cells are
// the same.
void ItemsPage::SelectCell(int cell) {
  m_selected_cell = cell;
  for (ItemGrid* grid : m_grids) grid->SetSelectedCell(cell);
  m_shown_cell = cell;
  ShowCellSlot();
}

// Climbs from the focused widget through its parents. Without a focused widget the loop does not
// run and the answer is false.
bool ItemsPage::IsEditing() const {
  // A popup of the editor's lists is a window of its own, still within the editor.
  for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr;
       widget = widget->parentWidget()) {
    if (widget == m_editor) return true;
  }
  return false;
}

void ItemsPage::OnFocusChanged() {
  // Editing starts with the selected slot, even when the keyboard brought the focus in while the
  // pointer rested on another cell.
  if (IsEditing() && m_shown_cell != m_selected_cell) {
    // Nothing is done when focus leaves the editor: the selected slot stays on show until the
    // pointer next enters a cell.
    m_shown_cell = m_selected_cell;
    ShowCellSlot();
  }
}

void ItemsPage::ShowCellSlot() {
  m_editor->ShowSlot(SlotOfCell(m_shown_cell), CaptionOfCell(m_shown_cell));
}

int ItemsPage::LeftContainer() const {
  return m_container_boxes[0]->currentIndex();
}

ContainerWindow& ItemsPage::OpenContainerWindow(int container) {
  // The window and its grid are built on the first call and reused afterwards.
  if (m_container_window == nullptr) {
    auto* grid = new ItemGrid(
        CellsIn(CellHolder::Window), m_icons, [this](int cell) { return ItemIdOfCell(cell); },
        nullptr);
    grid->setObjectName(QStringLiteral("containerGrid"));
    m_container_window = new ContainerWindow(grid, container, m_tab_sheet->window());
    connect(m_container_window, &ContainerWindow::ContainerChosen, this,
            [grid](int chosen) { grid->SetShownCount(ContainerLastIndex[chosen] + 1); });
    // The window was given its container before ContainerChosen was connected, so the first count
    // is set here.
    grid->SetShownCount(ContainerLastIndex[container] + 1);
    // Earlier SelectCell calls could not reach this grid, as it joins m_grids only in the next
    // step.
    grid->SetSelectedCell(m_selected_cell);
    AddGrid(grid);
    AddContainerMenu(
        grid, [this] { return m_container_window->Container(); }, false);
  }
  m_container_window->ShowContainer(container);
  m_container_window->show();
  m_container_window->raise();
  m_container_window->activateWindow();
  return *m_container_window;
}

void ItemsPage::ShowSlot(const SlotAddress& place) {
  if (!SlotExists(place)) return;
  int cell = EQUIPMENT_FIRST_CELL + place.slot;
  if (place.container != EQUIPMENT) {
    // The box must change before SelectCell, which resolves the cell through the box's current
    // container. The left grid's cells are numbered like slots: slot 5 of STORAGE switches the
    // left box to STORAGE and selects cell 5, while equipment slot 2 is cell EQUIPMENT_FIRST_CELL
    // + 2 and leaves the box alone.
    m_container_boxes[0]->setCurrentIndex(place.container);
    cell = place.slot;
  }
  SelectCell(cell);
  for (ItemGrid* grid : m_grids) grid->ScrollCellIntoView(cell);
}

void ItemsPage::ShowModel() {
  for (ItemGrid* grid : m_grids) grid->update();
  ShowCellSlot();
}

// Runs `move` through the history under `name`. Returns true when it was not refused; otherwise
// reports the item, slot and reason and returns false, so that callers leave the selection alone.
bool ItemsPage::MoveSlots(const QString& name,
                          const std::function<std::optional<SlotRefusal>(SaveModel&)>& move) {
  std::optional<SlotRefusal> refusal;
  // The refusal comes back through the captured reference, so this depends on Apply running the
  // function before it returns.
  m_history.Apply(name, [&](SaveModel& model) { refusal = move(model); });
  if (!refusal) return true;
  emit StatusReport(tr("%1 cannot go into %2: %3")
                        .arg(QString::fromStdString(m_editor->Names().NameOf(refusal->ItemId)),
                             QString::fromStdString(SlotCaption(refusal->Slot)),
                             QString::fromStdString(refusal->Reason)));
  return false;
}

void ItemsPage::ShowChangedCell(int cell) {
  for (ItemGrid* grid : m_grids) grid->update();
  SelectCell(cell);
}

void ItemsPage::CopySlot() {
  const std::optional<SlotAddress> at = SlotOfCell(m_selected_cell);
  if (!at) return;
  // The copy outlasts later selections, and pasting does not use it up, so it can be pasted
  // repeatedly.
  m_copy = CopyOf(m_model, *at);
  m_has_copy = true;
}

void ItemsPage::PasteSlot() {
  const std::optional<SlotAddress> to = SlotOfCell(m_selected_cell);
  if (!m_has_copy || !to) return;
  const SlotCopy copy = m_copy;
  if (MoveSlots(tr("Paste into %1").arg(CaptionOfCell(m_selected_cell)),
                [copy, to = *to](SaveModel& model) { return zq8::PutSlot(model, copy, to); })) {
    ShowChangedCell(m_selected_cell);
  }
}

void ItemsPage::ClearSlot() {
  const std::optional<SlotAddress> at = SlotOfCell(m_selected_cell);
  if (!at) return;
  // The zq8:: is required: inside this class the bare name finds the member ClearSlot(), which
  // takes no arguments. The same holds for zq8::CopySlot in DropCell.
  m_history.Apply(tr("Clear %1").arg(CaptionOfCell(m_selected_cell)),
                  [at = *at](SaveModel& model) { zq8::ClearSlot(model, at); });
  ShowChangedCell(m_selected_cell);
}

// The cells may lie in different grids. On success the target becomes the selected cell; a refused
// drop keeps the selection, and MoveSlots has already reported why.
void ItemsPage::DropCell(int source, int target, bool copy) {
  const std::optional<SlotAddress> from = SlotOfCell(source);
  const std::optional<SlotAddress> to = SlotOfCell(target);
  // Both grids may show the same container: two cells, one slot.
  if (!from || !to || *from == *to) return;
  if (copy) {
    if (MoveSlots(
            tr("Copy %1 to %2").arg(CaptionOfCell(source), CaptionOfCell(target)),
            [from = *from, to = *to](SaveModel& model) { return zq8::CopySlot(model, from, to); }))
      ShowChangedCell(target);
    return;
  }
  // A swap is refused whole when either slot cannot take the other's item.
  if (MoveSlots(tr("Swap %1 and %2").arg(CaptionOfCell(source), CaptionOfCell(target)),
                [from = *from, to = *to](SaveModel& model) { return SwapSlots(model, from, to); }))
    ShowChangedCell(target);
}

}  // namespace zq8::gui
