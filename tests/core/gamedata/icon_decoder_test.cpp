// Icon containers: finding the texture, tile and block order, alpha, and squaring the picture.
#include "core/gamedata/icon_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/gamedata/icon_fixtures.h"

namespace zq8 {
namespace {

using test::AppendBlock;
using test::GameLikeContainer;

constexpr uint32_t BG = IconBackground;

TEST(FindIconTexture, ReadsTheGameLayout) {
  const std::vector<uint8_t> bytes = GameLikeContainer(16, 8, std::vector<uint8_t>(16 * 8 + 3));
  const IconTexture texture = FindIconTexture(bytes);
  EXPECT_EQ(texture.width, 16u);  // word +6
  EXPECT_EQ(texture.height, 8u);  // word +5
  EXPECT_EQ(texture.texel_offset, 512u);
}

TEST(FindIconTexture, RefusesContainersThatDoNotFit) {
  const std::vector<uint8_t> good = GameLikeContainer(16, 8, std::vector<uint8_t>(128));
  // The good container with some words replaced: {offset, word}, ...
  const auto with = [&](std::initializer_list<std::pair<std::size_t, uint32_t>> words) {
    std::vector<uint8_t> bytes = good;
    for (const auto& [at, word] : words) Store32(&bytes[at], word);
    return bytes;
  };
  const auto cut = [&](std::size_t size) {
    return std::vector<uint8_t>(good.begin(), good.begin() + size);
  };
  // The "TXOB" word moved two bytes off the 4-byte grid.
  std::vector<uint8_t> misaligned = with({{test::GAME_TXOB_AT, 0}});
  Store32(&misaligned[102], 0x424F5854);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string reason;
  } CASES[] = {
      {"empty", {}, "no \"TXOB\" tag"},
      {"tag off the grid", misaligned, "no \"TXOB\" tag"},
      {"three bytes", {'T', 'X', 'O'}, "no \"TXOB\" tag"},
      {"sizes cut off", cut(test::GAME_TXOB_AT + 24), "the \"TXOB\" header is cut short"},
      {"no IMAG", with({{test::GAME_IMAG_AT, 0}}), "no \"IMAG\" tag after the \"TXOB\" tag"},
      {"IMAG only before TXOB",
       with({{test::GAME_TXOB_AT - 4, 0x47414D49}, {test::GAME_IMAG_AT, 0}}),
       "no \"IMAG\" tag after the \"TXOB\" tag"},
      {"IMAG cut off", cut(test::GAME_IMAG_AT + 4), "the \"IMAG\" header is cut short"},
      {"width 12", with({{test::GAME_TXOB_AT + 24, 12}}), "texture size 12 x 8 is not made of"},
      {"width 0", with({{test::GAME_TXOB_AT + 24, 0}}), "texture size 0 x 8 is not made of"},
      {"height 264", with({{test::GAME_TXOB_AT + 20, 264}}),
       "texture size 16 x 264 is not made of"},
      {"huge height", with({{test::GAME_TXOB_AT + 20, 0x80000000}}), "is not made of"},
      {"texels one byte short", cut(good.size() - 1), "texel data holds 127 bytes, 128 needed"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    try {
      FindIconTexture(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const GameDataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
    EXPECT_THROW(DecodeIcon(c.bytes, BG), GameDataError);
  }
}

// A 16 x 24 texture of 2 x 3 tiles whose 24 blocks are each one colour: block n (in file order)
// has red 17 * (n % 12) + 2 and green 17 * (n / 12) + 2.
TEST(DecodeIcon, PlacesTilesRowByRowAndBlocksTopLeftTopRightBottomLeftBottomRight) {
  std::vector<uint8_t> texels;
  for (int n = 0; n < 24; ++n) {
    AppendBlock(texels, test::ALL_OPAQUE,
                test::IndividualWord(n % 12, n / 12, 0, n % 12, n / 12, 0));
  }
  // The file-order number of the block at each 4 x 4 position, worked out by hand.
  const int BLOCK_AT[6][4] = {{0, 1, 4, 5},     {2, 3, 6, 7},     {8, 9, 12, 13},
                              {10, 11, 14, 15}, {16, 17, 20, 21}, {18, 19, 22, 23}};
  const IconBitmap picture = DecodeIcon(GameLikeContainer(16, 24, texels), BG);
  ASSERT_EQ(picture.width, 16);
  ASSERT_EQ(picture.height, 24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 16; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      const int n = BLOCK_AT[y / 4][x / 4];
      const uint32_t red = 17 * (n % 12) + 2;
      const uint32_t green = 17 * (n / 12) + 2;
      EXPECT_EQ(picture.pixels[y * 16 + x], 0xFF000002 | red << 16 | green << 8);
    }
  }
}

// One 8 x 8 tile; only its first block shows anything. The bytes are written out as the file
// holds them, so a decoder that reads either word most significant byte first, or numbers the
// pixels 4y + x, paints other pixels or other colours.
TEST(DecodeIcon, ReadsAlphaAndColourWordsLeastSignificantByteFirstWithPixelIndex4xPlusY) {
  const std::vector<uint8_t> first_block = {
      0xF0, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00,  // alpha: i = 1 is 15, i = 4 is 14
      0x02, 0x00, 0x00, 0x00,                          // index low bit of i = 1: large modifier
      0x00,                                            // codewords 0, individual, flip 0
      0x00, 0x00, 0xF0};                               // blue, green, red: R1 15, R2 0
  std::vector<uint8_t> texels = first_block;
  texels.resize(4 * ICON_BLOCK_SIZE, 0x00);  // three blocks of alpha 0
  const IconBitmap picture = DecodeIcon(GameLikeContainer(8, 8, texels), BG);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      // Pixel i = 1 is column 0, row 1: red 255 + 8 clamped, green and blue 0 + 8.
      EXPECT_EQ(picture.pixels[y * 8 + x], x == 0 && y == 1 ? 0xFFFF0808 : BG);
    }
  }
}

TEST(SquareIcon, CentresTheContentAndTurnsItCounterClockwise) {
  struct Point {
    int x, y;
  };
  const struct {
    const char* what;
    int width, height;
    std::vector<Point> content;  // picture pixels that differ from the background
    std::vector<Point> placed;   // where each lands in the square: column, row
  } CASES[] = {
      // side 32: offsets 16 - 15.5 = 0.5 -> 0 and 16 - 7.5 = 8.5 -> 8 (halves to even).
      {"32 x 16 filled to its corners",
       32,
       16,
       {{0, 0}, {31, 0}, {0, 15}, {31, 15}, {5, 9}},
       {{8, 31}, {8, 0}, {23, 31}, {23, 0}, {17, 26}}},
      // offX = 4 - 3 = 1, offY = 4 - 7 = -3: the bottom row counts.
      {"only the bottom row", 8, 8, {{3, 7}}, {{4, 3}}},
      // offX = 4 - 5.5 = -1.5 -> -2.
      {"negative half to even", 8, 8, {{5, 0}, {6, 0}}, {{4, 4}, {4, 3}}},
      // offX = offY = 4: the picture's right and lower halves fall outside the square.
      {"corner pixel pushes the rest out", 8, 8, {{0, 0}}, {{4, 3}}},
      {"16 x 32: side 32", 16, 32, {{0, 0}, {15, 31}}, {{0, 23}, {31, 8}}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    IconBitmap picture{c.width, c.height, std::vector<uint32_t>(c.width * c.height, BG)};
    for (std::size_t k = 0; k < c.content.size(); ++k) {
      picture.pixels[c.content[k].y * c.width + c.content[k].x] = 0xFF000000 + uint32_t(k);
    }
    const IconBitmap square = SquareIcon(picture, BG);
    const int side = std::max(c.width, c.height);
    ASSERT_EQ(square.width, side);
    ASSERT_EQ(square.height, side);
    std::vector<uint32_t> expected(side * side, BG);
    for (std::size_t k = 0; k < c.placed.size(); ++k) {
      expected[c.placed[k].y * side + c.placed[k].x] = 0xFF000000 + uint32_t(k);
    }
    EXPECT_EQ(square.pixels, expected);
  }
}

TEST(SquareIcon, KeepsAPictureWithoutContentAsBackground) {
  const IconBitmap square = SquareIcon({16, 8, std::vector<uint32_t>(16 * 8, BG)}, BG);
  EXPECT_EQ(square.width, 16);
  EXPECT_EQ(square.pixels, std::vector<uint32_t>(16 * 16, BG));
}

}  // namespace
}  // namespace zq8
