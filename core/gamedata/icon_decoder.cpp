// Decoding icon containers: ETC1 colour blocks with 4-bit alpha in 8 x 8 tiles, then squaring.
#include "core/gamedata/icon_decoder.h"

#include <algorithm>
#include <string>

#include "core/gamedata/embedded_resources.h"
#include "core/items/item_catalogue.h"
#include "core/save/byte_order.h"

namespace zq8 {
namespace {

// The modifier table: the small values of codewords 0..7, then the large ones.
constexpr int MODIFIERS[16] = {2, 5, 9, 13, 18, 24, 33, 47, 8, 17, 29, 42, 60, 80, 106, 183};

uint64_t Load64(const uint8_t* p) {
  return Load32(p) | static_cast<uint64_t>(Load32(p + 4)) << 32;
}

int Expand4(int v) {
  return v * 17;
}

int Expand5(int v) {
  return v << 3 | v >> 2;
}

uint32_t ClampChannel(int v) {
  return static_cast<uint32_t>(std::clamp(v, 0, 255));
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
  // The four colours of each half, indexed by (high bit, low bit) of a pixel.
  uint32_t palette[2][4];
  for (int half = 0; half < 2; ++half) {
    const int codeword = static_cast<int>((word >> (half == 0 ? 37 : 34)) & 7);
    const int small = MODIFIERS[codeword];
    const int large = MODIFIERS[8 + codeword];
    const int modifiers[4] = {small, large, -small, -large};
    for (int m = 0; m < 4; ++m) {
      palette[half][m] = 0xFF000000 | ClampChannel(base[half][0] + modifiers[m]) << 16 |
                         ClampChannel(base[half][1] + modifiers[m]) << 8 |
                         ClampChannel(base[half][2] + modifiers[m]);
    }
  }
  // Pixel i = 4x + y lies in the second half when x >= 2 (flip 0) or y >= 2 (flip 1).
  const uint32_t second_half = (word >> 32) & 1 ? 0xCCCC : 0xFF00;
  std::array<uint32_t, 16> colours;
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t index = ((word >> (16 + i)) & 1) << 1 | ((word >> i) & 1);
    colours[4 * (i & 3) + (i >> 2)] = palette[(second_half >> i) & 1][index];
  }
  return colours;
}

IconBitmap DecodeIcon(std::span<const uint8_t> bytes, uint32_t background) {
  const IconTexture texture = FindIconTexture(bytes);
  const auto width = static_cast<int>(texture.width);
  const auto height = static_cast<int>(texture.height);
  IconBitmap picture{width, height,
                     std::vector<uint32_t>(texture.width * texture.height, background)};
  const uint8_t* block = &bytes[texture.texel_offset];
  for (int tile_y = 0; tile_y < height; tile_y += 8) {
    for (int tile_x = 0; tile_x < width; tile_x += 8) {
      for (int block_y = tile_y; block_y < tile_y + 8; block_y += 4) {
        for (int block_x = tile_x; block_x < tile_x + 8; block_x += 4, block += ICON_BLOCK_SIZE) {
          // One bit per pixel whose alpha nibble is 15, at the nibble's lowest bit.
          const uint64_t alpha = Load64(block);
          const uint64_t opaque = alpha & alpha >> 1 & alpha >> 2 & alpha >> 3 & 0x1111111111111111;
          if (opaque == 0) continue;
          const std::array<uint32_t, 16> colours = DecodeEtc1Block(Load64(block + 8));
          uint32_t* origin = &picture.pixels[block_y * width + block_x];
          for (int i = 0; i < 16; ++i) {
            if ((opaque >> (4 * i)) & 1) {
              const int x = i >> 2;
              const int y = i & 3;
              origin[y * width + x] = colours[4 * y + x];
            }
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
    for (int x = 0; x < width; ++x) {
      if (picture.pixels[y * width + x] == background) continue;
      first_x = std::min(first_x, x);
      last_x = std::max(last_x, x);
      first_y = std::min(first_y, y);
      last_y = std::max(last_y, y);
    }
  }
  const bool has_content = last_x >= 0;
  const int offset_x = HalfToEven(has_content ? side - first_x - last_x : side - width);
  const int offset_y = HalfToEven(has_content ? side - first_y - last_y : side - height);

  IconBitmap square{side, side, std::vector<uint32_t>(std::size_t(side) * side, background)};
  for (int y = 0; y < height; ++y) {
    const int column = offset_y + y;
    if (column < 0 || column >= side) continue;
    for (int x = 0; x < width; ++x) {
      const int row = side - 1 - (offset_x + x);
      if (row < 0 || row >= side) continue;
      square.pixels[row * side + column] = picture.pixels[y * width + x];
    }
  }
  return square;
}

std::vector<IconBitmap> LoadItemIcons() {
  std::vector<IconBitmap> icons;
  icons.reserve(ITEM_ID_COUNT);
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    const auto bytes = EmbeddedResource("item" + std::to_string(id));
    icons.push_back(SquareIcon(DecodeIcon(bytes, IconBackground)));
  }
  return icons;
}

}  // namespace zq8
