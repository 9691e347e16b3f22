// Whole-slot copies go through the same rules as the editor's apply, so that a pasted or dragged
// slot is one the editor itself could have made.
#include "core/items/slot_transfer.h"

#include "core/items/item_rules.h"

namespace zq8 {

SlotCopy CopyOf(const ItemSlot& slot) {
  return {false, slot, {}};
}

SlotCopy CopyOf(const CompactSlot& slot) {
  return {true, {}, slot};
}

std::string RefusalInto(const SlotCopy& copy, bool compact_target) {
  if (!compact_target || copy.ItemId() == 0 || IsSpell(copy.ItemId())) return {};
  return "only spells go into the spellpack and the bookshelf";
}

void PutSlot(const SlotCopy& copy, ItemSlot& target) {
  if (copy.ItemId() == 0) {
    ClearSlot(target);
    return;
  }
  if (copy.compact) {
    target.ItemId = copy.small.ItemId;
    target.Amount = 1;
    target.Levels[0] = copy.small.Level;
    target.Crafted = 0;
  } else {
    target = copy.full;
  }
  // The editor's own apply, with the slot's own values as the typed ones, holds every limit.
  const std::string amount = std::to_string(target.Amount);
  const std::string quality = std::to_string(target.Quality);
  const std::string rarity = std::to_string(target.Rarity);
  ApplyItemSlot(target, {target.ItemId, amount, {}, quality, rarity, LevelPreset::None});
}

void PutSlot(const SlotCopy& copy, CompactSlot& target) {
  if (!RefusalInto(copy, true).empty() || copy.ItemId() == 0) {
    ClearSlot(target);
    return;
  }
  const std::string level = std::to_string(copy.FirstLevel());
  // Applied over a slot that holds the spell with a level in range, so the typed level is read.
  target = {copy.ItemId(), 1};
  ApplyCompactSlot(target, {copy.ItemId(), {}, level, {}, {}, LevelPreset::None});
}

void ClearSlot(ItemSlot& slot) {
  slot.ItemId = 0;
}

void ClearSlot(CompactSlot& slot) {
  slot = {0, 0};
}

}  // namespace zq8
