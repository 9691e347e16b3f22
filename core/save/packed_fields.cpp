// Scaled reals: a magnitude run (and a sign bit) standing for a real between -scale and scale.
#include "core/save/packed_fields.h"

#include <cmath>

namespace zq8 {

void PackedFields::AccessScaledReal(std::size_t offset, float& value, uint8_t lo, uint8_t hi,
                                    RealSign sign, float scale) const {
  const bool is_signed = sign == RealSign::Signed;
  const unsigned magnitude_hi = is_signed ? hi - 1u : hi;
  const uint32_t largest = ExtractBits(0xFFFFFFFFu, lo, magnitude_hi);
  uint8_t* p = save.data() + offset;
  const uint32_t word = Load16(p);
  if (!Packing()) {
    const uint32_t magnitude = ExtractBits(word, lo, magnitude_hi);
    // Rounded to single precision after the product and again after the quotient.
    const float product = static_cast<float>(magnitude) * scale;
    value = product / static_cast<float>(largest);
    if (is_signed && ExtractBits(word, hi, hi) != 0) value = -value;
    return;
  }
  const double exact = std::fabs(static_cast<double>(value)) / scale * largest;
  uint32_t magnitude = 0;
  if (exact >= largest) {
    magnitude = largest;
  } else if (exact > 0) {
    magnitude = static_cast<uint32_t>(std::nearbyint(exact));  // halves to even
  }
  uint32_t packed = InsertBits(word, lo, magnitude_hi, magnitude);
  if (is_signed) packed = InsertBits(packed, hi, hi, value < 0 ? 1u : 0u);
  Store16(p, static_cast<uint16_t>(packed));
}

}  // namespace zq8
