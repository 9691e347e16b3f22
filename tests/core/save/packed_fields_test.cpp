// The packed-field accessors and the scaled-real arithmetic, checked against formulas written
// apart from them.
#include "core/save/packed_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zq8 {
namespace {

// The bit run by division and remainder, and the packed word bit by bit.
uint64_t RunOf(uint64_t word, unsigned lo, unsigned hi) {
  // Shifting drops the bits below lo, and the remainder by two to the run's width drops those
  // above hi: 0x03FC with 2..9 gives 0xFF % 256 = 255. The width must stay below 64, since
  // shifting a 64-bit one by 64 is undefined.
  return (word >> lo) % (uint64_t{1} << (hi - lo + 1));
}
// Inside lo..hi each bit comes from value, counted from lo; outside it comes from word. Bits of
// value beyond the run's width are never looked at, so callers may pass one that is too wide: 20
// into bits 0..3 of 0xFFFF gives 0xFFF4.
uint64_t WordWith(uint64_t word, unsigned lo, unsigned hi, uint64_t value) {
  uint64_t result = 0;
  for (unsigned bit = 0; bit < 64; ++bit) {
    const uint64_t source = bit >= lo && bit <= hi ? value >> (bit - lo) : word >> bit;
    result |= (source & 1) << bit;
  }
  return result;
}

// A buffer with guard bytes around a word at the odd offset 1.
std::vector<uint8_t> Buffer(uint32_t word) {
  // The word is laid out low byte first. A 16-bit word leaves the bytes at 3 and 4 zero, so these
  // act as further guards behind it.
  return {0x5A,
          static_cast<uint8_t>(word),
          static_cast<uint8_t>(word >> 8),
          static_cast<uint8_t>(word >> 16),
          static_cast<uint8_t>(word >> 24),
          0xA5};
}
uint32_t WordAt1(const std::vector<uint8_t>& b) {
  // The top byte is widened before its shift because a promoted int would run into its sign bit at
  // 24.
  return b[1] | b[2] << 8 | b[3] << 16 | static_cast<uint32_t>(b[4]) << 24;
}

TEST(PackedFields, Bits16MovesEveryRunAndNothingElse) {
  for (uint32_t word : {0x0000u, 0xFFFFu, 0xAAAAu, 0x5555u, 0xF800u, 0x1234u}) {
    for (unsigned lo = 0; lo < 16; ++lo) {
      for (unsigned hi = lo; hi < 16; ++hi) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << word << " bits " << std::dec << lo << ".." << hi);
        std::vector<uint8_t> b = Buffer(word);
        uint16_t value = 0;
        PackedFields<Direction::Unpack>{b, {}}.AccessBits16(1, value, lo, hi);
        ASSERT_EQ(value, RunOf(word, lo, hi));
        // The values are wider than most runs, so they also show that surplus high bits are cut
        // off and do not spill past hi.
        for (uint16_t packed : {0x0000, 0xFFFF, 0x5A5A}) {
          b = Buffer(word);
          PackedFields<Direction::Pack>{b, {}}.AccessBits16(1, packed, lo, hi);
          // All four bytes are compared, not just the two of the word, so a write reaching past
          // the 16 bits shows up as a nonzero upper half.
          ASSERT_EQ(WordAt1(b), WordWith(word, lo, hi, packed));
          ASSERT_EQ(b[0], 0x5A);
        }
      }
    }
  }
}

TEST(PackedFields, Bits32MovesEveryRunOnEitherImage) {
  for (uint32_t word : {0x00000000u, 0xFFFFFFFFu, 0xAAAAAAAAu, 0x80000001u}) {
    for (unsigned lo = 0; lo < 32; ++lo) {
      for (unsigned hi = lo; hi < 32; ++hi) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << word << " bits " << std::dec << lo << ".." << hi);
        std::vector<uint8_t> save = Buffer(word);
        // The system image holds the complement of the save image, so every run differs between
        // the two and an access to the wrong image cannot pass.
        std::vector<uint8_t> system = Buffer(~word);
        uint32_t value = 0;
        PackedFields<Direction::Unpack>{save, system}.AccessBits32(1, value, lo, hi);
        ASSERT_EQ(value, RunOf(word, lo, hi));
        PackedFields<Direction::Unpack>{save, system}.AccessSystemBits32(1, value, lo, hi);
        ASSERT_EQ(value, RunOf(~word, lo, hi));
        uint32_t packed = 0x5A5A5A5A;
        PackedFields<Direction::Pack>{save, system}.AccessSystemBits32(1, packed, lo, hi);
        ASSERT_EQ(WordAt1(system), WordWith(~word, lo, hi, packed));
        // The save buffer must still hold its word after the pack into the system buffer at the
        // same offset.
        ASSERT_EQ(WordAt1(save), word);
        ASSERT_EQ(system[5], 0xA5);
      }
    }
  }
}

