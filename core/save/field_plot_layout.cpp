// The 16-byte field plot record: small stats, scaled reals and graded values in split fields.
#include <cmath>

#include "core/save/save_layout.h"

namespace zq8 {
namespace {

constexpr float LARGEST_GRADED = 17.0f;  // whole part minus one 15, fraction 255

// A graded value v is stored as w = floor(v) - 1 (scale 15 in four bits, so w itself) and the
// fraction v - floor(v) (scale 1 in eight bits, steps of 1/255), and reads back as f + w + 1.
// The whole part lies in bits whole_lo..whole_lo+3 of the u16 at whole_word, the fraction in
// bits fraction_lo..fraction_lo+7 of the u16 at fraction_word. Values without a stored form are
// held at the nearest one: NaN and below 1.0 as 1.0, 17.0 and above as 17.0 (15 and 255), never as
// a smaller value.
template <typename Fields>
void AccessGraded(const Fields& fields, std::size_t whole_word, uint8_t whole_lo,
                  std::size_t fraction_word, uint8_t fraction_lo, float& value) {
  float whole = 0;
  float fraction = 0;
  if constexpr (Fields::Packing()) {
    if (value >= LARGEST_GRADED) {
      whole = 15;
      fraction = 1;
    } else if (value >= 1) {
      const float floor = std::floor(value);
      whole = floor - 1;
      fraction = value - floor;
    }
  }
  fields.AccessScaledReal(whole_word, whole, whole_lo, whole_lo + 3, RealSign::Unsigned, 15);
  fields.AccessScaledReal(fraction_word, fraction, fraction_lo, fraction_lo + 7, RealSign::Unsigned,
                          1);
  if constexpr (!Fields::Packing()) value = fraction + whole + 1;
}

}  // namespace

template <Direction D>
void TransferFieldPlot(const PackedFields<D>& fields, std::size_t offset, FieldPlot& plot) {
  fields.AccessBits16(offset + 6, plot.SmallStatA, 0, 7);    // byte +6
  fields.AccessBits16(offset + 4, plot.SmallStatB, 10, 15);  // bits 2..7 of +5
  fields.AccessScaledReal(offset + 4, plot.ScaledStatD, 0, 9, RealSign::Signed, 2);
  fields.AccessScaledReal(offset + 2, plot.ScaledStatC, 6, 15, RealSign::Signed, 2);
  fields.AccessScaledReal(offset, plot.ScaledStatA, 4, 10, RealSign::Unsigned, 8);
  fields.AccessScaledReal(offset + 1, plot.ScaledStatB, 3, 13, RealSign::Signed, 4);
  // Graded values: the u16 and bits of the whole part, then the u16 and bits of the fraction.
  AccessGraded(fields, offset + 8, 4, offset + 12, 0, plot.GradedStats[2]);    // +8 4..7, +12
  AccessGraded(fields, offset + 8, 8, offset + 12, 8, plot.GradedStats[3]);    // +9 0..3, +13
  AccessGraded(fields, offset + 8, 12, offset + 14, 0, plot.GradedStats[4]);   // +9 4..7, +14
  AccessGraded(fields, offset + 14, 8, offset + 10, 0, plot.GradedStats[0]);   // +15 0..3, +10
  AccessGraded(fields, offset + 14, 12, offset + 10, 8, plot.GradedStats[1]);  // +15 4..7, +11
}

template void TransferFieldPlot(const PackedFields<Direction::Unpack>&, std::size_t, FieldPlot&);
template void TransferFieldPlot(const PackedFields<Direction::Pack>&, std::size_t, FieldPlot&);

}  // namespace zq8
