// Painting and hit-testing of the item cells; the frames are drawn once and blitted with AND.
#include "gui/items/item_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <algorithm>

#include "core/gamedata/icon_decoder.h"
#include "gui/editors/caption_text.h"
#include "gui/items/item_cells.h"
#include "gui/items/item_list.h"

namespace zq8::gui {

namespace {

// Paints a set of cells and turns mouse, keyboard and drag input into signals that carry page cell
// numbers; no slot is written here. Each cell's place is held twice, as pixels in m_cells and as a
// lattice position in m_index_at, so IndexLattice has to run after the pixels change. Painting,
// hit-testing and the keys look cells up through that lattice and pass over indexes from
// m_shown_count on. A press or a key only emits CellPressed: the highlight moves when
// SetSelectedCell is called.
constexpr int ICON_SIZE = CELL_PITCH - 2 * IMAGE_INSET;   // 46
constexpr int FRAME_SIZE = CELL_PITCH - 2 * FRAME_INSET;  // 48
// 48 / 8 = 6. drawRoundedRect takes radii, so the corner's diameter is 12, a quarter of 48.
constexpr int FRAME_CORNER = FRAME_SIZE / 8;              // a quarter of the side, as a diameter
constexpr int FOCUS_FRAME_WIDTH = 2;
constexpr int BADGE_FONT_PIXELS = 11;
constexpr int BADGE_HEIGHT = 13;
constexpr int BADGE_PADDING = 2;  // on each side of the text

// A rounded frame on white: ANDed onto the cell, the white leaves the icon as it is and only the
// line shows.
QImage MakeFrame(const QColor& colour, Qt::PenStyle style) {
  QImage frame(FRAME_SIZE, FRAME_SIZE, QImage::Format_RGB32);
  frame.fill(Qt::white);
  QPainter painter(&frame);
  painter.setPen(QPen(colour, 1, style));
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so 47 x 47 fills
  // the 48 x 48 image without losing the right and bottom lines.
  painter.drawRoundedRect(QRect(0, 0, FRAME_SIZE - 1, FRAME_SIZE - 1), FRAME_CORNER, FRAME_CORNER);
  return frame;
}

const QImage& PlainFrame() {
  static const QImage frame = MakeFrame(Qt::black, Qt::DashLine);
  return frame;
}

// ANDing with aqua clears the red channel and keeps green and blue: a pixel C0A080 under the line
// becomes 00A080.
const QImage& SelectedFrame() {
  static const QImage frame = MakeFrame(QColor(0x00, 0xFF, 0xFF), Qt::SolidLine);
  return frame;
}

}  // namespace

// Changes the Window role alone, which is the colour ItemGrid::paintEvent fills its background
// with.
void SetIconBackground(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor::fromRgba(IconBackground));
  widget->setPalette(palette);
}

// `count` is not checked against CONTAINER_NAMES here, so it must not exceed the table's length.
// Names are appended in table order, so in a box that was empty the row number is the container's
// index.
void AddContainerNames(QComboBox* box, int count) {
  for (int shown = 0; shown < count; ++shown) {
    box->addItem(CaptionText(CONTAINER_NAMES[shown].caption).toLower());
  }
}

ItemGrid::ItemGrid(std::vector<Cell> cells, const ItemIconImages& icons, ItemIdOfCell item_id_of,
                   QWidget* parent)
    : QWidget(parent),
      m_cells(std::move(cells)),
      m_icons(icons),
      m_item_id_of(std::move(item_id_of)) {
  // Has to come before SetShownCount, which takes the grid's width from m_columns.
  IndexLattice();
  m_badge_font = font();
  m_badge_font.setPixelSize(BADGE_FONT_PIXELS);
  m_badge_font.setBold(true);
  // Qt no longer clears the background before a paint, so paintEvent must cover the whole area it
  // is given.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, move events arrive only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  SetShownCount(static_cast<int>(m_cells.size()));
}

