// The item classes, the boxes' captions and rules, the editor's texts read and applied, and the
// texts a slot is shown with.
#include "core/items/item_rules.h"

#include <algorithm>

#include "core/common/number_text.h"
#include "core/items/item_catalogue.h"
#include "core/items/slot_edit.h"

namespace zq8 {

namespace {

// Classifies item ids by range comparisons alone and builds the texts for boxes and slots. The box
// rules quote the shared range constants, so a changed limit shows up in its text as well.
// AmountRangeOf and ViewItemSlot both rest on IsStackable, the latter to decide whether the amount
// is editable and whether more than one level is listed.
constexpr uint16_t FIRST_WEAPON_ID = 328;  // weapons, tools and clothing: 328..752
constexpr uint16_t FIRST_SEED_ID = 753;    // stackable again up to the last farm item

}  // namespace

std::string_view SlotBoxCaption(SlotBox box) {
  switch (box) {
    case SlotBox::Amount:
      return "Amount";
    case SlotBox::Levels:
      return "Level(s)";
    case SlotBox::Quality:
      return "Quality";
    case SlotBox::Rarity:
      return "Rarity";
  }
  return {};
}

std::string SlotBoxRule(SlotBox box) {
  const std::string caption(SlotBoxCaption(box));
  switch (box) {
    case SlotBox::Amount:
      return caption + ": " + RangeText(AMOUNT_RANGE) +
             " for an item that stacks; any other item is one";
    case SlotBox::Levels:
      return caption + ": one level per item of the amount, " + RangeText(LEVEL_RANGE) +
             ", as 1,5,10";
    case SlotBox::Quality:
      return caption + ": " + RangeText(QUALITY_RANGE) + ", for a crafted item";
    case SlotBox::Rarity:
      return caption + ": " + RangeText(RARITY_RANGE) + ", for a crafted item";
  }
  return caption;
}

// Id 0 passes as well, so a caller that means real items must test for it separately.
bool IsStackable(uint16_t item_id) {
  return item_id < FIRST_WEAPON_ID || (item_id >= FIRST_SEED_ID && item_id < FIRST_SPELL_ID);
}

NumberRange AmountRangeOf(uint16_t item_id) {
  // Comes before the IsStackable test, which accepts id 0 and would give 1 to 9.
  if (item_id == 0) return {0, MAX_AMOUNT};
  return IsStackable(item_id) ? AMOUNT_RANGE : NumberRange{1, 1};
}

bool IsSpell(uint16_t item_id) {
  // The upper bound keeps unknown ids out: 1083 lies above FIRST_SPELL_ID but is no spell.
  return item_id >= FIRST_SPELL_ID && IsKnownItem(item_id);
}

bool IsKnownItem(uint16_t item_id) {
  return item_id < ITEM_ID_COUNT;
}

void ApplyCompactSlot(CompactSlot& slot, const SlotEdit& edit) {
  StoreCompactSlotValues(slot, ReadCompactSlotValues(edit));
}

SlotView ViewItemSlot(const ItemSlot& slot) {
  SlotView view;
  view.ItemId = slot.ItemId;
  view.Amount = std::to_string(slot.Amount);
  view.AmountEditable = IsStackable(slot.ItemId);
  view.LevelsEditable = slot.ItemId != 0;
  view.Levels = std::to_string(slot.Levels[0]);
  if (view.AmountEditable) {
    // Levels holds nine entries, so the cap stops a larger stored amount from reading past them.
    // Amount 3 with levels 1, 5 and 10 gives "1,5,10".
    const int shown = std::min<int>(slot.Amount, MAX_AMOUNT);
    for (int i = 1; i < shown; ++i) view.Levels += ',' + std::to_string(slot.Levels[i]);
  }
  // Only the value 1 counts as crafted; with another value the quality and rarity texts stay
  // empty.
  view.Crafted = slot.Crafted == 1;
  if (view.Crafted) {
    view.Quality = std::to_string(slot.Quality);
    view.Rarity = std::to_string(slot.Rarity);
  }
  return view;
}

SlotView ViewCompactSlot(const CompactSlot& slot) {
  SlotView view;
  view.ItemId = slot.ItemId;
  // The amount is derived from whether the slot holds an item, and AmountEditable keeps its
  // default of false.
  view.Amount = std::to_string(slot.ItemId > 0 ? 1 : 0);
  view.Levels = std::to_string(slot.Level);
  view.LevelsEditable = slot.ItemId > 0;
  return view;
}

}  // namespace zq8
