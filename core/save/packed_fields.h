// Bit runs inside little-endian words, and the accessors that move one packed field each way.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/save/byte_order.h"
#include "core/save/save_model.h"

namespace zq8 {

/// Bits lo..hi (both included, bit 0 the least significant) of a word, shifted down.
constexpr uint64_t ExtractBits64(uint64_t word, unsigned lo, unsigned hi) {
  const unsigned width = hi - lo + 1;
  const uint64_t run = width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
  return (word >> lo) & run;
}
constexpr uint32_t ExtractBits(uint32_t word, unsigned lo, unsigned hi) {
  return static_cast<uint32_t>(ExtractBits64(word, lo, hi));
}

/// The word with bits lo..hi replaced by the low bits of value; every other bit is kept.
constexpr uint64_t InsertBits64(uint64_t word, unsigned lo, unsigned hi, uint64_t value) {
  const unsigned width = hi - lo + 1;
  const uint64_t mask = (width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1) << lo;
  return (word & ~mask) | ((value << lo) & mask);
}
constexpr uint32_t InsertBits(uint32_t word, unsigned lo, unsigned hi, uint32_t value) {
  return static_cast<uint32_t>(InsertBits64(word, lo, hi, value));
}

enum class RealSign : bool { Unsigned = false, Signed = true };

/// The real from 0 to scale (or -scale to scale, bit hi the sign) that bits lo..hi of `word`
/// carry in steps of scale / (2^n - 1), n the bits of the magnitude. It is rounded to single
/// precision after the product and again after the quotient.
inline float ScaledRealOf(uint64_t word, unsigned lo, unsigned hi, RealSign sign, float scale) {
  const bool is_signed = sign == RealSign::Signed;
  const unsigned magnitude_hi = is_signed ? hi - 1u : hi;
  const auto largest = static_cast<uint32_t>(ExtractBits64(~uint64_t{0}, lo, magnitude_hi));
  const float product = static_cast<float>(ExtractBits64(word, lo, magnitude_hi)) * scale;
  const float value = product / static_cast<float>(largest);
  return is_signed && ExtractBits64(word, hi, hi) != 0 ? -value : value;
}

/// `word` with bits lo..hi carrying `value` as ScaledRealOf reads it: rounded half to even, a
/// magnitude beyond the scale held at the scale, NaN as 0. No other bit changes.
inline uint64_t WithScaledReal(uint64_t word, unsigned lo, unsigned hi, float value, RealSign sign,
                               float scale) {
  const bool is_signed = sign == RealSign::Signed;
  const unsigned magnitude_hi = is_signed ? hi - 1u : hi;
  const auto largest = static_cast<uint32_t>(ExtractBits64(~uint64_t{0}, lo, magnitude_hi));
  const double exact = std::fabs(static_cast<double>(value)) / scale * largest;
  uint32_t magnitude = 0;
  if (exact >= largest) {
    magnitude = largest;
  } else if (exact > 0) {  // NaN stays 0
    magnitude = static_cast<uint32_t>(exact);
    const double rest = exact - magnitude;
    if (rest > 0.5 || (rest == 0.5 && (magnitude & 1) != 0)) ++magnitude;  // halves to even
  }
  uint64_t packed = InsertBits64(word, lo, magnitude_hi, magnitude);
  if (is_signed) packed = InsertBits64(packed, hi, hi, value < 0 ? 1u : 0u);
  return packed;
}

/// The two images of one transfer, in the direction D. Each accessor moves one field: Unpack
/// copies it from the image into the model value, Pack copies the model value into it and changes
/// no bit outside it. The accessors check no bounds: the caller keeps every field inside its
/// image. The direction is fixed at compile time, so that a transfer runs no test of it per field.
template <Direction D>
struct PackedFields {
  std::span<uint8_t> save;
  std::span<uint8_t> system;

  static constexpr bool Packing() { return D == Direction::Pack; }

