// Slot addresses: which exist, and how a person names them.
#include "core/items/slot_address.h"

#include <gtest/gtest.h>

#include "core/save/save_model.h"

namespace zq8 {
namespace {

// Checks which slot addresses exist and how they are captioned. An address is a container and an
// index from 0, so the last of 60 backpack slots is 59, and the container count itself is already
// no container.
TEST(SlotAddress, SlotsBeyondTheLastDoNotExist) {
  EXPECT_TRUE(SlotExists({BACKPACK, 59}));
  EXPECT_FALSE(SlotExists({BACKPACK, 60}));
  EXPECT_TRUE(SlotExists({SHOP_BOX, 14}));
  EXPECT_FALSE(SlotExists({SHOP_BOX, 15}));
  EXPECT_TRUE(SlotExists({STORAGE, 989}));
  EXPECT_FALSE(SlotExists({EQUIPMENT, 11}));
  EXPECT_FALSE(SlotExists({CONTAINER_COUNT, 0}));
}

TEST(SlotAddress, SlotsAreNamedAsAPersonCountsThem) {
  const struct {
    // Equipment captions do not follow the index: 4 is "Equipment 1" and 1 is "Equipment 3".
    SlotAddress slot;
    const char* caption;
  } CASES[] = {
      {{BACKPACK, 0}, "Backpack slot 1"}, {{SHIPPING_BOX, 299}, "Shipping box slot 300"},
      {{EQUIPMENT, 0}, "Hand"},           {{EQUIPMENT, 4}, "Equipment 1"},
      {{EQUIPMENT, 1}, "Equipment 3"},    {{EQUIPMENT, 3}, "Equipment 6"},
      {{EQUIPMENT, 8}, "Spells 1"},       {{EQUIPMENT, 7}, "Spells 4"},
      {{BACKPACK, 60}, "no slot"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(SlotCaption(c.slot), c.caption);
  }
}

}  // namespace
}  // namespace zq8
