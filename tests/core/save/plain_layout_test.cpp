// The layout's fast record moves held to plain ones written field by field as the format states
// them: an item slot's eight levels move as one word and a field plot as two words in the layout;
// here each field is its own read or write, and both must give the same bytes and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/save/save_layout.h"

namespace zq8 {
namespace {

uint16_t Word(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void SetWord(std::vector<uint8_t>& bytes, std::size_t at, uint16_t word) {
  bytes[at] = static_cast<uint8_t>(word);
  bytes[at + 1] = static_cast<uint8_t>(word >> 8);
}

// Bits lo..hi of the u16 at `at` as a value, or `value` into them.
uint32_t Get(const std::vector<uint8_t>& bytes, std::size_t at, unsigned lo, unsigned hi) {
  return ExtractBits(Word(bytes, at), lo, hi);
}
void Put(std::vector<uint8_t>& bytes, std::size_t at, unsigned lo, unsigned hi, uint32_t value) {
  SetWord(bytes, at, static_cast<uint16_t>(InsertBits(Word(bytes, at), lo, hi, value)));
}

// A full slot at 0, one field after another.
void PlainItemSlot(std::vector<uint8_t>& bytes, ItemSlot& slot, bool pack) {
  if (pack) {
    Put(bytes, 0, 0, 10, slot.ItemId);
    Put(bytes, 0, 11, 15, slot.Amount);
    Put(bytes, 2, 0, 0, slot.Crafted);
  } else {
    slot.ItemId = static_cast<uint16_t>(Get(bytes, 0, 0, 10));
    slot.Amount = static_cast<uint8_t>(Get(bytes, 0, 11, 15));
    slot.Crafted = static_cast<uint8_t>(Get(bytes, 2, 0, 0));
  }
  if (slot.Crafted == 1) {
    // The first level stored minus one (0 as 0), quality and rarity.
    uint8_t stored = slot.Levels[0] >= 1 ? static_cast<uint8_t>(slot.Levels[0] - 1) : 0;
    if (pack) {
      Put(bytes, 4, 0, 3, stored);
      Put(bytes, 6, 0, 7, slot.Quality);
      Put(bytes, 9, 2, 9, slot.Rarity);
    } else {
      stored = static_cast<uint8_t>(Get(bytes, 4, 0, 3));
      slot.Quality = static_cast<uint8_t>(Get(bytes, 6, 0, 7));
      slot.Rarity = static_cast<uint8_t>(Get(bytes, 9, 2, 9));
    }
    slot.Levels[0] = static_cast<uint8_t>(stored + 1);
    return;
  }
  // One level per item of the amount, up to the nine the model holds, stored minus one.
  const bool filled = slot.ItemId != 0;
  const std::size_t held = std::min<std::size_t>(slot.Amount, 9);
  for (std::size_t i = 0; i < 9; ++i) {
    if (i >= held) {
      slot.Levels[i] = 0;
      continue;
    }
    uint8_t stored = filled && slot.Levels[i] >= 1 ? static_cast<uint8_t>(slot.Levels[i] - 1) : 0;
    if (pack) {
      Put(bytes, 4 + i, 0, 3, stored);
    } else {
      stored = static_cast<uint8_t>(Get(bytes, 4 + i, 0, 3));
    }
    slot.Levels[i] = filled ? static_cast<uint8_t>(stored + 1) : 0;
  }
  slot.Quality = 0;
  slot.Rarity = 0;
}

// A scaled real in bits lo..hi of the u16 at `at`.
void PlainReal(std::vector<uint8_t>& bytes, std::size_t at, unsigned lo, unsigned hi, float& value,
               RealSign sign, float scale, bool pack) {
  if (pack) {
    SetWord(bytes, at,
            static_cast<uint16_t>(WithScaledReal(Word(bytes, at), lo, hi, value, sign, scale)));
  } else {
    value = ScaledRealOf(Word(bytes, at), lo, hi, sign, scale);
  }
}

// A graded value: its whole part minus one in four bits, its fraction of 255 in a byte; held at
// 1.0 below (NaN too) and at 17.0 above.
void PlainGraded(std::vector<uint8_t>& bytes, std::size_t whole_at, unsigned whole_lo,
                 std::size_t fraction_at, unsigned fraction_lo, float& value, bool pack) {
  float whole = 0;
  float fraction = 0;
  if (pack && value >= 17.0f) {
    whole = 15;
    fraction = 1;
  } else if (pack && value >= 1) {
    whole = std::floor(value) - 1;
    fraction = value - std::floor(value);
  }
  PlainReal(bytes, whole_at, whole_lo, whole_lo + 3, whole, RealSign::Unsigned, 15, pack);
  PlainReal(bytes, fraction_at, fraction_lo, fraction_lo + 7, fraction, RealSign::Unsigned, 1,
            pack);
  if (!pack) value = fraction + whole + 1;
}

// A field plot at 0, one field after another, in the format's order.
void PlainFieldPlot(std::vector<uint8_t>& bytes, FieldPlot& plot, bool pack) {
  uint32_t small_a = plot.SmallStatA, small_b = plot.SmallStatB;
  if (pack) {
    Put(bytes, 6, 0, 7, small_a);
    Put(bytes, 4, 10, 15, small_b);
  } else {
    plot.SmallStatA = static_cast<uint16_t>(Get(bytes, 6, 0, 7));
    plot.SmallStatB = static_cast<uint16_t>(Get(bytes, 4, 10, 15));
  }
  PlainReal(bytes, 4, 0, 9, plot.ScaledStatD, RealSign::Signed, 2, pack);
  PlainReal(bytes, 2, 6, 15, plot.ScaledStatC, RealSign::Signed, 2, pack);
  PlainReal(bytes, 0, 4, 10, plot.ScaledStatA, RealSign::Unsigned, 8, pack);
  PlainReal(bytes, 1, 3, 13, plot.ScaledStatB, RealSign::Signed, 4, pack);
  PlainGraded(bytes, 8, 4, 12, 0, plot.GradedStats[2], pack);
  PlainGraded(bytes, 8, 8, 12, 8, plot.GradedStats[3], pack);
  PlainGraded(bytes, 8, 12, 14, 0, plot.GradedStats[4], pack);
  PlainGraded(bytes, 14, 8, 10, 0, plot.GradedStats[0], pack);
  PlainGraded(bytes, 14, 12, 10, 8, plot.GradedStats[1], pack);
}

// Reals near and beyond the ranges, NaN among them, or any bits at all.
float RandomReal(std::mt19937& random) {
  switch (random() % 4) {
    case 0: {
      float value = 0;
      const uint32_t bits = random();
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case 1:
      return static_cast<float>(random() % 4000) / 100.0f - 20.0f;
    case 2:
      return static_cast<float>(random() % 17) + static_cast<float>(random() % 256) / 255.0f;
    default:
      return static_cast<float>(random() % 20) - 5.0f;
  }
}

// A record and the bytes it lies in (at 0), after a move.
template <typename Record>
struct Moved {
  std::vector<uint8_t> bytes;
  Record record;
};

void Fast(Moved<ItemSlot>& moved, bool pack) {
  if (pack)
    return TransferItemSlot(PackedFields<Direction::Pack>{moved.bytes, {}}, 0, moved.record);
  TransferItemSlot(PackedFields<Direction::Unpack>{moved.bytes, {}}, 0, moved.record);
}
void Fast(Moved<FieldPlot>& moved, bool pack) {
  if (pack)
    return TransferFieldPlot(PackedFields<Direction::Pack>{moved.bytes, {}}, 0, moved.record);
  TransferFieldPlot(PackedFields<Direction::Unpack>{moved.bytes, {}}, 0, moved.record);
}

// The record moved both ways, by the layout and by the plain version.
template <typename Record, typename Plain>
std::array<Moved<Record>, 2> MoveBoth(const std::vector<uint8_t>& bytes, const Record& record,
                                      bool pack, Plain plain) {
  std::array<Moved<Record>, 2> moved = {Moved<Record>{bytes, record}, Moved<Record>{bytes, record}};
  Fast(moved[0], pack);
  plain(moved[1].bytes, moved[1].record, pack);
  return moved;
}

// Every value of a record as a number, a real as its bits.
uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
std::vector<uint32_t> Values(const ItemSlot& slot) {
  std::vector<uint32_t> values = {slot.ItemId, slot.Amount, slot.Crafted, slot.Quality,
                                  slot.Rarity};
  values.insert(values.end(), slot.Levels.begin(), slot.Levels.end());
  return values;
}
std::vector<uint32_t> Values(const FieldPlot& plot) {
  std::vector<uint32_t> values = {plot.SmallStatA,        plot.SmallStatB,
                                  Bits(plot.ScaledStatA), Bits(plot.ScaledStatB),
                                  Bits(plot.ScaledStatC), Bits(plot.ScaledStatD)};
  for (const float graded : plot.GradedStats) values.push_back(Bits(graded));
  return values;
}

// Both directions give the same bytes and values by either version.
template <typename Record, typename Plain>
void ExpectSameMoves(const std::vector<uint8_t>& bytes, const Record& record, Plain plain) {
  for (const bool pack : {false, true}) {
    SCOPED_TRACE(pack ? "pack" : "unpack");
    const auto [fast, plainly] = MoveBoth(bytes, record, pack, plain);
    ASSERT_EQ(fast.bytes, plainly.bytes);
    ASSERT_EQ(Values(fast.record), Values(plainly.record));
  }
}

TEST(PlainLayout, ItemSlotsMoveAsTheFieldByFieldReference) {
  std::mt19937 random(5);
  for (int round = 0; round < 200000; ++round) {
    std::vector<uint8_t> bytes(28);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    ItemSlot slot{static_cast<uint16_t>(random() % 4 == 0 ? 0 : random() % 2048),
                  static_cast<uint8_t>(random() % 34),
                  {},
                  static_cast<uint8_t>(random() % 3),
                  static_cast<uint8_t>(random()),
                  static_cast<uint8_t>(random())};
    for (uint8_t& level : slot.Levels)
      level = static_cast<uint8_t>(random() % 4 == 0 ? random() : random() % 18);
    SCOPED_TRACE(round);
    ExpectSameMoves(bytes, slot, PlainItemSlot);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(PlainLayout, FieldPlotsMoveAsTheFieldByFieldReference) {
  std::mt19937 random(6);
  for (int round = 0; round < 200000; ++round) {
    std::vector<uint8_t> bytes(16);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    FieldPlot plot{static_cast<uint16_t>(random() % 300), static_cast<uint16_t>(random() % 80)};
    for (float& graded : plot.GradedStats) graded = RandomReal(random);
    for (float* real :
         {&plot.ScaledStatA, &plot.ScaledStatB, &plot.ScaledStatC, &plot.ScaledStatD}) {
      *real = RandomReal(random);
    }
    SCOPED_TRACE(round);
    ExpectSameMoves(bytes, plot, PlainFieldPlot);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace zq8