// The lattice is just large enough for the furthest cell, hidden ones included: a cell at x = 200
// gives 200 / 50 + 1 = 5 columns. Places without a cell stay -1. Coordinates must not be negative,
// and of two cells at one place the later one is found.
void ItemGrid::IndexLattice() {
  m_columns = 0;
  m_rows = 0;
  for (const Cell& cell : m_cells) {
    m_columns = std::max(m_columns, cell.x / CELL_PITCH + 1);
    m_rows = std::max(m_rows, cell.y / CELL_PITCH + 1);
  }
  m_index_at.assign(m_columns * m_rows, -1);
  for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
    m_index_at[m_cells[i].y / CELL_PITCH * m_columns + m_cells[i].x / CELL_PITCH] = i;
  }
}

// With 5 columns, cell index 7 goes to x = 100, y = 50. Cell indexes do not change, so the
// selection and the hovered cell stay valid. With fewer cells than `columns`, m_columns ends up as
// the number of cells, because IndexLattice counts only the columns in use.
void ItemGrid::SetColumns(int columns) {
  columns = std::max(columns, 1);
  if (columns == m_columns) return;
  for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
    m_cells[i].x = CELL_PITCH * (i % columns);
    m_cells[i].y = CELL_PITCH * (i / columns);
  }
  IndexLattice();
  SetShownCount(m_shown_count);
}

void ItemGrid::SetShownCount(int count) {
  m_shown_count = std::clamp(count, 0, static_cast<int>(m_cells.size()));
  int height = 0;
  // The height follows the lowest shown cell, while the width below always spans the whole
  // lattice, so hiding cells shortens the grid but does not narrow it.
  for (int i = 0; i < m_shown_count; ++i) height = std::max(height, m_cells[i].y + CELL_PITCH);
  resize(m_columns * CELL_PITCH, height);
  // Hidden cells remain in m_cells, so Hover can still report the number of the cell being left.
  if (m_hovered >= m_shown_count) Hover(-1);
  update();
}

void ItemGrid::SetSelectedCell(int cell) {
  // A number from another grid gives -1, which clears the highlight here. That lets the same
  // number be handed to several grids.
  const int index = IndexOf(cell);
  if (index == m_selected) return;
  if (m_selected >= 0) update(FrameRect(m_cells[m_selected].number));
  m_selected = index;
  if (m_selected >= 0) update(FrameRect(cell));
}

QRect ItemGrid::FrameRect(int cell) const {
  const int index = IndexOf(cell);
  if (index < 0) return {};
  return {m_cells[index].x + FRAME_INSET, m_cells[index].y + FRAME_INSET, FRAME_SIZE, FRAME_SIZE};
}

bool ItemGrid::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const int index = IndexAt(help->pos());
  if (index < 0 || !m_tool_tip_of) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  const int cell = m_cells[index].number;
  // Given the frame's rectangle, Qt hides the tip once the pointer leaves it.
  QToolTip::showText(help->globalPos(), m_tool_tip_of(cell), this, FrameRect(cell));
  return true;
}

void ItemGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, palette().color(QPalette::Window));
  // Only the rows and columns that the damaged area touches are visited: y from 120 to 259 gives
  // rows 2 to 5. The limits keep the lookups inside m_index_at.
  const int first_row = std::max(area.top() / CELL_PITCH, 0);
  const int last_row = std::min(area.bottom() / CELL_PITCH, m_rows - 1);
  const int first_column = std::max(area.left() / CELL_PITCH, 0);
  const int last_column = std::min(area.right() / CELL_PITCH, m_columns - 1);
  const auto for_each_visible = [&](auto&& draw) {
    for (int row = first_row; row <= last_row; ++row) {
      for (int column = first_column; column <= last_column; ++column) {
        const int index = m_index_at[row * m_columns + column];
        if (index >= 0 && index < m_shown_count) draw(index);
      }
    }
  };
  // Without icons the cells still get their frames and badges.
  if (!m_icons.empty())
    for_each_visible([&](int index) {
      const Cell& cell = m_cells[index];
      painter.drawImage(QRect(cell.x + IMAGE_INSET, cell.y + IMAGE_INSET, ICON_SIZE, ICON_SIZE),
                        IconOf(cell.number));
    });
  // Every frame in one pass, so that the raster operation is switched once.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  for_each_visible([&](int index) {
    const Cell& cell = m_cells[index];
    painter.drawImage(cell.x + FRAME_INSET, cell.y + FRAME_INSET,
                      index == m_selected ? SelectedFrame() : PlainFrame());
  });
  // Back to normal blending, or the badges would be ANDed onto the icons too.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (m_badge_of) {
    for_each_visible([&](int index) {
      const QString badge = m_badge_of(m_cells[index].number);
      if (!badge.isEmpty()) DrawBadge(painter, m_cells[index], badge);
    });
  }
  // The keyboard's place: the style's focus frame around the selected cell.
  if (hasFocus() && m_selected >= 0 && m_selected < m_shown_count) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(m_cells[m_selected].x, m_cells[m_selected].y, CELL_PITCH, CELL_PITCH);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
  // The grid that has the keyboard shows it, around the part in sight, wherever its selection is.
  if (hasFocus()) {
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(palette().color(QPalette::Highlight), FOCUS_FRAME_WIDTH);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its line, so half its width lies outside the rectangle; moving each
    // side in by 1 keeps the 2-pixel frame in sight.
    const int inset = FOCUS_FRAME_WIDTH / 2;
    painter.drawRect(visibleRegion().boundingRect().adjusted(inset, inset, -inset, -inset));
  }
}

