// The container window: a container box over a scroll box whose grid is laid out to its width.
#include "gui/items/container_window.h"

#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/save/save_model.h"
#include "gui/editors/caption_text.h"
#include "gui/items/item_cells.h"
#include "gui/items/item_grid.h"
#include "gui/items/item_list.h"

namespace zq8::gui {

namespace {

// At first ten columns and eight rows of cells; the user may make it any size.
constexpr int START_COLUMNS = 10;
constexpr int START_ROWS = 8;

}  // namespace

// The order matters: the box gets its first container before its signal is connected, so
// construction emits no ContainerChosen. The title is therefore set by hand, and the first filling
// of the grid is left to the owner.
ContainerWindow::ContainerWindow(ItemGrid* grid, int container, QWidget* parent)
    : QWidget(parent, Qt::Window), m_grid(grid) {
  setObjectName(QStringLiteral("containerWindow"));
  CreateWidgets(container);
  ConnectWidgets();
  UpdateTitle();
}

void ContainerWindow::CreateWidgets(int container) {
  m_container_box = new QComboBox(this);
  m_container_box->setObjectName(QStringLiteral("windowContainerBox"));
  AddContainerNames(m_container_box, CONTAINER_COUNT);
  SetDropDownLines(m_container_box, CONTAINER_COUNT);
  m_container_box->setCurrentIndex(container);

  m_scroll_box = new QScrollArea(this);
  m_scroll_box->setObjectName(QStringLiteral("containerGridArea"));
  m_scroll_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always there, so that the columns do not change when a container needs no scrolling.
  m_scroll_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_scroll_box->setFocusPolicy(Qt::NoFocus);
  SetIconBackground(m_scroll_box->viewport());
  // The scroll box becomes the grid's parent and deletes it along with itself.
  m_scroll_box->setWidget(m_grid);
  m_scroll_box->verticalScrollBar()->setSingleStep(CELL_PITCH / 2);
  // The viewport is watched rather than the window, as its width alone decides the number of
  // columns.
  m_scroll_box->viewport()->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_container_box, 0, Qt::AlignLeft);
  layout->addWidget(m_scroll_box, 1);

  const int frame = 2 * m_scroll_box->frameWidth();
  const int bar = m_scroll_box->verticalScrollBar()->sizeHint().width();
  // Room for one whole cell, so that the grid always gets at least one column.
  m_scroll_box->setMinimumSize(CELL_PITCH + bar + frame, CELL_PITCH + frame);
  const QMargins margins = layout->contentsMargins();
  // Adds all that surrounds the cells, so that the viewport itself comes to 10 * 50 = 500 by 8 *
  // 50 = 400 pixels.
  resize(START_COLUMNS * CELL_PITCH + bar + frame + margins.left() + margins.right(),
         START_ROWS * CELL_PITCH + frame + m_container_box->sizeHint().height() +
             layout->spacing() + margins.top() + margins.bottom());
  FitColumns();
}

void ContainerWindow::ConnectWidgets() {
  // The title changes first, so listeners to ContainerChosen find it up to date.
  connect(m_container_box, &QComboBox::currentIndexChanged, this, [this](int container) {
    UpdateTitle();
    emit ContainerChosen(container);
  });
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
}

// Choosing the container already shown changes no index, so ContainerChosen is not emitted and the
// grid is not filled again.
void ContainerWindow::ShowContainer(int container) {
  m_container_box->setCurrentIndex(container);
}

int ContainerWindow::Container() const {
  return m_container_box->currentIndex();
}

// Only takes note of the resize and passes it on, so the normal handling still happens.
bool ContainerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_scroll_box->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QWidget::eventFilter(watched, event);
}

void ContainerWindow::FitColumns() {
  // Rounds down to whole cells: a width of 530 gives 10 columns and leaves 30 pixels empty.
  m_grid->SetColumns(m_scroll_box->viewport()->width() / CELL_PITCH);
}

void ContainerWindow::UpdateTitle() {
  setWindowTitle(tr("%1 - Container").arg(CaptionText(CONTAINER_NAMES[Container()].caption)));
}

}  // namespace zq8::gui
