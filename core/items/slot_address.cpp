// Slot addresses and their captions.
#include "core/items/slot_address.h"

#include <array>
#include <string_view>

#include "core/save/save_model.h"

namespace zq8 {

namespace {

// The equipment slots by index: the hand, then the equipment and spell cells, each group counted
// in reading order (equipment: 4, 2, 1 in the top row, 10, 5, 3 below; spells: 8, 9, 6, 7).
constexpr std::array<std::string_view, ContainerLastIndex[EQUIPMENT] + 1> EQUIPMENT_CAPTIONS = {
    "Hand",     "Equipment 3", "Equipment 2", "Equipment 6", "Equipment 1", "Equipment 5",
    "Spells 3", "Spells 4",    "Spells 1",    "Spells 2",    "Equipment 4"};

}  // namespace

bool SlotExists(const SlotAddress& slot) {
  return slot.container >= 0 && slot.container < CONTAINER_COUNT && slot.slot >= 0 &&
         slot.slot <= ContainerLastIndex[slot.container];
}

std::string SlotCaption(const SlotAddress& slot) {
  if (!SlotExists(slot)) return "no slot";
  if (slot.container == EQUIPMENT) return std::string(EQUIPMENT_CAPTIONS[slot.slot]);
  return std::string(CONTAINER_NAMES[slot.container].caption) + " slot " +
         std::to_string(slot.slot + 1);
}

}  // namespace zq8
