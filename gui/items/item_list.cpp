// The "Item" list model, the search model with icons, and the box that offers both.
#include "gui/items/item_list.h"

#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QListView>
#include <QStyleFactory>
#include <QWheelEvent>
#include <algorithm>
#include <string_view>
#include <utility>

#include "core/items/item_catalogue.h"
#include "gui/common/editor_style.h"

namespace zq8::gui {

namespace {

// Which characters a folded text holds, one bit per kind: a bit of its own for each letter a-z
// and digit 0-9, the other ASCII characters shared among 27 bits, and one bit for everything
// else. A name that lacks a bit of the typed text cannot contain it.
constexpr int OWN_BITS = 36;
constexpr int SHARED_BITS = 27;
constexpr int NON_ASCII_BIT = OWN_BITS + SHARED_BITS;

int CharacterBit(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - u'a';
  if (c >= u'0' && c <= u'9') return 26 + (c - u'0');
  if (c < 0x80) return OWN_BITS + c % SHARED_BITS;
  return NON_ASCII_BIT;
}

uint64_t CharacterMask(std::u16string_view text) {
  uint64_t mask = 0;
  for (const char16_t c : text) mask |= uint64_t{1} << CharacterBit(c);
  return mask;
}

// A printable character typed with no command key: Shift, the keypad and AltGr only choose it.
bool IsPlainCharacter(const QKeyEvent& event) {
  constexpr Qt::KeyboardModifiers TYPING =
      Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier;
  const QString text = event.text();
  return (event.modifiers() & ~TYPING) == Qt::NoModifier && !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

QStringList ItemNameTexts(const NameList& item_names) {
  const std::size_t count = std::min<std::size_t>(item_names.size(), ITEM_ID_COUNT);
  QStringList names;
  names.reserve(static_cast<qsizetype>(count));
  for (std::size_t id = 0; id < count; ++id) names.append(QString::fromStdString(item_names[id]));
  return names;
}

QImage IconImage(const IconBitmap& icon) {
  if (icon.pixels.size() < static_cast<std::size_t>(icon.width) * icon.height) return {};
  return QImage(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height,
                icon.width * static_cast<qsizetype>(sizeof(uint32_t)), QImage::Format_RGB32);
}

const QImage& ItemIconImages::operator[](std::size_t id) const {
  QImage& image = m_images[id];
  if (image.isNull()) image = IconImage(*m_icons[id]);
  return image;
}

ItemListModel::ItemListModel(QStringList names, QObject* parent)
    : QAbstractListModel(parent), m_names(std::move(names)) {}

void ItemListModel::Reset(std::span<const uint16_t> ids, const QString& extra) {
  beginResetModel();
  m_ids = ids;
  m_extra = extra;
  endResetModel();
}

int ItemListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(m_ids.size()) + (m_extra.isEmpty() ? 0 : 1);
}

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= m_ids.size()) return m_extra;
  const uint16_t id = m_ids[row];
  return id < m_names.size() ? m_names[id] : QString();
}

ItemSearchModel::ItemSearchModel(QStringList names, ItemIconList icons, QObject* parent)
    : QAbstractListModel(parent),
      m_names(std::move(names)),
      m_icons(std::move(icons)),
      m_scaled(m_icons.size()) {}

void ItemSearchModel::SetIds(std::span<const uint16_t> ids) {
  if (ids.data() == m_ids.data() && ids.size() == m_ids.size()) return;
  m_ids = ids;
  if (m_searched) Refilter();  // until the first search nothing is listed
}

void ItemSearchModel::SetFilter(const QString& typed) {
  m_typed = typed.toCaseFolded();
  m_searched = true;
  Refilter();
}

