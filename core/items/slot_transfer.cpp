// Whole-slot copies go through the same rules as the editor's apply, so that a pasted or dragged
// slot is one the editor itself could have made.
#include "core/items/slot_transfer.h"

#include "core/items/item_rules.h"
#include "core/items/slot_edit.h"

namespace zq8 {

namespace {

// The refusal of putting `copy` into the slot at `to`, if any.
std::optional<SlotRefusal> Refusal(const SaveModel& model, const SlotCopy& copy, SlotAddress to) {
  std::string reason = RefusalInto(copy, LocateContainerSlots(model, to.container).IsCompact());
  if (reason.empty()) return std::nullopt;
  return SlotRefusal{copy.ItemId(), to, std::move(reason)};
}

void Put(SaveModel& model, const SlotCopy& copy, SlotAddress to) {
  const ContainerSlots slots = LocateContainerSlots(model, to.container);
  if (slots.IsCompact()) {
    PutSlot(copy, slots.compact[to.slot]);
  } else {
    PutSlot(copy, slots.full[to.slot]);
  }
}

}  // namespace

SlotCopy CopyOf(const ItemSlot& slot) {
  return {false, slot, {}};
}

SlotCopy CopyOf(const CompactSlot& slot) {
  return {true, {}, slot};
}

SlotCopy CopyOf(const SaveModel& model, SlotAddress at) {
  const ConstContainerSlots slots = LocateContainerSlots(model, at.container);
  return slots.IsCompact() ? CopyOf(slots.compact[at.slot]) : CopyOf(slots.full[at.slot]);
}

std::string SlotBadge(const SlotCopy& slot) {
  const uint16_t item_id = slot.ItemId();
  if (item_id == 0) return {};
  if (IsSpell(item_id)) return "L" + std::to_string(slot.FirstLevel());
  const int amount = slot.compact ? 1 : slot.full.Amount;
  return amount >= 2 ? std::to_string(amount) : std::string();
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
  // The editor's own apply, with the slot's own values as the given ones, holds every limit.
  StoreItemSlotValues(target, {.ItemId = target.ItemId,
                               .Amount = BoxNumber::Of(target.Amount),
                               .Quality = BoxNumber::Of(target.Quality),
                               .Rarity = BoxNumber::Of(target.Rarity)});
}

void PutSlot(const SlotCopy& copy, CompactSlot& target) {
  if (!RefusalInto(copy, true).empty() || copy.ItemId() == 0) {
    ClearSlot(target);
    return;
  }
  // Applied over a slot that holds the spell with a level in range, so the given level is read.
  target = {copy.ItemId(), 1};
  StoreCompactSlotValues(target,
                         {.ItemId = copy.ItemId(), .Level = BoxNumber::Of(copy.FirstLevel())});
}

void ClearSlot(ItemSlot& slot) {
  slot.ItemId = 0;
}

void ClearSlot(CompactSlot& slot) {
  slot = {0, 0};
}

std::optional<SlotRefusal> PutSlot(SaveModel& model, const SlotCopy& copy, SlotAddress to) {
  if (auto refusal = Refusal(model, copy, to)) return refusal;
  Put(model, copy, to);
  return std::nullopt;
}

std::optional<SlotRefusal> CopySlot(SaveModel& model, SlotAddress from, SlotAddress to) {
  return PutSlot(model, CopyOf(model, from), to);
}

std::optional<SlotRefusal> SwapSlots(SaveModel& model, SlotAddress from, SlotAddress to) {
  if (from == to) return std::nullopt;
  const SlotCopy moving = CopyOf(model, from);
  const SlotCopy staying = CopyOf(model, to);
  if (auto refusal = Refusal(model, moving, to)) return refusal;
  if (auto refusal = Refusal(model, staying, from)) return refusal;
  Put(model, moving, to);
  Put(model, staying, from);
  return std::nullopt;
}

void ClearSlot(SaveModel& model, SlotAddress at) {
  Put(model, {}, at);
}

void WriteSlot(SaveModel& model, SlotAddress at, const SlotCopy& slot) {
  const ContainerSlots slots = LocateContainerSlots(model, at.container);
  if (slots.IsCompact()) {
    slots.compact[at.slot] = slot.small;
  } else {
    slots.full[at.slot] = slot.full;
  }
}

}  // namespace zq8
