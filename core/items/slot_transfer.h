// Copying, moving and clearing whole slots, between slots of either kind, within the limits a
// slot keeps when edited.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/items/slot_address.h"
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
/// The slot at `at`, which must exist.
SlotCopy CopyOf(const SaveModel& model, SlotAddress at);

/// The corner badge of a cell holding `slot`: a spell's level ("L7"), or the amount of a stack
/// of two or more ("5"); "" for the empty item and for a single item.
std::string SlotBadge(const SlotCopy& slot);

/// Why `copy` cannot be put into a slot of the given kind, or "" when it can: a two-byte slot
/// takes only spells (and the empty item, which empties it).
std::string RefusalInto(const SlotCopy& copy, bool compact_target);

/// Puts the copy into a full slot: a full slot is copied whole, a two-byte slot gives its spell
/// with amount 1, its level and no crafting; an empty copy empties the slot as Clear does. The
/// result then keeps the editor's limits (amount 1..9, levels 1..10, quality, rarity).
void PutSlot(const SlotCopy& copy, ItemSlot& target);
/// Puts the copy into a two-byte slot: its spell and first level (a level outside 1..10 gives 1).
/// A copy that RefusalInto refuses, or an empty one, empties the slot.
void PutSlot(const SlotCopy& copy, CompactSlot& target);

/// Empties a slot as picking the empty item does: item 0, a full slot's other bytes as they were,
/// a two-byte slot's level 0.
void ClearSlot(ItemSlot& slot);
void ClearSlot(CompactSlot& slot);

/// A move the slots refuse: the item that does not fit, the slot that does not take it, and why.
struct SlotRefusal {
  uint16_t ItemId = 0;
  SlotAddress Slot{};
  std::string Reason;
};

/// The operations on the model's slots; each address must exist. A refused one changes nothing.
/// Puts `copy` into the slot at `to` by PutSlot's rules.
std::optional<SlotRefusal> PutSlot(SaveModel& model, const SlotCopy& copy, SlotAddress to);
/// Puts a copy of the slot at `from` into the slot at `to`.
std::optional<SlotRefusal> CopySlot(SaveModel& model, SlotAddress from, SlotAddress to);
/// Exchanges two slots, each put into the other by PutSlot's rules; refused whole when either
/// slot cannot take the other's item (the item moved from `from` is asked first).
std::optional<SlotRefusal> SwapSlots(SaveModel& model, SlotAddress from, SlotAddress to);
/// Empties the slot at `at`.
void ClearSlot(SaveModel& model, SlotAddress at);
/// Stores `slot` at `at` as it is; its kind must be the container's.
void WriteSlot(SaveModel& model, SlotAddress at, const SlotCopy& slot);

}  // namespace zq8
