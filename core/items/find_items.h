// Where the items of a save lie: every slot of the eleven containers holding an item that a
// typed part of a name matches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/slot_address.h"
#include "core/save/save_model.h"

namespace zq8 {

/// One slot holding a found item: where it lies, its item and its amount (a two-byte slot holds
/// one item).
struct FoundSlot {
  SlotAddress place;
  uint16_t ItemId = 0;
  uint8_t Amount = 0;
  bool operator==(const FoundSlot&) const = default;
};

/// Whether an item's name contains `text`, ASCII letters compared without case; every name
/// contains the empty text.
bool NameContains(std::string_view name, std::string_view text);

/// Every slot whose item `matches` accepts (the empty item never counts), container by container
/// in container order (the equipment last), slot by slot. `matches` is asked once per filled slot.
std::vector<FoundSlot> FindSlots(const SaveModel& model,
                                 const std::function<bool(uint16_t item_id)>& matches);

/// How a found slot is listed: "Storage slot 12 — Fish 2 ×5", the amount only for a full slot
/// holding an item that stacks.
std::string FoundSlotText(const FoundSlot& found, std::string_view item_name);

/// The path of a slot in the model's own names, as the command line prints it: "Storage[11]".
std::string SlotPath(const SlotAddress& place);

}  // namespace zq8