  /// Bits lo..hi of the u16 at offset of the main save.
  void AccessBits16(std::size_t offset, uint16_t& value, uint8_t lo = 0, uint8_t hi = 15) const {
    MoveBits16(save.data() + offset, value, lo, hi);
  }
  /// As AccessBits16 with a one-byte model value; a run wider than 8 bits unpacks its low 8 bits.
  void AccessBits16Byte(std::size_t offset, uint8_t& value, uint8_t lo, uint8_t hi) const {
    MoveBits16(save.data() + offset, value, lo, hi);
  }
  /// The whole u16 at offset of the main save as two fields: bits 0..split-1 and split..15. It
  /// moves as one word, where two runs stored one after the other would read back the first.
  template <typename Low, typename High>
  void AccessSplitBits16(std::size_t offset, Low& low, High& high, uint8_t split) const {
    uint8_t* p = save.data() + offset;
    if constexpr (Packing()) {
      Store16(
          p, static_cast<uint16_t>(InsertBits(InsertBits(0, 0, split - 1u, low), split, 15, high)));
    } else {
      const uint32_t word = Load16(p);
      low = static_cast<Low>(ExtractBits(word, 0, split - 1u));
      high = static_cast<High>(ExtractBits(word, split, 15));
    }
  }
  /// Bits lo..hi of the u32 at offset of the main save.
  void AccessBits32(std::size_t offset, uint32_t& value, uint8_t lo = 0, uint8_t hi = 31) const {
    MoveBits32(save.data() + offset, value, lo, hi);
  }
  /// Bits lo..hi of the u32 at offset of the system save.
  void AccessSystemBits32(std::size_t offset, uint32_t& value, uint8_t lo = 0,
                          uint8_t hi = 31) const {
    MoveBits32(system.data() + offset, value, lo, hi);
  }
  /// The bytes offset..offset+size-1 of the main save, copied verbatim.
  void AccessBytes(std::size_t offset, std::span<uint8_t> bytes) const {
    uint8_t* image = save.data() + offset;
    if constexpr (Packing()) {
      std::copy_n(bytes.data(), bytes.size(), image);
    } else {
      std::copy_n(image, bytes.size(), bytes.data());
    }
  }
  /// Bits 0..3 of each of the eight bytes from offset of the main save, as the low nibbles of
  /// the bytes of `values` (byte i of the word for the byte at offset + i). Only the bytes set in
  /// `used` take part: packing changes no other bit, and unpacking gives 0 for the others.
  void AccessLowNibbles(std::size_t offset, uint64_t& values, uint64_t used) const {
    uint8_t* const image = save.data() + offset;
    const uint64_t mask = used & 0x0F0F0F0F0F0F0F0Full;
    if constexpr (Packing()) {
      Store64(image, (Load64(image) & ~mask) | (values & mask));
    } else {
      values = Load64(image) & mask;
    }
  }
  /// Bit 0..7 of the byte at offset of the system save, as 0 or 1.
  void AccessSystemBit(std::size_t offset, uint8_t& value, uint8_t bit) const {
    uint8_t& byte = system[offset];
    if constexpr (Packing()) {
      byte = static_cast<uint8_t>((byte & ~(1u << bit)) | ((value & 1u) << bit));
    } else {
      value = (byte >> bit) & 1u;
    }
  }

 private:
  // Packing writes only the bytes that hold bits of the run, and a run within one byte reads only
  // that byte: the next field's pack then never waits on a wider read of a byte just stored.
  template <typename Value>
  static void MoveBits16(uint8_t* p, Value& value, unsigned lo, unsigned hi) {
    if constexpr (!Packing()) {
      value = static_cast<Value>(ExtractBits(Load16(p), lo, hi));
    } else if (hi < 8) {
      p[0] = static_cast<uint8_t>(InsertBits(p[0], lo, hi, value));
    } else if (lo >= 8) {
      p[1] = static_cast<uint8_t>(InsertBits(p[1], lo - 8, hi - 8, value));
    } else {
      const uint32_t packed = InsertBits(Load16(p), lo, hi, value);
      p[0] = static_cast<uint8_t>(packed);
      p[1] = static_cast<uint8_t>(packed >> 8);
    }
  }
  static void MoveBits32(uint8_t* p, uint32_t& value, unsigned lo, unsigned hi) {
    if constexpr (Packing()) {
      Store32(p, InsertBits(Load32(p), lo, hi, value));
    } else {
      value = ExtractBits(Load32(p), lo, hi);
    }
  }
};

/// Eight bytes of the main save held in one word while the fields inside them move, bits lo..hi
/// counted from bit 0 of the first byte, so that fields sharing a byte never wait on each other's
/// stores. Packing changes the image only in Store(), and only in the bits of the fields moved.
/// The field plot moves through it; plain_layout_test holds it to a field-by-field version.
template <Direction D>
class PackedWord {
 public:
  PackedWord(const PackedFields<D>& fields, std::size_t offset)
      : m_bytes(fields.save.data() + offset), m_word(Load64(m_bytes)) {}

  static constexpr bool Packing() { return D == Direction::Pack; }

  /// Bits lo..hi as a whole number; packing keeps the low bits of the value that fit.
  template <typename Value>
  void AccessBits(Value& value, unsigned lo, unsigned hi) {
    if constexpr (Packing()) {
      m_word = InsertBits64(m_word, lo, hi, value);
    } else {
      value = static_cast<Value>(ExtractBits64(m_word, lo, hi));
    }
  }
  /// Bits lo..hi as a scaled real (see ScaledRealOf and WithScaledReal).
  void AccessScaledReal(float& value, unsigned lo, unsigned hi, RealSign sign, float scale) {
    if constexpr (Packing()) {
      m_word = WithScaledReal(m_word, lo, hi, value, sign, scale);
    } else {
      value = ScaledRealOf(m_word, lo, hi, sign, scale);
    }
  }
  /// Packing: the word goes back into the image.
  void Store() const {
    if constexpr (Packing()) Store64(m_bytes, m_word);
  }

 private:
  uint8_t* m_bytes;
  uint64_t m_word;
};

}  // namespace zq8
