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

/// `text` (UTF-8) as names are compared: each character with its letter case folded, in every
/// script ("Épée" and "éPÉE" fold alike). A byte that is not part of well-formed UTF-8 stays a
/// character of its own that only the same byte matches.
std::u32string FoldedName(std::string_view text);

/// Whether an item's name contains `text`, letter case folded as FoldedName folds it; every name
/// contains the empty text. The one rule of both finds, the command line's and the editor's.
bool NameContains(std::string_view name, std::string_view text);
/// The same for a name and a text already folded, for a caller that folds each name once.
inline bool FoldedNameContains(std::u32string_view folded_name, std::u32string_view folded_text) {
  return folded_name.find(folded_text) != std::u32string_view::npos;
}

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