// The names are folded once and joined into one text, so that a search compares plain
// characters in one run of memory; each name's characters are noted as a mask.
void ItemSearchModel::Refilter() {
  if (m_starts.empty()) {
    m_starts.reserve(static_cast<std::size_t>(m_names.size()) + 1);
    m_masks.reserve(static_cast<std::size_t>(m_names.size()));
    for (const QString& name : std::as_const(m_names)) {
      m_starts.push_back(m_folded.size());
      const QString folded = name.toCaseFolded();
      m_folded.append(folded);
      m_masks.push_back(CharacterMask({reinterpret_cast<const char16_t*>(folded.utf16()),
                                       static_cast<std::size_t>(folded.size())}));
    }
    m_starts.push_back(m_folded.size());
  }
  // The rows are the listed ids whose names contain the typed text. The search runs inline over
  // the joined names rather than through a library call per name, which cost more than the
  // comparing itself, and only over the names whose masks hold every character typed. One typed
  // letter or digit is decided by the masks alone, as it has a bit of its own.
  const std::u16string_view all(reinterpret_cast<const char16_t*>(m_folded.utf16()),
                                static_cast<std::size_t>(m_folded.size()));
  const std::u16string_view typed(reinterpret_cast<const char16_t*>(m_typed.utf16()),
                                  static_cast<std::size_t>(m_typed.size()));
  const uint64_t needed = CharacterMask(typed);
  const bool mask_decides = typed.size() == 1 && CharacterBit(typed.front()) < OWN_BITS;
  const std::size_t name_count = m_masks.size();
  beginResetModel();
  m_rows.clear();
  for (const uint16_t id : m_ids) {
    if (id >= name_count || (m_masks[id] & needed) != needed) continue;
    if (!mask_decides) {
      const auto start = static_cast<std::size_t>(m_starts[id]);
      const auto name = all.substr(start, static_cast<std::size_t>(m_starts[id + 1]) - start);
      if (name.find(typed) == std::u16string_view::npos) continue;
    }
    m_rows.push_back(id);
  }
  endResetModel();
}

QString ItemSearchModel::OfferedName(const QString& typed) const {
  for (const uint16_t id : m_ids) {
    if (id < m_names.size() && m_names[id].compare(typed, Qt::CaseInsensitive) == 0) {
      return m_names[id];
    }
  }
  return {};
}

int ItemSearchModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ItemSearchModel::data(const QModelIndex& index, int role) const {
  const auto row = static_cast<std::size_t>(index.row());
  if (row >= m_rows.size()) return {};
  const uint16_t id = m_rows[row];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return id < m_names.size() ? m_names[id] : QString();
    case Qt::DecorationRole:
      return IconOf(id);
    case Qt::SizeHintRole:
      return m_row_size.isValid() ? QVariant(m_row_size) : QVariant();
    default:
      return {};
  }
}

const QPixmap& ItemSearchModel::IconOf(uint16_t item_id) const {
  static const QPixmap none;
  if (item_id >= m_icons.size()) return none;
  QPixmap& scaled = m_scaled[item_id];
  if (scaled.isNull()) {
    scaled = QPixmap::fromImage(
        IconImage(*m_icons[item_id])
            .scaled(ICON_PIXELS, ICON_PIXELS, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
  return scaled;
}

void SetDropDownLines(QComboBox* box, int lines) {
  box->setProperty(DROP_DOWN_LIST_PROPERTY, true);
  box->setMaxVisibleItems(lines);
  // The editor's style reads the mark. A box of an application with another style gets the
  // editor's over that one; a style of the box's own would also make the box build its list at
  // once rather than when first opened, so the editor's own boxes have none.
  if (qobject_cast<const EditorStyle*>(QApplication::style()) != nullptr) return;
  static EditorStyle* const style = [] {
    auto* made = new EditorStyle(QStyleFactory::create(QApplication::style()->name()));
    made->setParent(qApp);  // lives as long as the application
    return made;
  }();
  box->setStyle(style);
}

void ItemSearchEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      emit Cancelled();
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A name highlighted in the search list is the completer's to pick.
      if (m_list && m_list->isVisible() && m_list->currentIndex().isValid()) {
        event->ignore();
        return;
      }
      emit Entered();
      event->accept();
      return;
    }
    default:
      if (!isReadOnly() && IsPlainCharacter(*event)) {
        // A character typed without a command key goes straight in: no key binding of a line
        // edit is a bare character, and asking each binding of the platform in turn, as the
        // line edit does for every key, costs a third of the search that the character starts.
        insert(event->text());
        event->accept();
        return;
      }
      QLineEdit::keyPressEvent(event);
  }
}