TEST(PackedFields, ByteValuesKeepTheLowEightBitsOfTheRun) {
  // Each row holds two separate checks: word is unpacked to unpacked, then packed_value is packed
  // into base to give packed_word.
  const struct {
    uint16_t word;
    uint8_t lo, hi;
    uint8_t unpacked;
    uint16_t base;
    uint8_t packed_value;
    uint16_t packed_word;
  } CASES[] = {
      {0x03FC, 2, 9, 255, 0x0000, 0xFF, 0x03FC},
      {0x01FF, 0, 8, 255, 0xFFFF, 0xFF, 0xFEFF},  // the ninth bit is lost, and packs as 0
      {0xF800, 11, 15, 31, 0x07FF, 31, 0xFFFF},
      {0xFFFF, 0, 3, 15, 0xFFFF, 20, 0xFFF4},  // 20 is cut to its low four bits
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.word);
    std::vector<uint8_t> b = Buffer(c.word);
    uint8_t value = 0;
    PackedFields<Direction::Unpack>{b, {}}.AccessBits16Byte(1, value, c.lo, c.hi);
    EXPECT_EQ(value, c.unpacked);
    b = Buffer(c.base);
    value = c.packed_value;
    PackedFields<Direction::Pack>{b, {}}.AccessBits16Byte(1, value, c.lo, c.hi);
    EXPECT_EQ(WordAt1(b), c.packed_word);
  }
}

// In a signed run the top bit is the sign and the rest the magnitude; an unsigned run is all
// magnitude. The value is the magnitude over its largest possible value, times the scale: 0x03FF
// in ten bits is sign set and 511 / 511 * 2, so -2.
TEST(PackedFields, ScaledRealsUnpack) {
  const struct {
    uint64_t word;
    uint8_t lo, hi;
    RealSign sign;
    float scale;
    float value;
  } CASES[] = {
      {0x03FF, 0, 9, RealSign::Signed, 2, -2.0f},
      {0x01FF, 0, 9, RealSign::Signed, 2, 2.0f},
      {0x0200, 0, 9, RealSign::Signed, 2, -0.0f},
      {0x00FF, 0, 7, RealSign::Unsigned, 1, 1.0f},
      {0x00E5, 0, 7, RealSign::Unsigned, 1, 229.0f / 255.0f},
      {0x0700, 8, 11, RealSign::Unsigned, 15, 7.0f},
      {0xFFC0, 6, 15, RealSign::Signed, 2, -2.0f},
      {0x0010, 4, 10, RealSign::Unsigned, 8, 8.0f / 127.0f},
      {0x7000000000000000, 60, 63, RealSign::Unsigned, 15, 7.0f},  // the top of a 64-bit word
      {0x8000000000000000, 54, 63, RealSign::Signed, 2, -0.0f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.word);
    const float value = ScaledRealOf(c.word, c.lo, c.hi, c.sign, c.scale);
    EXPECT_EQ(value, c.value);
    // Negative and positive zero compare equal, so only the sign bit tells the -0.0f rows apart
    // from 0.0f.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

// The expected run is the magnitude, held at the scale, times the largest magnitude over the
// scale, with ties going to even. For -1.0 in ten signed bits that is 1 / 2 * 511 = 255.5, stored
// as 0x100 with the sign bit 0x200 added.
TEST(PackedFields, ScaledRealsPackRoundedAndHeldAtTheScale) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float value;
    uint8_t lo, hi;
    RealSign sign;
    float scale;
    uint16_t run;  // the bits lo..hi as stored, sign included; no other bit changes
  } CASES[] = {
      {-1.0f, 0, 9, RealSign::Signed, 2, 0x300},  // 255.5 rounds to even 256, sign set
      {0.0f, 0, 9, RealSign::Signed, 2, 0x000},
      {-0.0f, 0, 9, RealSign::Signed, 2, 0x000},  // -0.0 is not negative
      {5.0f, 0, 9, RealSign::Signed, 2, 0x1FF},   // beyond the scale: held at it
      {-inf, 0, 9, RealSign::Signed, 2, 0x3FF},
      {nan, 0, 9, RealSign::Signed, 2, 0x000},
      {0.5f, 0, 7, RealSign::Unsigned, 1, 128},   // 127.5 rounds to even 128
      {-0.5f, 0, 7, RealSign::Unsigned, 1, 128},  // an unsigned run stores the magnitude
      {2.0f, 0, 7, RealSign::Unsigned, 1, 255},
      {15.0f, 12, 15, RealSign::Unsigned, 15, 15},
      {100.0f, 4, 10, RealSign::Unsigned, 8, 127},
      {-2.0f, 6, 15, RealSign::Signed, 2, 0x3FF},
      {0.5f, 48, 55, RealSign::Unsigned, 1, 128},  // high in a 64-bit word
      {-17.0f, 54, 63, RealSign::Signed, 2, 0x3FF},
  };
  for (const auto& c : CASES) {
    // The unary plus turns the uint8_t bounds into ints, which would otherwise print as
    // characters.
    SCOPED_TRACE(::testing::Message() << c.value << " bits " << +c.lo << ".." << +c.hi);
    // The zero word reveals stray bits set outside the run, the all-ones word bits wrongly cleared
    // there or old ones left inside it.
    for (const uint64_t word : {uint64_t{0}, ~uint64_t{0}}) {
      EXPECT_EQ(WithScaledReal(word, c.lo, c.hi, c.value, c.sign, c.scale),
                WordWith(word, c.lo, c.hi, c.run));
    }
  }
}

