// The 16-byte field plot record: small stats, scaled reals and graded values in split fields.
#include <cmath>

#include "core/save/save_layout.h"

namespace zq8 {
namespace {

// A graded value v is stored as w = floor(v) - 1 (scale 15 in four bits, so w itself) and the
// fraction v - floor(v) (scale 1 in eight bits, steps of 1/255), and reads back as f + w + 1.
// The whole part lies in bits whole_lo..whole_lo+3 of `word`, the fraction in bits
// fraction_lo..fraction_lo+7. Values without a stored form are held at the nearest one: NaN and
// below 1.0 as 1.0, 17.0 and above as 17.0 (15 and 255), never as a smaller value.
// Inlined into the plot, so that its constant scales fold into the arithmetic.
template <Direction D>
[[gnu::always_inline]] inline void AccessGraded(PackedWord<D>& word, unsigned whole_lo,
                                                unsigned fraction_lo, float& value) {
  float whole = 0;
  float fraction = 0;
  if constexpr (D == Direction::Pack) {
    if (value >= LARGEST_GRADED) {  // whole part minus one 15, fraction 255
      whole = 15;
      fraction = 1;
    } else if (value >= SMALLEST_GRADED) {
      const float floor = std::floor(value);
      whole = floor - 1;
      fraction = value - floor;
    }
  }
  word.AccessScaledReal(whole, whole_lo, whole_lo + 3, RealSign::Unsigned, 15);
  word.AccessScaledReal(fraction, fraction_lo, fraction_lo + 7, RealSign::Unsigned, 1);
  if constexpr (D == Direction::Unpack) value = fraction + whole + 1;
}

}  // namespace

// The record moves as two words, bytes +0..+7 and +8..+15: several of its fields share a byte.
template <Direction D>
void TransferFieldPlot(const PackedFields<D>& fields, std::size_t offset, FieldPlot& plot) {
  PackedWord<D> low(fields, offset);
  low.AccessBits(plot.SmallStatA, 56 - SMALL_STAT_A_BITS, 55);  // byte +6
  low.AccessBits(plot.SmallStatB, 48 - SMALL_STAT_B_BITS, 47);  // bits 2..7 of +5
  const auto scaled = [&](float& value, const ScaledStatFormat& format) {
    low.AccessScaledReal(value, format.lo, format.hi, format.sign, format.scale);
  };
  scaled(plot.ScaledStatD, SCALED_STAT_D);
  scaled(plot.ScaledStatC, SCALED_STAT_C);
  scaled(plot.ScaledStatA, SCALED_STAT_A);
  scaled(plot.ScaledStatB, SCALED_STAT_B);
  low.Store();
  // Graded values: the bits of the whole part, then those of the fraction, in bytes +8..+15.
  PackedWord<D> high(fields, offset + 8);
  AccessGraded(high, 4, 32, plot.GradedStats[2]);   // +8 4..7, +12
  AccessGraded(high, 8, 40, plot.GradedStats[3]);   // +9 0..3, +13
  AccessGraded(high, 12, 48, plot.GradedStats[4]);  // +9 4..7, +14
  AccessGraded(high, 56, 16, plot.GradedStats[0]);  // +15 0..3, +10
  AccessGraded(high, 60, 24, plot.GradedStats[1]);  // +15 4..7, +11
  high.Store();
}

template void TransferFieldPlot(const PackedFields<Direction::Unpack>&, std::size_t, FieldPlot&);
template void TransferFieldPlot(const PackedFields<Direction::Pack>&, std::size_t, FieldPlot&);

}  // namespace zq8
