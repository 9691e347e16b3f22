// The "Properties" group of the Items page: shows one slot and applies the typed values to it.
#pragma once

#include <QGroupBox>
#include <array>
#include <optional>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/items/item_catalogue.h"
#include "core/items/item_names.h"
#include "core/items/item_rules.h"
#include "core/items/slot_address.h"
#include "core/items/slot_transfer.h"
#include "core/save/save_model.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zq8::gui {

class EditHistory;
class ItemComboBox;
class ItemListModel;
class ItemSearchModel;
class LabeledEdit;

/// Holds no copy of the slot: every show reads it and every apply writes it, then shows it again.
/// Every apply (a committed box, "Max", "Min", a pick in "Item") goes to the slot last shown.
class ItemEditor final : public QGroupBox {
  Q_OBJECT
 public:
  /// Shows the slots of `model`; every apply is one step of `history`.
  ItemEditor(const SaveModel& model, const GameData& game_data, EditHistory& history,
             QWidget* page);

  /// Shows the slot at `slot`, which must exist, and makes it the slot that edits go to, under
  /// the step name `name` ("Backpack slot 5"); no slot empties and disables the group. Showing
  /// never writes.
  void ShowSlot(std::optional<SlotAddress> slot, const QString& name = {});
  /// The names the editor shows and looks picks up in.
  const ItemNameIndex& Names() const { return m_names; }

 signals:
  /// A slot was written; its cell shows the new item at its next paint.
  void SlotApplied();
  /// An apply was refused, or held a typed number at its limit: the sentence for the status line.
  void StatusReport(const QString& text);

 private:
  void CreateWidgets();
  void ConnectWidgets();
  /// The slot shown with the boxes' texts read into it by the slot rules, and what the rules
  /// said; nothing when no slot is shown or the item named is not known. Stores nothing.
  struct SlotOutcome {
    SlotCopy after;
    std::optional<SlotNote> note;
  };
  std::optional<SlotOutcome> Trial(LevelPreset preset, bool levels_typed = false) const;
  /// Whether the texts as typed now would be refused because of `box`.
  bool Refuses(const LabeledEdit* box) const;
  /// Writes the boxes into the slot shown; the levels when `levels_typed` or typed but not yet
  /// committed.
  void Apply(LevelPreset preset, bool levels_typed = false);
  /// Stores `after` as the slot shown, telling the user of `note`; nothing when refused.
  void Commit(const SlotCopy& after, const std::optional<SlotNote>& note);
  void RefillItemList(const QString& keep_name);
  void PickItem(const QString& name);
  LabeledEdit* BoxOf(SlotBox box) const;

  ItemNameIndex m_names;
  std::array<std::vector<uint16_t>, ITEM_CATEGORY_COUNT> m_category_ids;
  std::vector<uint16_t> m_every_id;       // the first list, empty item included
  std::vector<uint16_t> m_compact_offer;  // what a two-byte slot takes: the empty item, the spells
  const SaveModel& m_model;
  EditHistory& m_history;
  std::optional<SlotAddress> m_slot;
  QString m_slot_name;

  QComboBox* m_type_box = nullptr;
  ItemComboBox* m_item_box = nullptr;
  ItemListModel* m_item_list = nullptr;
  ItemSearchModel* m_item_search = nullptr;
  LabeledEdit* m_amount_edit = nullptr;
  LabeledEdit* m_levels_edit = nullptr;
  LabeledEdit* m_quality_edit = nullptr;
  LabeledEdit* m_rarity_edit = nullptr;
  QLabel* m_crafted_label = nullptr;
  QPushButton* m_max_button = nullptr;
  QPushButton* m_min_button = nullptr;
};

}  // namespace zq8::gui
