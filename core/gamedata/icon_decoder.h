// Item icons: the texture inside an icon container, its ETC1 blocks with 4-bit alpha, and the
// upright square bitmap the item grids draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/gamedata/game_data.h"

namespace zq8 {

/// The colour the icons' soft edges were blended onto when they were made, RGB #D7E4F2; the
/// pixels an icon does not show are decoded to it, so an icon reads right only on this colour.
constexpr uint32_t IconBackground = 0xFFD7E4F2;

constexpr uint32_t TXOB_TAG = 0x424F5854;    // "TXOB": word +5 height, word +6 width
constexpr uint32_t IMAG_TAG = 0x47414D49;    // "IMAG": texels start 8 bytes after it
constexpr uint32_t ICON_TILE_SIDE = 8;       // texture sides are multiples of a tile
constexpr uint32_t ICON_MAX_SIDE = 256;      // the game's icons have sides of 8 to 32
constexpr std::size_t ICON_BLOCK_SIZE = 16;  // 8 bytes alpha, 8 bytes ETC1 colour

/// Where the texture of an icon container lies.
struct IconTexture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::size_t texel_offset = 0;  // width * height bytes of 4 x 4 blocks from here
};

/// Finds the "TXOB" and "IMAG" tags (words at offsets that are multiples of 4, never read past
/// the end). Throws GameDataError when a tag is missing, the sizes are not multiples of 8 from 8
/// to ICON_MAX_SIDE, or the bytes end before the texels do.
IconTexture FindIconTexture(std::span<const uint8_t> bytes);

/// The 16 colours 0xFFRRGGBB of an ETC1 block given as its 64-bit word, pixel (x, y) at
/// [4 * y + x]. A differential second colour out of 0..31 wraps modulo 32.
std::array<uint32_t, 16> DecodeEtc1Block(uint64_t word);

/// The W x H picture of an icon container: pixels of alpha 15 in their decoded colour, all
/// others `background`. Throws GameDataError as FindIconTexture does.
IconBitmap DecodeIcon(std::span<const uint8_t> bytes, uint32_t background);

/// The picture turned a quarter turn counter-clockwise into a square of side max(W, H), its
/// content (pixels other than `background`) centred, rounding halves to even.
IconBitmap SquareIcon(IconBitmap picture, uint32_t background = IconBackground);

/// The square icons of the built-in resources item0 .. item1082, indexed by item id. Resources
/// built in once for several items are decoded once and their items share the icon.
std::vector<SharedIcon> LoadItemIcons();

}  // namespace zq8