void ItemComboBox::EnableSearch(ItemSearchModel* offered, int lines) {
  m_offered = offered;
  m_search_lines = lines;
  auto* edit = new ItemSearchEdit(this);
  setLineEdit(edit);
  setInsertPolicy(NoInsert);
  // The box would complete typing from its own list and take a typed name as picked when the
  // field loses the focus or on Enter; here the search lists the names and only a pick counts.
  edit->setCompleter(nullptr);
  disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
  disconnect(edit, &QLineEdit::returnPressed, this, nullptr);
  installEventFilter(this);
  edit->installEventFilter(this);

  connect(edit, &QLineEdit::textEdited, this, &ItemComboBox::Search);
  connect(edit, &ItemSearchEdit::Cancelled, this, &ItemComboBox::RestoreShownName);
  connect(edit, &ItemSearchEdit::Entered, this, &ItemComboBox::PickTyped);
}

// Made when first typed into, so that starting the editor does not build an unused list.
QCompleter* ItemComboBox::SearchList() {
  if (m_search || !m_offered) return m_search;
  auto* edit = static_cast<ItemSearchEdit*>(lineEdit());
  // The model filters itself as the user types; the completer only shows its rows and hands the
  // keys pressed in its list to the field. Unfiltered, it does not match every row against an
  // empty prefix again after each search.
  m_search = new QCompleter(m_offered, this);
  m_search->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  m_search->setMaxVisibleItems(m_search_lines);
  m_search->setWidget(edit);
  QAbstractItemView* list = m_search->popup();
  if (auto* list_view = qobject_cast<QListView*>(list)) {
    // Rows of one size, laid out a batch at a time: the first batch holds every row in view, and
    // a search that matches hundreds of names opens its list without placing them all first.
    list_view->setUniformItemSizes(true);
    list_view->setLayoutMode(QListView::Batched);
    list_view->setBatchSize(4 * m_search_lines);
  }
  list->setIconSize(QSize(ItemSearchModel::ICON_PIXELS, ItemSearchModel::ICON_PIXELS));
  list->setMinimumWidth(width());
  edit->SetSearchList(list);
  constexpr int ROW_MARGIN = 2;
  m_offered->SetRowSize(
      {width(), std::max(ItemSearchModel::ICON_PIXELS, list->fontMetrics().height()) + ROW_MARGIN});
  // Ahead of the completer's own filter again, so that they see the focus leave before the
  // completer can swallow that while its list is open. The box holds the focus for its field.
  installEventFilter(this);
  edit->installEventFilter(this);
  connect(m_search, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) { emit NamePicked(index.data().toString()); });
  return m_search;
}

void ItemComboBox::Search(const QString& typed) {
  QCompleter* search = SearchList();
  m_offered->SetFilter(typed);
  if (typed.isEmpty() || m_offered->rowCount() == 0) {
    search->popup()->hide();
  } else {
    search->complete();
    // The unfiltered list opens with its first row current; nothing is highlighted until the user
    // moves into the list, so that Down reaches the first name and Enter picks only a chosen one.
    search->popup()->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
  }
}

void ItemComboBox::RestoreShownName() {
  if (m_search && m_search->popup()->isVisible()) m_search->popup()->hide();
  if (lineEdit() && lineEdit()->text() != ShownName()) lineEdit()->setText(ShownName());
}

void ItemComboBox::PickTyped() {
  if (!m_offered) return;
  const QString name = m_offered->OfferedName(lineEdit()->text().trimmed());
  if (name.isEmpty()) return;  // names no item on offer
  if (m_search) m_search->popup()->hide();
  emit NamePicked(name);
}

void ItemComboBox::showPopup() {
  RestoreShownName();
  emit AboutToDropDown();
  QComboBox::showPopup();
}

// Leaving the field drops what was typed and not picked; the box's own list or the search list
// taking the focus while open is not leaving it.
bool ItemComboBox::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    RestoreShownName();
  }
  return QComboBox::eventFilter(watched, event);
}

// A turn of the wheel over the closed box would pick the next name; it scrolls what lies below.
void ItemComboBox::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

}  // namespace zq8::gui
