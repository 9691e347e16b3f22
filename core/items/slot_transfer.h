// Copying, moving and clearing whole slots, between slots of either kind, within the limits a
// slot keeps when edited.
#pragma once

#include <cstdint>
#include <string>

#include "core/save/save_model.h"

namespace zq8 {

/// A copy of one slot of either kind.
struct SlotCopy {
  bool compact = false;
  ItemSlot full{};
  CompactSlot small{};

  uint16_t ItemId() const { return compact ? small.ItemId : full.ItemId; }
  uint8_t FirstLevel() const { return compact ? small.Level : full.Levels[0]; }
};

SlotCopy CopyOf(const ItemSlot& slot);
SlotCopy CopyOf(const CompactSlot& slot);

/// Why `copy` cannot be put into a slot of the given kind, or "" when it can: a two-byte slot
/// takes only spells (and the empty item, which empties it).
std::string RefusalInto(const SlotCopy& copy, bool compact_target);

/// Puts the copy into a full slot: a full slot is copied whole, a two-byte slot gives its spell
/// with amount 1, its level and no crafting; an empty copy empties the slot as Clear does. The
/// result then keeps the editor's limits (amount 1..9, levels 1..10, quality, rarity).
void PutSlot(const SlotCopy& copy, ItemSlot& target);
/// Puts the copy into a two-byte slot: its spell and first level (a level outside 1..10 gives 1).
/// The copy must pass RefusalInto; an empty copy empties the slot.
void PutSlot(const SlotCopy& copy, CompactSlot& target);

/// Empties a slot as picking the empty item does: item 0, a full slot's other bytes as they were,
/// a two-byte slot's level 0.
void ClearSlot(ItemSlot& slot);
void ClearSlot(CompactSlot& slot);

}  // namespace zq8