// White text on a dark plate, readable on any icon, inside the icon's lower right corner. The few
// badges there are (amounts 2..9, levels) are drawn once each and then copied.
void ItemGrid::DrawBadge(QPainter& painter, const Cell& cell, const QString& badge) const {
  const qreal ratio = devicePixelRatioF();
  // The cached plates fit one pixel ratio only, so a move to a screen with another ratio discards
  // them all.
  if (ratio != m_badge_ratio) {
    m_badges.clear();
    m_badge_ratio = ratio;
  }
  auto found = m_badges.constFind(badge);
  if (found == m_badges.cend()) {
    const int width = QFontMetrics(m_badge_font).horizontalAdvance(badge) + 2 * BADGE_PADDING;
    // The image is sized in device pixels: a text 7 wide gives a plate of 11 x 13, stored as 22 x
    // 26 at ratio 2. Once the ratio is set on it, drawing uses the logical size again.
    QImage plate(QSize(width, BADGE_HEIGHT) * ratio, QImage::Format_ARGB32_Premultiplied);
    plate.setDevicePixelRatio(ratio);
    plate.fill(QColor(0, 0, 0, 176));
    QPainter text(&plate);
    text.setFont(m_badge_font);
    text.setPen(Qt::white);
    text.drawText(QRect(0, 0, width, BADGE_HEIGHT), Qt::AlignCenter, badge);
    text.end();
    found = m_badges.insert(badge, plate);
  }
  // The logical size is needed here, not the pixel size: a plate 11 wide starts at cell.x + 2 + 46
  // - 11 = cell.x + 37.
  const QSize size = found->deviceIndependentSize().toSize();
  painter.drawImage(cell.x + IMAGE_INSET + ICON_SIZE - size.width(),
                    cell.y + IMAGE_INSET + ICON_SIZE - size.height(), *found);
}

void ItemGrid::keyPressEvent(QKeyEvent* event) {
  // Keys with Ctrl or Alt belong to the menus.
  const int target = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                         ? -2
                         : KeyTarget(event->key());
  if (target == -2) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A key of the grid is taken even when there is no cell that way, so that it does not go on to
  // the scroll box and scroll it.
  event->accept();
  if (target < 0) return;
  emit CellPressed(m_cells[target].number);
  ScrollToCell(target);
}

