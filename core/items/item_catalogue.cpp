// The range scan that gives an item id its type.
#include "core/items/item_catalogue.h"

namespace zq8 {

uint8_t CategoryOf(uint16_t item_id) {
  std::size_t k = 0;
  while (k < ItemRangeBounds.size() && ItemRangeBounds[k] <= item_id) ++k;
  return ItemRangeCategories[k - 1];
}

}  // namespace zq8
