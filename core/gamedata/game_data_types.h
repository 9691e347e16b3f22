// The few facts about the game's data that both the name lists and the item rules build on.
#pragma once

#include <string>
#include <vector>

namespace zq8 {

/// The entries of a name list, indexed by item id or villager number.
using NameList = std::vector<std::string>;

constexpr int ITEM_ID_COUNT = 1083;  // ids 0..1082; 0 is the empty item

}  // namespace zq8
