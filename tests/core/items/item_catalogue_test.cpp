// Item types: the range lookup at its edges, and the ids each type lists.
#include "core/items/item_catalogue.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zq8 {
namespace {

// Both ends are included: Ids(750, 752) holds three ids. `first` must not be above `last`.
std::vector<uint16_t> Ids(uint16_t first, uint16_t last) {
  std::vector<uint16_t> ids(last - first + 1);
  std::iota(ids.begin(), ids.end(), first);
  return ids;
}

// Most ids sit on either side of a border between types, such as 327 and 328 or 1023 and 1024,
// where a range off by one would show.
TEST(CategoryOf, RangeEdges) {
  const struct {
    uint16_t id;
    uint8_t category;
  } CASES[] = {{0, 25},   {1, 17},    {327, 15},  {328, 0},   {749, 12},  {750, 7},  {752, 7},
               {753, 21}, {1019, 24}, {1020, 22}, {1023, 22}, {1024, 13}, {1082, 13}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CategoryOf(c.id), c.category);
  }
}

TEST(ItemIdsOfCategory, EveryTypeListsItsCountAndEveryItemOnce) {
  // Indexed by type number. Type 7 has 33 items, 30 from 559 to 588 and 3 from 750 to 752; type 13
  // has 59, from 1024 to 1082.
  const int COUNTS[ITEM_CATEGORY_COUNT] = {34, 34, 33, 43,  36, 31, 20, 33, 18, 70, 32,  22, 19,
                                           59, 21, 10, 186, 47, 7,  8,  48, 50, 15, 171, 35, 1082};
  int listed = 0;
  for (int category = 0; category < ITEM_CATEGORY_COUNT; ++category) {
    SCOPED_TRACE(ItemCategoryCaptions[category]);
    const std::vector<uint16_t> ids = ItemIdsOfCategory(category);
    EXPECT_EQ(static_cast<int>(ids.size()), COUNTS[category]);
    // This type lists the items of all the others again, so adding it would double the total, and
    // CategoryOf names the narrower type for its ids.
    if (category == ALL_ITEMS_CATEGORY) continue;
    // An id that maps back to the type listing it cannot also pass under another type.
    for (uint16_t id : ids) EXPECT_EQ(CategoryOf(id), category) << id;
    listed += static_cast<int>(ids.size());
  }
  EXPECT_EQ(listed, ITEM_ID_COUNT - 1);  // every item but the empty one, in exactly one type
}

TEST(ItemIdsOfCategory, TwoRangeTypesListTheLowerRangeFirst) {
  std::vector<uint16_t> tools = Ids(559, 588);
  const std::vector<uint16_t> more_tools = Ids(750, 752);
  tools.insert(tools.end(), more_tools.begin(), more_tools.end());
  EXPECT_EQ(ItemIdsOfCategory(7), tools);

  std::vector<uint16_t> farm_items = Ids(803, 813);
  const std::vector<uint16_t> more_farm_items = Ids(1020, 1023);
  farm_items.insert(farm_items.end(), more_farm_items.begin(), more_farm_items.end());
  EXPECT_EQ(ItemIdsOfCategory(22), farm_items);

  EXPECT_EQ(ItemIdsOfCategory(ALL_ITEMS_CATEGORY), Ids(1, 1082));
}

}  // namespace
}  // namespace zq8
