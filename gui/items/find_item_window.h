// "Find Item": a window that lists every slot holding an item whose name contains the typed text.
#pragma once

#include <QAbstractListModel>
#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <string>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/items/find_items.h"
#include "core/items/item_names.h"
#include "core/save/save_model.h"

class QLabel;
class QLineEdit;
class QListView;

namespace zq8::gui {

/// The found slots, one row each: "Storage slot 12 — Fish 2 ×5" beside the item's icon. A row's
/// text and icon are made when the row is drawn.
class FoundSlotModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int ICON_PIXELS = 24;

  FoundSlotModel(const ItemNameIndex& names, ItemIconList icons, QObject* parent);

  void SetSlots(std::vector<FoundSlot> found);
  const FoundSlot& SlotAt(int row) const { return m_slots[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const QPixmap& IconOf(uint16_t item_id) const;

  const ItemNameIndex& m_names;
  ItemIconList m_icons;
  mutable std::vector<QPixmap> m_scaled;  // by item id; null until first drawn
  std::vector<FoundSlot> m_slots;
};

/// Typing searches every container and the equipment for the items whose names contain the typed
/// text, as `zq8-save find` does (NameContains, letter case ignored); choosing a row (a click,
/// Enter) asks for that slot to be shown. The window only reads the model.
class FindItemWindow final : public QDialog {
  Q_OBJECT
 public:
  FindItemWindow(const SaveModel& model, const GameData& game_data, QWidget* parent);

  /// Searches the model again for the typed text: it changed (an edit, an undo, a load).
  void Refresh();
  /// Shows the window in front with the typed text selected, to type over.
  void Open();

 signals:
  void SlotChosen(const zq8::SlotAddress& place);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateWidgets();
  void ConnectWidgets();
  bool Matches(uint16_t item_id);
  void Choose(int row);

  const SaveModel& m_model;
  ItemNameIndex m_names;
  std::vector<std::u32string> m_folded;  // the names of the name list's ids, folded
  std::vector<signed char> m_matches;    // per item id of this search: -1 not yet asked, 0, 1
  std::u32string m_typed;                // folded
  FoundSlotModel* m_found = nullptr;
  QLineEdit* m_edit = nullptr;
  QListView* m_list = nullptr;
  QLabel* m_count = nullptr;
};

}  // namespace zq8::gui
