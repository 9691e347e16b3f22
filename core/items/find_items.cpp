// The search over every container, and the words a found slot is listed with.
#include "core/items/find_items.h"

#include <algorithm>

#include "core/items/item_rules.h"
#include "core/save/ascii_case.h"

namespace zq8 {

bool NameContains(std::string_view name, std::string_view text) {
  const auto same = [](char a, char b) { return FoldAscii(a) == FoldAscii(b); };
  return std::search(name.begin(), name.end(), text.begin(), text.end(), same) != name.end() ||
         text.empty();
}

std::vector<FoundSlot> FindSlots(const SaveModel& model,
                                 const std::function<bool(uint16_t item_id)>& matches) {
  std::vector<FoundSlot> found;
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ConstContainerSlots slots = LocateContainerSlots(model, container);
    for (int i = 0; i < static_cast<int>(slots.full.size()); ++i) {
      const ItemSlot& slot = slots.full[i];
      if (slot.ItemId != 0 && matches(slot.ItemId))
        found.push_back({{container, i}, slot.ItemId, slot.Amount});
    }
    for (int i = 0; i < static_cast<int>(slots.compact.size()); ++i) {
      const CompactSlot& slot = slots.compact[i];
      if (slot.ItemId != 0 && matches(slot.ItemId))
        found.push_back({{container, i}, slot.ItemId, 1});
    }
  }
  return found;
}

std::string FoundSlotText(const FoundSlot& found, std::string_view item_name) {
  std::string text = SlotCaption(found.place) + " \u2014 ";
  text += item_name;
  if (!IsCompactContainer(found.place.container) && IsStackable(found.ItemId))
    text += " \u00D7" + std::to_string(found.Amount);
  return text;
}

std::string SlotPath(const SlotAddress& place) {
  return std::string(CONTAINER_NAMES[place.container].path) + '[' + std::to_string(place.slot) +
         ']';
}

}  // namespace zq8
