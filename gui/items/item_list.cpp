// The "Item" list model and the combo box that asks for a refill before it drops down.
#include "gui/items/item_list.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>

#include "core/items/item_catalogue.h"

namespace zq8::gui {

ItemListModel::ItemListModel(const NameList& item_names, QObject* parent)
    : QAbstractListModel(parent) {
  const std::size_t count = std::min<std::size_t>(item_names.size(), ITEM_ID_COUNT);
  m_names.reserve(static_cast<qsizetype>(count));
  for (std::size_t id = 0; id < count; ++id) m_names.append(QString::fromStdString(item_names[id]));
}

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

namespace {

// The application's style, except that a combo box drops its list down instead of popping it up.
class ListDropDownStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* hint_return) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, hint_return);
  }
};

}  // namespace

void SetDropDownLines(QComboBox* box, int lines) {
  static ListDropDownStyle* const style = [] {
    auto* made = new ListDropDownStyle(QStyleFactory::create(QApplication::style()->name()));
    made->setParent(qApp);  // lives as long as the application
    return made;
  }();
  box->setStyle(style);
  box->setMaxVisibleItems(lines);
}

void ItemComboBox::showPopup() {
  emit AboutToDropDown();
  QComboBox::showPopup();
}

}  // namespace zq8::gui
