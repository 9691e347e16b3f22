// Decoding icon containers: ETC1 colour blocks with 4-bit alpha in 8 x 8 tiles, then squaring.
#include "core/gamedata/icon_decoder.h"

#include <algorithm>

#include "core/save/byte_order.h"

namespace zq8 {
namespace {

// The modifier table: the small values of codewords 0..7, then the large ones.
constexpr int MODIFIERS[16] = {2, 5, 9, 13, 18, 24, 33, 47, 8, 17, 29, 42, 60, 80, 106, 183};

int Expand4(int v) {
  return v * 17;
}

int Expand5(int v) {
  return v << 3 | v >> 2;
}

// Offset of the first word `tag` at a multiple of 4 from `from` on, or bytes.size().
std::size_t FindTag(std::span<const uint8_t> bytes, std::size_t from, uint32_t tag) {
  for (std::size_t at = from; at + 4 <= bytes.size(); at += 4) {
    if (Load32(&bytes[at]) == tag) return at;
  }
  return bytes.size();
}

bool FitsIconSide(uint32_t side) {
  return side >= ICON_TILE_SIDE && side <= ICON_MAX_SIDE && side % ICON_TILE_SIDE == 0;
}

// The pixel mask of DecodeBlockInto: bit 4i for pixel i = 4x + y.
constexpr uint64_t ALL_PIXELS = 0x1111111111111111;

// Channel value v + 256 clamped to 0..255, for every base 0..255 plus a modifier of -183..183.
constexpr std::array<uint8_t, 768> CLAMPED = [] {
  std::array<uint8_t, 768> table{};
  for (int v = 0; v < 768; ++v) table[v] = static_cast<uint8_t>(std::clamp(v - 256, 0, 255));
  return table;
}();

// Bits 0..15 of `bits` moved to bits 0, 4, .., 60.
uint64_t SpreadToNibbles(uint32_t bits) {
  static constexpr std::array<uint32_t, 256> SPREAD = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
      for (int k = 0; k < 8; ++k) table[byte] |= (byte >> k & 1) << 4 * k;
    }
    return table;
  }();
  return SPREAD[bits & 0xFF] | uint64_t{SPREAD[bits >> 8 & 0xFF]} << 32;
}

// Writes the 16 pixels of a block to `origin`, pixel (x, y) at origin[y * stride + x]: the colours
// of the ETC1 block `word` for the pixels in `mask`, `background` for the others.
void DecodeBlockInto(uint64_t word, uint64_t mask, uint32_t background, uint32_t* origin,
                     int stride) {
  // Base colours: red in bits 56..63, green 48..55, blue 40..47.
  int base[2][3];
  const bool differential = (word >> 33) & 1;
  for (int c = 0; c < 3; ++c) {
    const int bits = static_cast<int>((word >> (56 - 8 * c)) & 0xFF);
    if (differential) {
      const int delta = ((bits & 7) ^ 4) - 4;  // three-bit two's complement, -4..3
      base[0][c] = Expand5(bits >> 3);
      base[1][c] = Expand5(((bits >> 3) + delta) & 31);
    } else {
      base[0][c] = Expand4(bits >> 4);
      base[1][c] = Expand4(bits & 15);
    }
  }
  // The eight colours: half * 4 + (high bit * 2 + low bit) of a pixel; then the background.
  uint32_t palette[16];
  std::fill_n(palette + 8, 8, background);
  for (int half = 0; half < 2; ++half) {
    const int codeword = static_cast<int>((word >> (half == 0 ? 37 : 34)) & 7);
    const int small = MODIFIERS[codeword];
    const int large = MODIFIERS[8 + codeword];
    const int modifiers[4] = {small, large, -small, -large};
    for (int m = 0; m < 4; ++m) {
      const int* rgb = base[half];
      const int offset = 256 + modifiers[m];
      palette[4 * half + m] = 0xFF000000 | uint32_t{CLAMPED[rgb[0] + offset]} << 16 |
                              uint32_t{CLAMPED[rgb[1] + offset]} << 8 | CLAMPED[rgb[2] + offset];
    }
  }
  // Palette entry of pixel i = 4x + y in nibble i: outside the mask, the half (second when
  // x >= 2 for flip 0, y >= 2 for flip 1), the high and the low index bit.
  const uint64_t entries = (~mask & ALL_PIXELS) << 3 |
                           ((word >> 32) & 1 ? 0x4400440044004400 : 0x4444444400000000) |
                           SpreadToNibbles(static_cast<uint32_t>(word >> 16)) << 1 |
                           SpreadToNibbles(static_cast<uint32_t>(word));
  for (int y = 0; y < 4; ++y, origin += stride) {
    const uint64_t row = entries >> 4 * y;  // pixels x = 0..3 in nibbles 0, 4, 8, 12
    origin[0] = palette[row & 15];
    origin[1] = palette[row >> 16 & 15];
    origin[2] = palette[row >> 32 & 15];
    origin[3] = palette[row >> 48 & 15];
  }
}

