// The 16-byte field plot record: small stats, scaled reals and graded values in split fields.
#include <cmath>

#include "core/save/save_layout.h"

namespace zq8 {
namespace {

constexpr float LARGEST_GRADED = 17.0f;  // whole part minus one 15, fraction 255

// Where a graded value's two fields lie: the whole part minus one in four bits of one word, the
// fraction in eight bits of another, both relative to the plot's first byte.
struct GradedPlace {
  int index;
  std::size_t whole_word;
  uint8_t whole_lo;
  std::size_t fraction_word;
  uint8_t fraction_lo;
};

// In transfer order: GradedStats[2], [3], [4], [0], [1].
constexpr GradedPlace GRADED_PLACES[] = {
    {2, 8, 4, 12, 0},    // whole in byte +8 bits 4..7, fraction byte +12
    {3, 8, 8, 12, 8},    // whole in byte +9 bits 0..3, fraction byte +13
    {4, 8, 12, 14, 0},   // whole in byte +9 bits 4..7, fraction byte +14
    {0, 14, 8, 10, 0},   // whole in byte +15 bits 0..3, fraction byte +10
    {1, 14, 12, 10, 8},  // whole in byte +15 bits 4..7, fraction byte +11
};

// A graded value v is stored as w = floor(v) - 1 (scale 15 in four bits, so w itself) and the
// fraction v - floor(v) (scale 1 in eight bits, steps of 1/255), and reads back as f + w + 1.
// Values without a stored form are held at the nearest one: NaN and below 1.0 as 1.0, 17.0 and
// above as 17.0 (15 and 255), never as a smaller value.
template <typename Fields>
void AccessGraded(const Fields& fields, std::size_t plot, const GradedPlace& place, float& value) {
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
  fields.AccessScaledReal(plot + place.whole_word, whole, place.whole_lo, place.whole_lo + 3,
                          RealSign::Unsigned, 15);
  fields.AccessScaledReal(plot + place.fraction_word, fraction, place.fraction_lo,
                          place.fraction_lo + 7, RealSign::Unsigned, 1);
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
  for (const GradedPlace& place : GRADED_PLACES) {
    AccessGraded(fields, offset, place, plot.GradedStats[place.index]);
  }
}

template void TransferFieldPlot(const PackedFields<Direction::Unpack>&, std::size_t, FieldPlot&);
template void TransferFieldPlot(const PackedFields<Direction::Pack>&, std::size_t, FieldPlot&);

}  // namespace zq8