int ItemGrid::KeyTarget(int key) const {
  const bool here = m_selected >= 0 && m_selected < m_shown_count;
  const int position =
      here ? m_cells[m_selected].y / CELL_PITCH * m_columns + m_cells[m_selected].x / CELL_PITCH
           : -1;
  const int lattice = m_columns * m_rows;
  // Rows that the scroll box shows at once, for Page Up and Page Down.
  const QWidget* view = parentWidget();
  // Inside a scroll box the parent is the viewport: a height of 220 gives 4 rows, and a very low
  // one still gives 1.
  const int page_rows = std::max(1, (view ? view->height() : CELL_PITCH) / CELL_PITCH);
  switch (key) {
    case Qt::Key_Home:
      return ShownCellFrom(-1, 1);
    case Qt::Key_End:
      return ShownCellFrom(lattice, -1);
    default:
      break;
  }
  // Without a selected cell here, any move starts at the first cell.
  if (!here) {
    const bool move = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                      key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    return move ? ShownCellFrom(-1, 1) : -2;
  }
  switch (key) {
    case Qt::Key_Left:
      // Left and Right follow reading order: they skip gaps and hidden cells and run on into the
      // neighbouring row.
      return ShownCellFrom(position, -1);
    case Qt::Key_Right:
      return ShownCellFrom(position, 1);
    case Qt::Key_Up:
      // Up and Down look at exactly one place, a row away. A gap or a hidden cell there gives -1,
      // and the selection stays put.
      return ShownCellAt(position - m_columns);
    case Qt::Key_Down:
      return ShownCellAt(position + m_columns);
    case Qt::Key_PageUp:
      return ShownCellFrom(position, -page_rows * m_columns);
    case Qt::Key_PageDown:
      return ShownCellFrom(position, page_rows * m_columns);
    default:
      return -2;
  }
}

int ItemGrid::ShownCellAt(int at) const {
  const int index = at >= 0 && at < m_columns * m_rows ? m_index_at[at] : -1;
  return index >= 0 && index < m_shown_count ? index : -1;
}

int ItemGrid::ShownCellFrom(int from, int steps) const {
  const int lattice = m_columns * m_rows;
  // The first shown place at least `steps` away, or the last shown one on the way.
  const int direction = steps > 0 ? 1 : -1;
  // Keeps the latest shown cell passed, as the answer when the lattice ends early. From position 3
  // with 20 steps and places 0 to 17 shown, the scan never gets 20 away and returns the cell at
  // 17.
  int found = -1;
  for (int at = from + direction; at >= 0 && at < lattice; at += direction) {
    const int index = ShownCellAt(at);
    if (index < 0) continue;
    found = index;
    if (std::abs(at - from) >= std::abs(steps)) break;
  }
  return found;
}

void ItemGrid::ScrollCellIntoView(int cell) {
  const int index = IndexOf(cell);
  if (index >= 0 && index < m_shown_count) ScrollToCell(index);
}

void ItemGrid::ScrollToCell(int index) {
  // The grid is the scroll box's content: its coordinates are the content's.
  for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    if (auto* scroll_box = qobject_cast<QScrollArea*>(ancestor)) {
      const int half = CELL_PITCH / 2;
      // The cell's centre with a margin of half a cell covers all of it: for x = 100, 125 plus and
      // minus 25 is 100 to 150.
      scroll_box->ensureVisible(m_cells[index].x + half, m_cells[index].y + half, half, half);
      return;
    }
  }
}

void ItemGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The focus frames are drawn in paintEvent, so they appear or vanish only with a repaint.
  update();
}

void ItemGrid::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

int ItemGrid::CellAt(QPoint point) const {
  const int index = IndexAt(point);
  return index >= 0 ? m_cells[index].number : -1;
}

void ItemGrid::mousePressEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  // Any button on a cell emits CellPressed, but only the left one can begin a drag.
  m_pressed_cell = event->button() == Qt::LeftButton ? cell : -1;
  m_press_point = event->position().toPoint();
  if (cell >= 0) emit CellPressed(cell);
}

void ItemGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (m_pressed_cell >= 0 && (event->buttons() & Qt::LeftButton) &&
      (point - m_press_point).manhattanLength() >= QApplication::startDragDistance()) {
    const int cell = m_pressed_cell;
    // Cleared before the drag starts, because the drag may swallow the release that would
    // otherwise clear it, and a later move must not start a second one.
    m_pressed_cell = -1;
    StartDrag(cell);
    return;
  }
  Hover(IndexAt(point));
}

void ItemGrid::mouseReleaseEvent(QMouseEvent*) {
  m_pressed_cell = -1;
}

