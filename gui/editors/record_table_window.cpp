// The record table windows: a sorted view, the "Max" commands of a column and the refusal line.
#include "gui/editors/record_table_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/editors/row_number_header.h"
#include "gui/editors/text_cell_delegate.h"

namespace zq8::gui {

RecordTableWindow::RecordTableWindow(RecordKind kind, const SaveModel& model, EditHistory& history,
                                     const QStringList& people_names, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_model(new RecordTableModel(kind, model, history, people_names, this)) {
  CreateWidgets(kind);
  ConnectWidgets();
}

void RecordTableWindow::CreateWidgets(RecordKind kind) {
  const bool people = kind == RecordKind::People;
  setObjectName(people ? QStringLiteral("villagersTable") : QStringLiteral("animalsTable"));
  setWindowTitle(people ? tr("Villagers") : tr("Animals"));

  m_sorted = new QSortFilterProxyModel(this);
  m_sorted->setSourceModel(m_model);
  m_sorted->setSortRole(RecordTableModel::SORT_ROLE);
  m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
  // A row stays where it is while its values are edited; a click on a header sorts again.
  m_sorted->setDynamicSortFilter(false);

  m_view = new QTableView(this);
  m_view->setObjectName(QStringLiteral("recordView"));
  m_view->setVerticalHeader(new RowNumberHeader(m_view));
  // Rows are one line high: a name too long for its cell is cut with "…" after as many letters as
  // fit, not after its last whole word. The delegate lays each text out once, not per drawing.
  m_view->setWordWrap(false);
  m_view->setItemDelegate(new TextCellDelegate(m_view));
  // Row heights and sorting are set before the rows come: each would otherwise have the header
  // measure its 200 labels again.
  m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
  // Record order until a header is clicked: with the indicator cleared first, enabling sorting
  // does not sort by the first column only to be undone.
  m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  m_view->setSortingEnabled(true);
  m_view->setModel(m_sorted);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  // Widths from the font, not from the cells: measuring 200 rows would double the time to open.
  const QFontMetrics metrics = m_view->fontMetrics();
  m_view->horizontalHeader()->setStretchLastSection(true);
  m_view->setColumnWidth(RecordTableModel::NAME_COLUMN,
                         metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMMMM")));
  for (int column = 1; column < m_model->columnCount(); ++column) {
    m_view->setColumnWidth(column, metrics.horizontalAdvance(QStringLiteral("4294967295")) + 16);
  }

  m_max_column_button = new QPushButton(tr("Max Column"), this);
  m_max_column_button->setObjectName(QStringLiteral("maxColumnButton"));
  m_max_column_button->setToolTip(
      tr("Sets the chosen cell's column of every record to the largest value its field holds"));
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("recordMessage"));
  m_message->setWordWrap(true);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_message, 1);
  bottom->addWidget(m_max_column_button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_view);
  layout->addLayout(bottom);
  resize(people ? QSize(800, 560) : QSize(800, 640));
}

void RecordTableWindow::ConnectWidgets() {
  connect(m_view->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          &RecordTableWindow::ShowHeaderMenu);
  connect(m_max_column_button, &QPushButton::clicked, this, &RecordTableWindow::MaxCurrentColumn);
  connect(m_model, &RecordTableModel::Refused, this, &RecordTableWindow::ShowRefusal);
  connect(m_model, &RecordTableModel::Edited, this, [this] {
    m_message->clear();
    emit Edited();
  });
}

int RecordTableWindow::RowOf(int record) const {
  return m_sorted->mapFromSource(m_model->index(record, 0)).row();
}

void RecordTableWindow::ShowHeaderMenu(const QPoint& position) {
  const int column = m_view->horizontalHeader()->logicalIndexAt(position);
  if (column <= RecordTableModel::NAME_COLUMN) return;
  QMenu menu(this);
  QAction* max = menu.addAction(tr("Max %1").arg(RecordTableModel::ColumnCaption(column)));
  max->setObjectName(QStringLiteral("maxColumnAction"));
  connect(max, &QAction::triggered, this, [this, column] { m_model->MaxColumn(column); });
  menu.exec(m_view->horizontalHeader()->mapToGlobal(position));
}

void RecordTableWindow::MaxCurrentColumn() {
  const QModelIndex current = m_view->currentIndex();
  if (!current.isValid() || current.column() == RecordTableModel::NAME_COLUMN) {
    m_message->setText(tr("Choose a cell of the column to set to its largest value."));
    return;
  }
  m_model->MaxColumn(current.column());
}

void RecordTableWindow::ShowRefusal(const QString& text) {
  m_message->setText(text);
  emit Refused(text);
}

}  // namespace zq8::gui
