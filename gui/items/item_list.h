// The "Item" list: a model over the item names that is reset per refill, and its combo box.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QStringList>
#include <cstdint>
#include <span>

#include "core/gamedata/game_data.h"

namespace zq8::gui {

/// Lists the names of a run of item ids, then at most one extra entry. A refill swaps the ids
/// and resets the model, so that nothing is copied per refill.
class ItemListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  ItemListModel(const NameList& item_names, QObject* parent);

  /// Lists the names of `ids` (which must outlive the listing), then `extra` when not empty.
  void Reset(std::span<const uint16_t> ids, const QString& extra);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QStringList m_names;  // ids 0..1082
  std::span<const uint16_t> m_ids;
  QString m_extra;
};

/// Makes the list drop down below the box with `lines` visible entries, as a list box does,
/// rather than as a menu centred on the current entry (the style's default).
void SetDropDownLines(QComboBox* box, int lines);

/// A drop-down list that refills itself just before it drops down.
class ItemComboBox final : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void AboutToDropDown();
};

}  // namespace zq8::gui
