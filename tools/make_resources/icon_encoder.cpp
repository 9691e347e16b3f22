// Turning, thresholding and bleeding a picture, then ETC1 blocks with libETC1 in 8 x 8 tiles.
#include "tools/make_resources/icon_encoder.h"

#include <ETC1/etc1.h>

#include <array>

#include "core/gamedata/game_data.h"
#include "core/gamedata/icon_decoder.h"
#include "core/save/byte_order.h"

namespace zq8 {
namespace {

constexpr int OPAQUE_FROM = 128;         // lower alpha becomes transparent
constexpr std::size_t TEXELS_AT = 36;    // 0x24: after "TXOB", six words, "IMAG", a length
constexpr std::size_t IMAG_AT = 28;      // 0x1C
constexpr uint32_t ALL_PIXELS = 0xFFFF;  // libETC1's mask of the pixels whose colour counts

using Rgb = std::array<int, 3>;

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> colours;
  std::vector<bool> opaque;
};

Texture TurnClockwise(const RgbaPicture& upright) {
  Texture texture{upright.height, upright.width, {}, {}};
  const std::size_t count = std::size_t(texture.width) * texture.height;
  texture.colours.resize(count);
  texture.opaque.resize(count);
  const Rgb background = {IconBackground >> 16 & 0xFF, IconBackground >> 8 & 0xFF,
                          IconBackground & 0xFF};
  for (int y = 0; y < texture.height; ++y) {
    for (int x = 0; x < texture.width; ++x) {
      // Texture pixel (x, y) shows the upright pixel at column y, row (upright height - 1 - x).
      const uint8_t* source = &upright.rgba[4 * ((upright.height - 1 - x) * upright.width + y)];
      const int alpha = source[3];
      if (alpha < OPAQUE_FROM) continue;
      const std::size_t at = std::size_t(y) * texture.width + x;
      texture.opaque[at] = true;
      for (int c = 0; c < 3; ++c) {
        texture.colours[at][c] = (source[c] * alpha + background[c] * (255 - alpha) + 127) / 255;
      }
    }
  }
  return texture;
}

// Gives every transparent pixel, ring by ring outwards, the mean colour of its already coloured
// neighbours, so that a block mixing shown and hidden pixels is encoded for the shown ones.
void BleedIntoTransparent(Texture& texture) {
  std::vector<bool> known = texture.opaque;
  for (bool grew = true; grew;) {
    grew = false;
    std::vector<bool> next = known;
    for (int y = 0; y < texture.height; ++y) {
      for (int x = 0; x < texture.width; ++x) {
        const std::size_t at = std::size_t(y) * texture.width + x;
        if (known[at]) continue;
        Rgb sum = {0, 0, 0};
        int neighbours = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, texture.height - 1); ++ny) {
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, texture.width - 1); ++nx) {
            const std::size_t n = std::size_t(ny) * texture.width + nx;
            if (!known[n]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += texture.colours[n][c];
            ++neighbours;
          }
        }
        if (neighbours == 0) continue;
        for (int c = 0; c < 3; ++c) {
          texture.colours[at][c] = (sum[c] + neighbours / 2) / neighbours;
        }
        next[at] = true;
        grew = true;
      }
    }
    known = std::move(next);
  }
}

// One 16-byte block: alpha nibbles of pixel i = 4x + y, then the ETC1 word least significant
// byte first (libETC1 writes it most significant byte first).
void EncodeBlock(const Texture& texture, int left, int top, uint8_t* block) {
  etc1_byte rgb[ETC1_DECODED_BLOCK_SIZE];
  uint64_t alpha = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::size_t at = std::size_t(top + y) * texture.width + left + x;
      for (int c = 0; c < 3; ++c) rgb[3 * (4 * y + x) + c] = texture.colours[at][c];
      if (texture.opaque[at]) alpha |= uint64_t{15} << (4 * (4 * x + y));
    }
  }
  Store32(block, static_cast<uint32_t>(alpha));
  Store32(block + 4, static_cast<uint32_t>(alpha >> 32));
  etc1_byte colour[ETC1_ENCODED_BLOCK_SIZE];
  etc1_encode_block(rgb, ALL_PIXELS, colour);
  for (int k = 0; k < 8; ++k) block[8 + k] = colour[7 - k];
}

}  // namespace

std::vector<uint8_t> EncodeIconContainer(const RgbaPicture& upright) {
  Texture texture = TurnClockwise(upright);
  BleedIntoTransparent(texture);
  const auto texel_bytes = static_cast<uint32_t>(texture.width * texture.height);
  std::vector<uint8_t> container(TEXELS_AT + texel_bytes);
  Store32(&container[0], TXOB_TAG);
  Store32(&container[20], static_cast<uint32_t>(texture.height));
  Store32(&container[24], static_cast<uint32_t>(texture.width));
  Store32(&container[IMAG_AT], IMAG_TAG);
  Store32(&container[IMAG_AT + 4], texel_bytes);
  uint8_t* block = &container[TEXELS_AT];
  for (int tile_y = 0; tile_y < texture.height; tile_y += 8) {
    for (int tile_x = 0; tile_x < texture.width; tile_x += 8) {
      for (int block_y = tile_y; block_y < tile_y + 8; block_y += 4) {
        for (int block_x = tile_x; block_x < tile_x + 8; block_x += 4) {
          EncodeBlock(texture, block_x, block_y, block);
          block += ICON_BLOCK_SIZE;
        }
      }
    }
  }
  return container;
}

}  // namespace zq8
