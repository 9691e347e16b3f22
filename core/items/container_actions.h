// Actions on a whole container: sort, compact, fill every stack, clear. Each writes its slots by
// the rules of a single slot's copy and clear, so that every slot it leaves is one the item
// editor could have made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/gamedata/game_data.h"
#include "core/items/slot_transfer.h"
#include "core/save/save_model.h"

namespace zq8 {

/// The order Sort puts items in: by item type in the order of the "Item Type" list, then by name
/// (letters without case, a run of digits by its value: "Fish 2" before "Fish 10"), then by id.
/// Ids the catalogue does not know come after all others, by id.
class ItemOrder {
 public:
  explicit ItemOrder(const NameList& item_names);

  /// A lower rank sorts first.
  uint32_t RankOf(uint16_t item_id) const;

 private:
  std::vector<uint16_t> m_rank;  // by id 0..1082
};

/// Sorts the container's items by `order` and empties the slots after them. Stacks of one item
/// that stacks merge into as few slots as the amount limit allows, each item keeping its level
/// (crafted items never merge). Refused, changing nothing, when a slot's item cannot be moved: the
/// first two-byte slot holding something other than a spell, its item and why; nothing when the
/// container was sorted.
std::optional<SlotRefusal> SortContainer(SaveModel& model, int container, const ItemOrder& order);

/// Moves the empty slots to the end, keeping the order of the others. Refused as SortContainer
/// is; nothing when the container was compacted.
std::optional<SlotRefusal> CompactContainer(SaveModel& model, int container);

/// A refused sort or compact in words: "Bookshelf slot 8: only spells go into the spellpack and
/// the bookshelf".
std::string ContainerRefusalText(const SlotRefusal& refusal);

/// Whether a container's slots hold amounts: two-byte slots hold one item each.
bool HasStacks(int container);

/// Raises every stack of an item that stacks to the largest amount a slot holds (9); the items
/// added take the level of the stack's first item. Other slots keep their single item.
void FillStacks(SaveModel& model, int container);

/// Empties every slot as picking the empty item does.
void ClearContainer(SaveModel& model, int container);

}  // namespace zq8
