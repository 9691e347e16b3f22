// The container table: sizes, kinds and the arrays each container number selects.
#include "core/save/save_model.h"

#include <gtest/gtest.h>

namespace zq8 {
namespace {

TEST(ContainerTable, EachContainerSelectsItsArrayAndKind) {
  SaveModel model;
  const struct {
    int container;
    std::size_t slots;
    bool compact;
  } CASES[] = {{BACKPACK, 60, false},  {SPELLPACK, 30, true},    {STORAGE, 990, false},
               {FRIDGE, 990, false},   {BOOKSHELF, 90, true},    {SHIPPING_BOX, 300, false},
               {SHOP_BOX, 15, false},  {WEAPON_BOX, 120, false}, {TOOL_BOX, 150, false},
               {WARDROBE, 120, false}, {EQUIPMENT, 11, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.container);
    const ContainerSlots slots = LocateContainerSlots(model, c.container);
    EXPECT_EQ(slots.size(), c.slots);
    // The table holds the last valid index, not the count, hence the plus one: 60 backpack slots
    // mean a last index of 59.
    EXPECT_EQ(slots.size(), static_cast<std::size_t>(ContainerLastIndex[c.container] + 1));
    EXPECT_EQ(slots.IsCompact(), c.compact);
  }
  // Size and kind cannot tell apart containers that share both, such as STORAGE and FRIDGE.
  // Comparing addresses shows that the slots refer to the model's own array and not to a copy.
  EXPECT_EQ(LocateContainerSlots(model, SHOP_BOX).full.data(), model.ShopBox.data());
}

}  // namespace
}  // namespace zq8
