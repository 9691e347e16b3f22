// The range scan that gives an item id its type.
#include "core/items/item_catalogue.h"

namespace zq8 {

uint8_t CategoryOf(uint16_t item_id) {
  std::size_t k = 0;
  while (k < ItemRangeBounds.size() && ItemRangeBounds[k] <= item_id) ++k;
  return ItemRangeCategories[k - 1];
}

std::vector<uint16_t> ItemIdsOfCategory(uint8_t category) {
  std::vector<uint16_t> ids;
  for (std::size_t k = 0; k < ItemRangeCategories.size(); ++k) {
    // "All Items" is the type of the empty item only, but lists every other item.
    const bool listed = category == ALL_ITEMS_CATEGORY ? k > 0 : ItemRangeCategories[k] == category;
    if (!listed) continue;
    for (uint16_t id = ItemRangeBounds[k]; id < ItemRangeBounds[k + 1]; ++id) ids.push_back(id);
  }
  return ids;
}

}  // namespace zq8