// round(twice / 2), halves to even.
int HalfToEven(int twice) {
  const int down = (twice - (twice & 1)) / 2;  // floor(twice / 2)
  if (twice % 2 == 0 || down % 2 == 0) return down;
  return down + 1;
}

}  // namespace

IconTexture FindIconTexture(std::span<const uint8_t> bytes) {
  const std::size_t txob = FindTag(bytes, 0, TXOB_TAG);
  if (txob == bytes.size()) throw GameDataError("no \"TXOB\" tag");
  if (txob + 28 > bytes.size()) throw GameDataError("the \"TXOB\" header is cut short");
  const std::size_t imag = FindTag(bytes, txob, IMAG_TAG);
  if (imag == bytes.size()) throw GameDataError("no \"IMAG\" tag after the \"TXOB\" tag");
  if (imag + 8 > bytes.size()) throw GameDataError("the \"IMAG\" header is cut short");

  IconTexture texture{Load32(&bytes[txob + 24]), Load32(&bytes[txob + 20]), imag + 8};
  if (!FitsIconSide(texture.width) || !FitsIconSide(texture.height)) {
    throw GameDataError("texture size " + std::to_string(texture.width) + " x " +
                        std::to_string(texture.height) + " is not made of 8 x 8 tiles up to " +
                        std::to_string(ICON_MAX_SIDE));
  }
  const std::size_t needed = std::size_t{texture.width} * texture.height;
  if (bytes.size() - texture.texel_offset < needed) {
    throw GameDataError("texel data holds " + std::to_string(bytes.size() - texture.texel_offset) +
                        " bytes, " + std::to_string(needed) + " needed");
  }
  return texture;
}

std::array<uint32_t, 16> DecodeEtc1Block(uint64_t word) {
  std::array<uint32_t, 16> colours;
  DecodeBlockInto(word, ALL_PIXELS, 0, colours.data(), 4);
  return colours;
}

IconBitmap DecodeIcon(std::span<const uint8_t> bytes, uint32_t background) {
  const IconTexture texture = FindIconTexture(bytes);
  const auto width = static_cast<int>(texture.width);
  const auto height = static_cast<int>(texture.height);
  // Every pixel is written once below.
  IconBitmap picture{width, height, std::vector<uint32_t>(texture.width * texture.height)};
  const uint8_t* block = &bytes[texture.texel_offset];
  for (int tile_y = 0; tile_y < height; tile_y += 8) {
    for (int tile_x = 0; tile_x < width; tile_x += 8) {
      for (int block_y = tile_y; block_y < tile_y + 8; block_y += 4) {
        for (int block_x = tile_x; block_x < tile_x + 8; block_x += 4, block += ICON_BLOCK_SIZE) {
          uint32_t* origin = &picture.pixels[block_y * width + block_x];
          // One bit per pixel whose alpha nibble is 15, at the nibble's lowest bit.
          const uint64_t alpha = Load64(block);
          const uint64_t opaque = alpha & alpha >> 1 & alpha >> 2 & alpha >> 3 & ALL_PIXELS;
          if (opaque != 0) {
            DecodeBlockInto(Load64(block + 8), opaque, background, origin, width);
          } else {
            for (int y = 0; y < 4; ++y) std::fill_n(origin + y * width, 4, background);
          }
        }
      }
    }
  }
  return picture;
}

IconBitmap SquareIcon(IconBitmap picture, uint32_t background) {
  const int width = picture.width;
  const int height = picture.height;
  const int side = std::max(width, height);
  int first_x = width, last_x = -1, first_y = height, last_y = -1;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = &picture.pixels[y * width];
    int left = 0;
    while (left < width && row[left] == background) ++left;
    if (left == width) continue;
    int right = width - 1;
    while (row[right] == background) --right;
    first_x = std::min(first_x, left);
    last_x = std::max(last_x, right);
    first_y = std::min(first_y, y);
    last_y = y;
  }
  const bool has_content = last_x >= 0;
  const int offset_x = HalfToEven(has_content ? side - first_x - last_x : side - width);
  const int offset_y = HalfToEven(has_content ? side - first_y - last_y : side - height);

  // Square row r shows picture column x = side - 1 - offset_x - r, from square column offset_y
  // on; every pixel is written once.
  IconBitmap square{side, side, std::vector<uint32_t>(std::size_t(side) * side)};
  const int first_column = std::clamp(offset_y, 0, side);
  const int end_column = std::clamp(offset_y + height, 0, side);
  for (int r = 0; r < side; ++r) {
    uint32_t* row = &square.pixels[r * side];
    const int x = side - 1 - offset_x - r;
    if (x < 0 || x >= width) {
      std::fill_n(row, side, background);
      continue;
    }
    std::fill(row, row + first_column, background);
    for (int column = first_column; column < end_column; ++column) {
      row[column] = picture.pixels[(column - offset_y) * width + x];
    }
    std::fill(row + end_column, row + side, background);
  }
  return square;
}

std::vector<SharedIcon> LoadItemIcons() {
  const ItemIconList built_in = ItemIconList::BuiltIn();
  return {built_in.begin(), built_in.end()};
}

}  // namespace zq8