// Both blocks contain a zero byte, so a copy that stopped at one would fail. The final comparison
// covers the whole buffer, including the neighbours 1 and 6.
TEST(PackedFields, BytesAreCopiedVerbatim) {
  std::vector<uint8_t> b = {1, 2, 3, 0, 5, 6};
  std::array<uint8_t, 4> block{};
  PackedFields<Direction::Unpack>{b, {}}.AccessBytes(1, block);
  EXPECT_EQ(block, (std::array<uint8_t, 4>{2, 3, 0, 5}));
  block = {0xFF, 0, 0x80, 0x7F};
  PackedFields<Direction::Pack>{b, {}}.AccessBytes(1, block);
  EXPECT_EQ(b, (std::vector<uint8_t>{1, 0xFF, 0, 0x80, 0x7F, 6}));
}

TEST(PackedFields, SystemBitMovesOneBitOfOneByte) {
  const struct {
    uint8_t byte, bit, value, packed;
  } CASES[] = {
      {0xEF, 4, 1, 0xFF},
      {0xFF, 4, 0, 0xEF},
      {0x00, 7, 3, 0x80},  // only the value's lowest bit counts
      {0x55, 0, 2, 0x54},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::Message() << +c.byte << " bit " << +c.bit);
    std::vector<uint8_t> system = {0x11, c.byte, 0x22};
    std::vector<uint8_t> save = {0x33, 0x44, 0x55};
    // Starting at 9 shows that unpacking replaces the whole value: changing only its lowest bit
    // would leave 8 or 9, not 0 or 1.
    uint8_t value = 9;
    PackedFields<Direction::Unpack>{save, system}.AccessSystemBit(1, value, c.bit);
    EXPECT_EQ(value, (c.byte >> c.bit) & 1);
    value = c.value;
    PackedFields<Direction::Pack>{save, system}.AccessSystemBit(1, value, c.bit);
    // The bytes on either side are compared too, so the write must stay within the one byte at
    // offset 1.
    EXPECT_EQ(system, (std::vector<uint8_t>{0x11, c.packed, 0x22}));
    EXPECT_EQ(save, (std::vector<uint8_t>{0x33, 0x44, 0x55}));
  }
}

}  // namespace
}  // namespace zq8