void ItemGrid::StartDrag(int cell) {
  auto* data = new QMimeData;
  // Carries the page's cell number, not the index, since the drop may land in another grid with
  // its own indexes.
  data->setData(QLatin1String(CELL_MIME_TYPE), QByteArray::number(cell));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  // The pointer carries the item's icon.
  const QImage& icon = IconOf(cell);
  if (!icon.isNull()) {
    drag->setPixmap(QPixmap::fromImage(icon.scaled(ICON_SIZE, ICON_SIZE)));
    drag->setHotSpot(QPoint(ICON_SIZE / 2, ICON_SIZE / 2));
  }
  // The result is not used: the grid that receives the drop reports it through CellDropped.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

// Only cells dragged from this window's grids: another program's data is not a cell.
bool ItemGrid::IsCellDrag(const QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  // source() is null for a drag begun in another program, and the cast then gives null as well.
  return data != nullptr && data->hasFormat(QLatin1String(CELL_MIME_TYPE)) &&
         qobject_cast<ItemGrid*>(event->source()) != nullptr;
}

int ItemGrid::DropTarget(QDropEvent* event) const {
  return IsCellDrag(event) ? CellAt(event->position().toPoint()) : -1;
}

void ItemGrid::dragEnterEvent(QDragEnterEvent* event) {
  // Accepted anywhere on the grid, even between frames, because Qt sends move events only after
  // the enter was accepted. dragMoveEvent then decides point by point.
  if (IsCellDrag(event)) event->acceptProposedAction();
}

void ItemGrid::dragMoveEvent(QDragMoveEvent* event) {
  if (DropTarget(event) >= 0) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void ItemGrid::dropEvent(QDropEvent* event) {
  const int target = DropTarget(event);
  if (target < 0) return;
  bool ok = false;
  const int source = event->mimeData()->data(QLatin1String(CELL_MIME_TYPE)).toInt(&ok);
  if (!ok) return;
  const bool copy = event->modifiers().testFlag(Qt::ControlModifier);
  event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
  event->accept();
  // A cell dropped onto itself is reported too, with `source` equal to `target`, and `source` may
  // belong to another grid.
  emit CellDropped(source, target, copy);
}

void ItemGrid::leaveEvent(QEvent*) {
  Hover(-1);
}

// Scrolling moves the grid under a pointer that stays where it is.
void ItemGrid::moveEvent(QMoveEvent*) {
  if (underMouse()) Hover(IndexAt(mapFromGlobal(QCursor::pos())));
  // Scrolled: the focus frame keeps to the part in sight, not to the pixels moved with the cells.
  if (hasFocus()) update();
}

int ItemGrid::IndexAt(QPoint point) const {
  // Division rounds towards zero, so without this test x = -10 would count as column 0.
  if (point.x() < 0 || point.y() < 0) return -1;
  const int column = point.x() / CELL_PITCH;
  const int row = point.y() / CELL_PITCH;
  if (column >= m_columns || row >= m_rows) return -1;
  const int index = m_index_at[row * m_columns + column];
  if (index < 0 || index >= m_shown_count) return -1;
  const int x = point.x() % CELL_PITCH;
  const int y = point.y() % CELL_PITCH;
  // The frame covers offsets 1 to 48 of the 50, so the point (149, 60) lies in column 2 at offset
  // 49 and hits nothing: neighbouring frames are 2 pixels apart.
  const bool in_frame = x >= FRAME_INSET && x < FRAME_INSET + FRAME_SIZE && y >= FRAME_INSET &&
                        y < FRAME_INSET + FRAME_SIZE;
  return in_frame ? index : -1;
}

int ItemGrid::IndexOf(int cell) const {
  const auto it = std::find_if(m_cells.begin(), m_cells.end(),
                               [cell](const Cell& c) { return c.number == cell; });
  return it == m_cells.end() ? -1 : static_cast<int>(it - m_cells.begin());
}

void ItemGrid::Hover(int index) {
  if (index == m_hovered) return;
  const int left = m_hovered;
  // Stored before the signals go out, so that a slot calling back into the grid finds the new
  // state. The cell left is reported before the cell entered.
  m_hovered = index;
  if (left >= 0) emit CellLeft(m_cells[left].number);
  if (index >= 0) emit CellEntered(m_cells[index].number);
}

const QImage& ItemGrid::IconOf(int cell) const {
  // The id is asked for on every call and never kept, so a changed slot shows its new icon at the
  // next paint.
  const uint16_t item_id = m_item_id_of(cell);
  return m_icons[item_id < m_icons.size() ? item_id : 0];
}

}  // namespace zq8::gui
