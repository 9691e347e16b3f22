// Name lookup: case-blind, the lowest id of a shared name, the slot's own id kept, unknown ids.
#include "core/items/item_names.h"

#include <gtest/gtest.h>

#include "core/items/item_catalogue.h"

namespace zq8 {
namespace {

class ItemNameIndexTest : public ::testing::Test {
 protected:
  static NameList Names() {
    NameList names;
    for (int id = 0; id < 1108; ++id) names.push_back("Item " + std::to_string(id));
    names[0] = "Nothing";
    names[200] = names[205] = "Shared Cake";  // two foods
    names[700] = "shared cake";               // a headgear, differing in case only
    names[1090] = "Beyond";                   // entries past 1082 are never used
    return names;
  }
  ItemNameIndex m_index{Names()};
};

TEST_F(ItemNameIndexTest, NamesOfKnownAndUnknownIds) {
  EXPECT_EQ(m_index.NameOf(0), "Nothing");
  EXPECT_EQ(m_index.NameOf(1082), "Item 1082");
  EXPECT_EQ(m_index.NameOf(1083), "Unknown item 1083");
  EXPECT_EQ(m_index.NameOf(2047), "Unknown item 2047");
  EXPECT_EQ(m_index.FirstIdOf("ITEM 17"), 17);
  EXPECT_EQ(m_index.FirstIdOf("shared CAKE"), 200);
  EXPECT_EQ(m_index.FirstIdOf("Beyond"), std::nullopt);
  EXPECT_EQ(m_index.FirstIdOf("Item 17 "), std::nullopt);
}

TEST_F(ItemNameIndexTest, AnApplyKeepsTheSlotsOwnIdAndAPickTakesTheLowest) {
  const struct {
    const char* shown;
    uint16_t current;
    std::optional<uint16_t> stored;
  } CASES[] = {
      {"Shared Cake", 205, 205},  // the slot's own name: its id stays
      {"Shared Cake", 700, 700},  // the same name in another case
      {"Shared Cake", 5, 200},    // a pick: the lowest id of the name
      {"item 9", 205, 9},
      {"Unknown item 1500", 1500, 1500},  // the extra entry of an unknown id
      {"Unknown item 1500", 3, std::nullopt},
      {"No such thing", 3, std::nullopt},  // nothing is applied
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.shown + (" in " + std::to_string(c.current)));
    EXPECT_EQ(m_index.ResolvePick(c.shown, c.current), c.stored);
  }
}

TEST_F(ItemNameIndexTest, RowOfFindsTheFirstEntryOfAName) {
  const std::vector<uint16_t> food = ItemIdsOfCategory(16);      // 132..317
  const std::vector<uint16_t> headgear = ItemIdsOfCategory(10);  // 677..708
  EXPECT_EQ(m_index.RowOf(food, "Shared Cake"), 200 - 132);
  EXPECT_EQ(m_index.RowOf(headgear, "SHARED CAKE"), 700 - 677);
  EXPECT_EQ(m_index.RowOf(headgear, "Item 5"), std::nullopt);
  EXPECT_EQ(m_index.RowOf(food, "Unknown item 1500"), std::nullopt);
}

TEST(ItemNameIndex, AShortListNeverIndexesPastItsEnd) {
  const ItemNameIndex index(NameList{"Nothing", "Turnip"});
  EXPECT_EQ(index.NameOf(1), "Turnip");
  EXPECT_EQ(index.NameOf(500), "Unknown item 500");
  const std::vector<uint16_t> ids = {1, 500};
  EXPECT_EQ(index.RowOf(ids, "turnip"), 0);
}

}  // namespace
}  // namespace zq8
