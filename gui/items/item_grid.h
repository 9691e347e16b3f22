// A painted grid of item cells: icons under rounded frames, with selection, hover and presses.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QScrollArea>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QComboBox;
class QPainter;

namespace zq8::gui {

class ItemIconImages;

/// Gives `widget` the colour the icons were made on, whatever the desktop's colours are.
void SetIconBackground(QWidget* widget);
/// Lists the first `count` containers in a container box, as the grids name them ("backpack").
void AddContainerNames(QComboBox* box, int count);

/// Draws a fixed set of cells on a 50-pixel lattice: each cell's icon stretched to 46 x 46 under
/// a dashed black rounded frame (solid aqua when selected), both ANDed with what lies below, and
/// the cell's badge (an amount, a level) in the icon's lower right corner.
/// Only the first ShownCount() cells are drawn and hit; the pointer counts as over a cell while
/// it is inside the cell's 48 x 48 frame. A click or Tab gives the grid the keyboard focus; then
/// the arrow keys, Home, End, Page Up and Page Down choose a cell as a press would, scrolling it
/// into view. A cell dragged onto a cell of any grid of the page asks for a swap, or with Ctrl
/// held a copy.
class ItemGrid final : public QWidget {
  Q_OBJECT
 public:
  struct Cell {
    int number;  // the page's cell number
    int x;       // top-left corner inside the grid, a multiple of 50
    int y;
  };
  using ItemIdOfCell = std::function<uint16_t(int cell)>;
  using ToolTipOfCell = std::function<QString(int cell)>;
  using BadgeOfCell = std::function<QString(int cell)>;

  /// `icons` are indexed by item id; an id without an icon shows icon 0.
  ItemGrid(std::vector<Cell> cells, const ItemIconImages& icons, ItemIdOfCell item_id_of,
           QWidget* parent);

  /// Shows the first `count` cells and sizes the grid to them; a hovered cell that is no longer
  /// shown is left.
  void SetShownCount(int count);
  int ShownCount() const { return m_shown_count; }
  /// Lays the cells out again in reading order, `columns` to a row (at least one).
  void SetColumns(int columns);
  int Columns() const { return m_columns; }
  /// Moves the highlight; cells of other grids are simply not here.
  void SetSelectedCell(int cell);
  /// Scrolls the cell into view when it is one of this grid's shown cells.
  void ScrollCellIntoView(int cell);
  /// The frame of a cell of this grid, in grid coordinates (empty when not here).
  QRect FrameRect(int cell) const;
  /// The shown cell at a point of the grid, or -1.
  int CellAt(QPoint point) const;

  /// The type of the drag data: the dragged cell's number as decimal text.
  static constexpr const char* CELL_MIME_TYPE = "application/x-zq8-item-cell";
  /// Gives the tool-tip of a cell; asked only when the pointer rests on the cell.
  void SetToolTipSource(ToolTipOfCell tool_tip_of) { m_tool_tip_of = std::move(tool_tip_of); }
  /// Gives the badge of a cell, "" for none; asked for each cell painted.
  void SetBadgeSource(BadgeOfCell badge_of) { m_badge_of = std::move(badge_of); }

 signals:
  /// A press on a cell, or a key that moves the selection to it.
  void CellPressed(int cell);
  void CellEntered(int cell);
  void CellLeft(int cell);
  /// A cell was dropped onto `target`; `copy` when Ctrl was held.
  void CellDropped(int source, int target, bool copy);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int IndexAt(QPoint point) const;
  /// Fills the lattice index from the cells' places.
  void IndexLattice();
  void DrawBadge(QPainter& painter, const Cell& cell, const QString& badge) const;
  /// The shown cell a key moves the selection to, -1 when there is none that way, or -2 when the
  /// key is not one of the grid's.
  int KeyTarget(int key) const;
  /// The shown cell `steps` places after (or, negative, before) lattice position `from` in
  /// reading order, going no further than the first or last; -1 when there is none.
  int ShownCellFrom(int from, int steps) const;
  /// The shown cell at a place of the lattice, or -1 (outside it, or not shown).
  int ShownCellAt(int at) const;
  void ScrollToCell(int index);
  int IndexOf(int cell) const;
  void Hover(int index);
  const QImage& IconOf(int cell) const;
  void StartDrag(int cell);
  static bool IsCellDrag(const QDropEvent* event);
  /// The cell a drag event points at, or -1 when the drag is not a cell of this page.
  int DropTarget(QDropEvent* event) const;

  std::vector<Cell> m_cells;
  const ItemIconImages& m_icons;
  ItemIdOfCell m_item_id_of;
  ToolTipOfCell m_tool_tip_of;
  BadgeOfCell m_badge_of;
  int m_columns = 0;
  int m_rows = 0;
  std::vector<int> m_index_at;  // lattice position (row * columns + column) -> cell index, or -1
  int m_shown_count = 0;
  int m_selected = -1;  // cell index, -1 when the selection is elsewhere
  int m_hovered = -1;
  int m_pressed_cell = -1;  // the cell a left press landed on, until release or a drag
  QPoint m_press_point;
  QFont m_badge_font;
  mutable QHash<QString, QImage> m_badges;  // by text, drawn for m_badge_ratio
  mutable qreal m_badge_ratio = 0;
};

/// The scroll box of a grid. Tab leaves the grid where it is scrolled: a plain QScrollArea would
/// scroll its content to show the widget that had the focus, as the focus leaves it.
class GridScrollBox final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

}  // namespace zq8::gui
