// Icon containers built byte by byte for the decoder tests, laid out as the game's are.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/save/byte_order.h"

namespace zq8::test {

constexpr std::size_t GAME_TXOB_AT = 204;  // where the game's containers hold the tags
constexpr std::size_t GAME_IMAG_AT = 504;
constexpr uint64_t ALL_OPAQUE = ~uint64_t{0};

/// Appends one 16-byte block: the alpha word, then the ETC1 word, each least significant byte
/// first.
inline void AppendBlock(std::vector<uint8_t>& texels, uint64_t alpha, uint64_t colour) {
  for (const uint64_t word : {alpha, colour}) {
    for (int k = 0; k < 8; ++k) texels.push_back(static_cast<uint8_t>(word >> (8 * k)));
  }
}

/// A container with "TXOB" at byte 204 (height, width in its words +5 and +6), "IMAG" at 504 and
/// the texels from 512; the other bytes are filler that holds no tag.
inline std::vector<uint8_t> GameLikeContainer(uint32_t width, uint32_t height,
                                              const std::vector<uint8_t>& texels) {
  std::vector<uint8_t> bytes(GAME_IMAG_AT + 8 + texels.size(), 0x5A);
  Store32(&bytes[GAME_TXOB_AT], 0x424F5854);
  Store32(&bytes[GAME_TXOB_AT + 20], height);
  Store32(&bytes[GAME_TXOB_AT + 24], width);
  Store32(&bytes[GAME_IMAG_AT], 0x47414D49);
  Store32(&bytes[GAME_IMAG_AT + 4], static_cast<uint32_t>(texels.size()));
  std::copy(texels.begin(), texels.end(), bytes.begin() + GAME_IMAG_AT + 8);
  return bytes;
}

/// An ETC1 word in individual mode, every pixel using modifier index 0 (+ small): base colours
/// (r1, g1, b1) and (r2, g2, b2) of 4 bits, codewords of 3 bits, flip 0.
constexpr uint64_t IndividualWord(int r1, int g1, int b1, int r2, int g2, int b2, int codeword1 = 0,
                                  int codeword2 = 0) {
  return uint64_t(r1) << 60 | uint64_t(r2) << 56 | uint64_t(g1) << 52 | uint64_t(g2) << 48 |
         uint64_t(b1) << 44 | uint64_t(b2) << 40 | uint64_t(codeword1) << 37 |
         uint64_t(codeword2) << 34;
}

/// An ETC1 word in differential mode: 5-bit base (r, g, b), 3-bit deltas, codewords 0, flip 0.
constexpr uint64_t DifferentialWord(int r, int g, int b, int dr, int dg, int db) {
  return uint64_t(r) << 59 | uint64_t(dr) << 56 | uint64_t(g) << 51 | uint64_t(dg) << 48 |
         uint64_t(b) << 43 | uint64_t(db) << 40 | uint64_t{1} << 33;
}

/// The index bits of block pixel (x, y): `low` at bit 4x + y, `high` at bit 16 + 4x + y.
constexpr uint64_t PixelIndex(int x, int y, int high, int low) {
  return uint64_t(low) << (4 * x + y) | uint64_t(high) << (16 + 4 * x + y);
}

}  // namespace zq8::test
