// The item catalogue: the 26 item types and the table of id ranges that gives every item its type.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/gamedata/game_data_types.h"

namespace zq8 {

constexpr int ITEM_CATEGORY_COUNT = 26;
constexpr uint8_t ALL_ITEMS_CATEGORY = 25;

/// Ascending bounds: range k holds the ids ItemRangeBounds[k] .. ItemRangeBounds[k + 1] - 1.
constexpr std::array<uint16_t, 29> ItemRangeBounds = {
    0,   1,   48,  55,  63,  111, 132, 318, 328, 362, 396, 429,  472,  508, 539,
    559, 589, 607, 677, 709, 731, 750, 753, 803, 814, 985, 1020, 1024, 1083};

/// The item type of each range.
constexpr std::array<uint8_t, 28> ItemRangeCategories = {25, 17, 18, 19, 20, 14, 16, 15, 0,  1,
                                                         2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                         12, 7,  21, 22, 23, 24, 22, 13};

/// The captions of the "Item Type" list, indexed by item type.
constexpr std::array<std::string_view, ITEM_CATEGORY_COUNT> ItemCategoryCaptions = {
    "Short Sword", "Long Sword", "Spear",     "Axe/Hammer", "Staff",     "Twin Blades", "Glove",
    "Tool",        "Shield",     "Accessory", "Headgear",   "Boots",     "Armor",       "Spells",
    "Medicine",    "Bread",      "Food",      "Vegetables", "Mushrooms", "Fruits",      "Plants",
    "Seeds",       "Farm Items", "Materials", "Fish",       "All Items"};

/// The item type of an id 0..1082. Must not be asked for a higher id.
uint8_t CategoryOf(uint16_t item_id);

/// The ids the "Item" list offers for a type, in range-table order (a type with two ranges lists
/// its lower range first); "All Items" offers 1..1082, without the empty item.
std::vector<uint16_t> ItemIdsOfCategory(uint8_t category);

}  // namespace zq8
