// The Find Item window: a box to type in, the list of found slots and their count.
#include "gui/items/find_item_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include "core/items/item_catalogue.h"
#include "gui/items/item_list.h"

namespace zq8::gui {

namespace {

// Lists the slots whose item's name contains the typed text and asks for the chosen one to be
// shown. Each change of the text runs Refresh, which searches the model, hands the result to
// FoundSlotModel and updates the count. Names are folded once, when the window is made, and the
// answer for an item id is kept during a search, so many slots with the same item cost one
// comparison. Clicks and Enter all end in Choose, which emits SlotChosen.
constexpr int ITEM_ID_LIMIT = 2048;  // a slot's item field holds 0..2047

}  // namespace

// One null pixmap is set aside per icon; IconOf fills them as rows are drawn. The size is read
// from m_icons, which is declared earlier and so is already in place.
FoundSlotModel::FoundSlotModel(const ItemNameIndex& names, ItemIconList icons, QObject* parent)
    : QAbstractListModel(parent),
      m_names(names),
      m_icons(std::move(icons)),
      m_scaled(m_icons.size()) {}

// The reset makes views drop their current row, so after a new search Enter starts from the first
// row again.
void FoundSlotModel::SetSlots(std::vector<FoundSlot> found) {
  beginResetModel();
  m_slots = std::move(found);
  endResetModel();
}

int FoundSlotModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a row has no rows below it.
  return parent.isValid() ? 0 : static_cast<int>(m_slots.size());
}

QVariant FoundSlotModel::data(const QModelIndex& index, int role) const {
  // An invalid index has row -1, which turns into a huge unsigned number and fails the range check
  // below.
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= m_slots.size()) return {};
  const FoundSlot& found = m_slots[row];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(FoundSlotText(found, m_names.NameOf(found.ItemId)));
    case Qt::DecorationRole:
      return IconOf(found.ItemId);
    default:
      return {};
  }
}

const QPixmap& FoundSlotModel::IconOf(uint16_t item_id) const {
  // An id without an icon of its own shows the empty item's, as in the grids.
  const std::size_t id = item_id < m_icons.size() ? item_id : 0;
  // Static because a reference to it is returned; used when there are no icons at all.
  static const QPixmap none;
  if (id >= m_icons.size()) return none;
  QPixmap& scaled = m_scaled[id];
  if (scaled.isNull()) {
    scaled = QPixmap::fromImage(
        IconImage(*m_icons[id])
            .scaled(ICON_PIXELS, ICON_PIXELS, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  return scaled;
}

FindItemWindow::FindItemWindow(const SaveModel& model, const GameData& game_data, QWidget* parent)
    : QDialog(parent), m_model(model), m_names(game_data.ItemNames) {
  // The position in this list is the item id, which is how Matches looks a name up.
  m_folded.reserve(game_data.ItemNames.size());
  for (std::size_t id = 0; id < game_data.ItemNames.size(); ++id)
    m_folded.push_back(FoldedName(m_names.NameOf(static_cast<uint16_t>(id))));
  // Made before the widgets, as the list view is given this model.
  m_found = new FoundSlotModel(m_names, game_data.ItemIcons, this);
  CreateWidgets();
  ConnectWidgets();
}

void FindItemWindow::CreateWidgets() {
  setObjectName(QStringLiteral("findItemWindow"));
  setWindowTitle(tr("Find Item"));
  auto* layout = new QVBoxLayout(this);
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("findItemEdit"));
  m_edit->setPlaceholderText(tr("Part of an item's name"));
  m_edit->setClearButtonEnabled(true);
  m_edit->installEventFilter(this);
  layout->addWidget(m_edit);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("findItemList"));
  m_list->setModel(m_found);
  // Lets the view measure one row for all; otherwise it would ask for the text and icon of every
  // row found.
  m_list->setUniformItemSizes(true);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setIconSize(QSize(FoundSlotModel::ICON_PIXELS, FoundSlotModel::ICON_PIXELS));
  layout->addWidget(m_list);
  m_count = new QLabel(this);
  m_count->setObjectName(QStringLiteral("findItemCount"));
  layout->addWidget(m_count);
  resize(380, 440);
}

void FindItemWindow::ConnectWidgets() {
  connect(m_edit, &QLineEdit::textChanged, this, &FindItemWindow::Refresh);
  // Without a current row Enter takes the first one; with an empty list, Choose turns row 0 away.
  connect(m_edit, &QLineEdit::returnPressed, this, [this] {
    const QModelIndex current = m_list->currentIndex();
    Choose(current.isValid() ? current.row() : 0);
  });
  connect(m_list, &QListView::clicked, this,
          [this](const QModelIndex& index) { Choose(index.row()); });
  connect(m_list, &QListView::activated, this,
          [this](const QModelIndex& index) { Choose(index.row()); });
}

void FindItemWindow::Open() {
  show();
  raise();
  activateWindow();
  m_edit->setFocus();
  m_edit->selectAll();
}

// Answers from m_matches when the id was met before in this search. Refresh must have sized that
// list, and the id must be below ITEM_ID_LIMIT.
bool FindItemWindow::Matches(uint16_t item_id) {
  signed char& known = m_matches[item_id];
  if (known < 0) {
    // Ids the catalogue does not know are named "Unknown item N".
    const bool found = item_id < m_folded.size()
                           ? FoldedNameContains(m_folded[item_id], m_typed)
                           : NameContains(m_names.NameOf(item_id), m_edit->text().toStdString());
    known = found ? 1 : 0;
  }
  return known == 1;
}

void FindItemWindow::Refresh() {
  m_typed = FoldedName(m_edit->text().toStdString());
  // Forgets the answers for the previous text; this and m_typed must be set before FindSlots calls
  // Matches.
  m_matches.assign(ITEM_ID_LIMIT, -1);
  // Nothing is listed before something is typed.
  m_found->SetSlots(m_typed.empty() ? std::vector<FoundSlot>{}
                                    : FindSlots(m_model, [this](uint16_t item_id) {
                                        // The limit is tested first, as Matches uses the id as an
                                        // index unchecked.
                                        return item_id < ITEM_ID_LIMIT && Matches(item_id);
                                      }));
  const int count = m_found->rowCount();
  if (m_typed.empty()) {
    m_count->clear();
  } else if (count == 0) {
    m_count->setText(tr("No slot holds an item with that name"));
  } else {
    m_count->setText(count == 1 ? tr("1 slot") : tr("%1 slots").arg(count));
  }
}

void FindItemWindow::Choose(int row) {
  // SlotAt does not check its row, so every way of choosing passes through this test.
  if (row < 0 || row >= m_found->rowCount()) return;
  m_list->setCurrentIndex(m_found->index(row));
  emit SlotChosen(m_found->SlotAt(row).place);
}

bool FindItemWindow::eventFilter(QObject* watched, QEvent* event) {
  // Down and Page Down go from the typed text into the list.
  if (watched == m_edit && event->type() == QEvent::KeyPress && m_found->rowCount() > 0) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
      m_list->setFocus();
      // A row chosen earlier stays current; the first one is taken only when there is none.
      if (!m_list->currentIndex().isValid()) m_list->setCurrentIndex(m_found->index(0));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zq8::gui
