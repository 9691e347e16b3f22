// The field plot record: graded values in their split fields, scaled reals, and the bits kept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/save/save_layout.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

// One 16-byte plot of random bytes at offset 0.
class PlotLayout : public ::testing::Test {
 protected:
  void SetUp() override { m_bytes = test::RandomBytes(16, 21); }
  void Transfer(Direction direction, FieldPlot& plot) {
    if (direction == Direction::Pack) {
      TransferFieldPlot(PackedFields<Direction::Pack>{m_bytes, {}}, 0, plot);
    } else {
      TransferFieldPlot(PackedFields<Direction::Unpack>{m_bytes, {}}, 0, plot);
    }
  }
  // GradedStats[0]: whole part minus one in bits 0..3 of byte 15, fraction in byte 10.
  void SetGraded0(int whole, uint8_t fraction) {
    m_bytes[15] = static_cast<uint8_t>((m_bytes[15] & 0xF0) | whole);
    m_bytes[10] = fraction;
  }
  int Whole0() const { return m_bytes[15] & 0x0F; }
  std::vector<uint8_t> m_bytes;
};

TEST_F(PlotLayout, GradedValuesUnpackAsWholePartPlusFraction) {
  const struct {
    int whole;
    uint8_t fraction;
    float value;
  } CASES[] = {
      {0, 0, 1.0f},
      {3, 255, 5.0f},
      {15, 229, 229.0f / 255.0f + 15 + 1},  // 16.898039
      {15, 255, 17.0f},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.value);
    SetGraded0(c.whole, c.fraction);
    FieldPlot plot;
    Transfer(Direction::Unpack, plot);
    EXPECT_EQ(plot.GradedStats[0], c.value);
  }
}

TEST_F(PlotLayout, GradedValuesPackHeldToTheirStoredRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    int whole;
    uint8_t fraction;
  } CASES[] = {
      {5.0f, 4, 0},     {16.9f, 15, 229}, {16.999f, 15, 255},  // 254.745 rounds up
      {17.0f, 15, 255},  // the largest stored value, never cut to a smaller one
      {25.0f, 15, 255}, {inf, 15, 255},   {1.0f, 0, 0},
      {0.5f, 0, 0},     {-3.0f, 0, 0},    {std::nanf(""), 0, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.value);
    const std::vector<uint8_t> before = m_bytes;
    FieldPlot plot;
    Transfer(Direction::Unpack, plot);
    plot.GradedStats[0] = c.value;
    Transfer(Direction::Pack, plot);
    EXPECT_EQ(Whole0(), c.whole);
    EXPECT_EQ(m_bytes[10], c.fraction);
    EXPECT_EQ(m_bytes[15] & 0xF0, before[15] & 0xF0);
    EXPECT_TRUE(std::isnan(c.value) ? std::isnan(plot.GradedStats[0])
                                    : plot.GradedStats[0] == c.value);
  }
}

TEST_F(PlotLayout, NegativeStoredValuesUnpackNegativeAndPackBack) {
  m_bytes[2] |= 0x20;  // ScaledStatB sign
  m_bytes[3] |= 0x80;  // ScaledStatC sign
  m_bytes[5] |= 0x02;  // ScaledStatD sign
  m_bytes[1] |= 0x08;  // a magnitude bit of each
  m_bytes[3] |= 0x01;
  m_bytes[4] |= 0x01;
  const std::vector<uint8_t> before = m_bytes;
  FieldPlot plot;
  Transfer(Direction::Unpack, plot);
  EXPECT_LT(plot.ScaledStatB, 0);
  EXPECT_LT(plot.ScaledStatC, 0);
  EXPECT_LT(plot.ScaledStatD, 0);
  Transfer(Direction::Pack, plot);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(m_bytes[i], before[i]) << i;
}

// The values the "Max Field Stats" action sets, and the bits no field owns.
TEST_F(PlotLayout, LargestValuesFillTheirFieldsOnly) {
  const std::vector<uint8_t> before = m_bytes;
  FieldPlot plot{255, 63, {16.9f, 16.9f, 16.9f, 16.9f, 16.9f}, 8.0f, 4.0f, 2.0f, 2.0f};
  Transfer(Direction::Pack, plot);
  const struct {
    int byte;
    uint8_t mask;
    uint8_t value;
  } CASES[] = {
      {0, 0xF0, 0xF0},
      {0, 0x0F, static_cast<uint8_t>(before[0] & 0x0F)},  // ScaledStatA 127; bits 0..3 kept
      {1, 0xFF, 0xFF},
      {2, 0xFF, 0xDF},  // ScaledStatB 1023, sign clear
      {3, 0xFF, 0x7F},
      {4, 0xFF, 0xFF},  // ScaledStatC 511, ScaledStatD 511
      {5, 0xFF, 0xFD},
      {6, 0xFF, 0xFF},       // SmallStatB 63, SmallStatA 255
      {7, 0xFF, before[7]},  // not touched
      {8, 0xF0, 0xF0},
      {8, 0x0F, static_cast<uint8_t>(before[8] & 0x0F)},  // whole parts 15; bits 0..3 kept
      {9, 0xFF, 0xFF},
      {15, 0xFF, 0xFF},
      {10, 0xFF, 229},
      {11, 0xFF, 229},
      {12, 0xFF, 229},
      {13, 0xFF, 229},
      {14, 0xFF, 229},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(m_bytes[c.byte] & c.mask, c.value);
  }
}

TEST_F(PlotLayout, ScaledValuesBeyondTheScaleAreHeldAtIt) {
  FieldPlot plot;
  Transfer(Direction::Unpack, plot);
  plot.ScaledStatA = 100.0f;
  plot.ScaledStatD = -5.0f;
  Transfer(Direction::Pack, plot);
  FieldPlot unpacked;
  Transfer(Direction::Unpack, unpacked);
  EXPECT_EQ(unpacked.ScaledStatA, 8.0f);
  EXPECT_EQ(unpacked.ScaledStatD, -2.0f);
}

}  // namespace
}  // namespace zq8
