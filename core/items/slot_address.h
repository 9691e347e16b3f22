// Where a slot lies (a container and an index into it) and how a person names it.
#pragma once

#include <string>

namespace zq8 {

/// A slot of a container: container 0..CONTAINER_COUNT-1, slot 0..ContainerLastIndex.
struct SlotAddress {
  int container = 0;
  int slot = 0;
  bool operator==(const SlotAddress&) const = default;
};

/// True when the slot lies within its container (0..ContainerLastIndex).
bool SlotExists(const SlotAddress& slot);

/// How a person names a slot: "Backpack slot 5" (counted from 1), or an equipment slot by where
/// it stands on the page: "Hand", "Equipment 1".."Equipment 6" and "Spells 1".."Spells 4" in
/// reading order; "no slot" for a slot that does not exist.
std::string SlotCaption(const SlotAddress& slot);

}  // namespace zq8
