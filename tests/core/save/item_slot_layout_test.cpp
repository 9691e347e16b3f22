// The stored forms of full and compact item slots, and the bytes around them that stay put.
#include <gtest/gtest.h>

#include "core/save/save_layout.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

// One 28-byte slot of random bytes at offset 0, moved through the slot operations.
class SlotLayout : public ::testing::Test {
 protected:
  void SetUp() override { m_bytes = test::RandomBytes(28, 11); }
  template <Direction D>
  PackedFields<D> Fields() {
    return {m_bytes, {}};
  }
  void SetWord(std::size_t offset, uint16_t word) {
    m_bytes[offset] = static_cast<uint8_t>(word);
    m_bytes[offset + 1] = static_cast<uint8_t>(word >> 8);
  }
  uint16_t Word(std::size_t offset) const {
    return static_cast<uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
  }
  std::vector<uint8_t> m_bytes;
};

TEST_F(SlotLayout, PlainSlotStoresOneLevelNibblePerItem) {
  m_bytes[2] &= 0xFE;  // plain
  const std::vector<uint8_t> before = m_bytes;
  ItemSlot slot{5, 3, {1, 5, 10, 7, 7, 7, 7, 7, 7}, 0, 99, 99};
  TransferItemSlot(Fields<Direction::Pack>(), 0, slot);

  EXPECT_EQ(Word(0), 0x1805);
  const uint8_t nibbles[] = {0, 4, 9};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_bytes[4 + i] & 0x0F, nibbles[i]);
    EXPECT_EQ(m_bytes[4 + i] & 0xF0, before[4 + i] & 0xF0);
  }
  EXPECT_EQ(Word(2), before[2] | before[3] << 8);
  for (std::size_t o = 7; o < 28; ++o) EXPECT_EQ(m_bytes[o], before[o]) << "offset " << o;
  // The model keeps what it can store: levels beyond the amount and the crafted extras are 0.
  EXPECT_EQ(slot.Levels, (std::array<uint8_t, 9>{1, 5, 10, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(slot.Quality, 0);
  EXPECT_EQ(slot.Rarity, 0);
}

TEST_F(SlotLayout, EmptySlotHasNoLevels) {
  SetWord(0, 4 << 11);  // ItemId 0, Amount 4
  m_bytes[2] &= 0xFE;
  const std::vector<uint8_t> before = m_bytes;
  ItemSlot slot;
  TransferItemSlot(Fields<Direction::Unpack>(), 0, slot);
  EXPECT_EQ(slot.Amount, 4);
  EXPECT_EQ(slot.Levels, (std::array<uint8_t, 9>{}));
  slot.Levels = {3, 3, 3, 3, 3, 3, 3, 3, 3};
  TransferItemSlot(Fields<Direction::Pack>(), 0, slot);
  for (std::size_t o = 4; o < 28; ++o) {
    const uint8_t expected = o < 8 ? before[o] & 0xF0 : before[o];
    EXPECT_EQ(m_bytes[o], expected) << "offset " << o;
  }
  EXPECT_EQ(slot.Levels, (std::array<uint8_t, 9>{}));
}

TEST_F(SlotLayout, CraftedSlotStoresFirstLevelQualityAndRarity) {
  const std::vector<uint8_t> before = m_bytes;
  ItemSlot slot{812, 1, {0, 4, 4, 4, 4, 4, 4, 4, 4}, 1, 150, 200};
  TransferItemSlot(Fields<Direction::Pack>(), 0, slot);
  EXPECT_EQ(Word(2), (before[2] | before[3] << 8 | 1));  // only bit 0 of the word at +2
  EXPECT_EQ(m_bytes[4], before[4] & 0xF0);               // level 0 is stored as 0 ...
  EXPECT_EQ(slot.Levels[0], 1);                          // ... and held as 1
  EXPECT_EQ(m_bytes[6], 150);
  EXPECT_EQ(m_bytes[9], (8 << 2 | (before[9] & 0x03)));
  EXPECT_EQ(m_bytes[10], (3 | (before[10] & 0xFC)));
  for (std::size_t o : {5u, 7u, 8u, 11u, 12u, 20u, 27u}) {
    EXPECT_EQ(m_bytes[o], before[o]) << "offset " << o;
  }

  ItemSlot unpacked;
  TransferItemSlot(Fields<Direction::Unpack>(), 0, unpacked);
  EXPECT_EQ(unpacked.Crafted, 1);
  EXPECT_EQ(unpacked.Levels[0], 1);
  EXPECT_EQ(unpacked.Quality, 150);
  EXPECT_EQ(unpacked.Rarity, 200);
  SetWord(2, static_cast<uint16_t>(Word(2) & ~1u));  // clearing the flag again
  TransferItemSlot(Fields<Direction::Pack>(), 0, unpacked);
  EXPECT_EQ(Word(2) & 0xFFFE, (before[2] | before[3] << 8) & 0xFFFE);
}

// A stack of 10 to 31 items: the model holds the first nine levels, keeps the amount as stored
// and never touches the level bytes of items ten and up.
TEST_F(SlotLayout, LongStackHoldsNineLevelsAndLeavesTheRest) {
  SetWord(0, static_cast<uint16_t>(20 << 11 | 300));
  m_bytes[2] &= 0xFE;
  const std::vector<uint8_t> before = m_bytes;
  ItemSlot slot;
  TransferItemSlot(Fields<Direction::Unpack>(), 0, slot);
  EXPECT_EQ(slot.Amount, 20);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(slot.Levels[i], (before[4 + i] & 0x0F) + 1) << i;

  slot.Levels.fill(10);
  TransferItemSlot(Fields<Direction::Pack>(), 0, slot);
  EXPECT_EQ(Word(0), before[0] | before[1] << 8);
  for (std::size_t o = 4; o < 13; ++o) EXPECT_EQ(m_bytes[o], (before[o] & 0xF0) | 9) << o;
  for (std::size_t o = 13; o < 28; ++o) EXPECT_EQ(m_bytes[o], before[o]) << "offset " << o;
  EXPECT_EQ(slot.Amount, 20);
}

TEST_F(SlotLayout, CompactSlotStoresLevelMinusOneBesideTheItem) {
  const struct {
    uint16_t item;
    uint8_t level;
    uint16_t word;
    uint8_t level_after;
    uint8_t level_unpacked;
  } CASES[] = {
      {1030, 10, 0x4C06, 10, 10},  // level 10 stored as 9 in bits 11..15
      {1030, 1, 0x0406, 1, 1},
      {0, 7, 0x0000, 0, 0},   // an empty slot stores and holds no level
      {1, 0, 0xF801, 0, 32},  // level 0 wraps to 255 and is cut to five bits
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.word);
    CompactSlot slot{c.item, c.level};
    TransferCompactSlot(Fields<Direction::Pack>(), 0, slot);
    EXPECT_EQ(Word(0), c.word);
    EXPECT_EQ(slot.Level, c.level_after);
    CompactSlot unpacked{0, 55};
    TransferCompactSlot(Fields<Direction::Unpack>(), 0, unpacked);
    EXPECT_EQ(unpacked.ItemId, c.item);
    EXPECT_EQ(unpacked.Level, c.level_unpacked);
  }
}

// What a slot keeps is what an edit may be checked against, written out here from the stored
// form: a plain slot's levels up to its amount, each 1 to 16 (0 becomes 1, 17 wraps to 1),
// nothing of an empty slot's, a crafted slot's first level, quality and rarity.
TEST(KeptSlot, KeepsWhatTheStoredFormHolds) {
  const struct {
    ItemSlot given;
    ItemSlot kept;
  } FULL[] = {
      {{5, 3, {1, 5, 10, 7, 7, 0, 0, 0, 0}, 0, 9, 9}, {5, 3, {1, 5, 10}, 0, 0, 0}},
      {{5, 0, {1, 5}, 0, 0, 0}, {5, 0, {}, 0, 0, 0}},
      {{5, 2, {0, 16}, 0, 0, 0}, {5, 2, {1, 16}, 0, 0, 0}},
      {{5, 2, {17, 3}, 0, 0, 0}, {5, 2, {1, 3}, 0, 0, 0}},
      {{5, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, 0}, {5, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, 0}},
      {{0, 4, {3, 3, 3, 3}, 0, 0, 0}, {0, 4, {}, 0, 0, 0}},
      {{400, 1, {4, 9}, 1, 150, 200}, {400, 1, {4, 9}, 1, 150, 200}},
      {{400, 1, {0}, 1, 255, 255}, {400, 1, {1}, 1, 255, 255}},
      {{400, 31, {2}, 0, 0, 0}, {400, 31, {2, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0}},
      {{2047, 1, {2}, 2, 0, 0}, {2047, 1, {2}, 0, 0, 0}},  // only bit 0 of the crafted byte
  };
  for (const auto& c : FULL) {
    SCOPED_TRACE(::testing::Message() << c.given.ItemId << " x" << int{c.given.Amount});
    const ItemSlot kept = KeptSlot(c.given);
    EXPECT_EQ(kept.ItemId, c.kept.ItemId);
    EXPECT_EQ(kept.Amount, c.kept.Amount);
    if (c.kept.Crafted == 1) {
      EXPECT_EQ(kept.Levels[0], c.kept.Levels[0]);
    } else {
      EXPECT_EQ(kept.Levels, c.kept.Levels);
    }
    EXPECT_EQ(kept.Crafted, c.kept.Crafted);
    EXPECT_EQ(kept.Quality, c.kept.Quality);
    EXPECT_EQ(kept.Rarity, c.kept.Rarity);
  }
  const struct {
    CompactSlot given;
    CompactSlot kept;
  } COMPACT[] = {
      {{1030, 10}, {1030, 10}}, {{1030, 0}, {1030, 32}}, {{1030, 33}, {1030, 1}},
      {{0, 7}, {0, 0}},         {{2047, 1}, {2047, 1}},
  };
  for (const auto& c : COMPACT) {
    SCOPED_TRACE(::testing::Message() << c.given.ItemId << " level " << int{c.given.Level});
    const CompactSlot kept = KeptSlot(c.given);
    EXPECT_EQ(kept.ItemId, c.kept.ItemId);
    EXPECT_EQ(kept.Level, c.kept.Level);
  }
}

}  // namespace
}  // namespace zq8
