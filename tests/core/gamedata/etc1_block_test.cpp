// The ETC1 colour block decoder, checked by hand-worked blocks and against libETC1's decoder.
#include <ETC1/etc1.h>
#include <gtest/gtest.h>

#include <random>

#include "core/gamedata/icon_decoder.h"
#include "tests/core/gamedata/icon_fixtures.h"

namespace zq8 {
namespace {

using BlockDecoder = std::array<uint32_t, 16> (*)(uint64_t);

// libETC1 reads the word most significant byte first and writes RGB triples row by row.
std::array<uint32_t, 16> LibEtc1Decode(uint64_t word) {
  etc1_byte in[ETC1_ENCODED_BLOCK_SIZE];
  // With k = 0 the shift is 56 and takes the top byte; with k = 7 it is 0 and takes the lowest.
  for (int k = 0; k < 8; ++k) in[k] = static_cast<etc1_byte>(word >> (56 - 8 * k));
  etc1_byte out[ETC1_DECODED_BLOCK_SIZE];
  etc1_decode_block(in, out);
  std::array<uint32_t, 16> colours;
  for (int p = 0; p < 16; ++p) {
    // Packed as 0xAARRGGBB with full alpha, since ETC1 carries none, so the array compares
    // directly with that of DecodeEtc1Block.
    colours[p] =
        0xFF000000 | uint32_t{out[3 * p]} << 16 | uint32_t{out[3 * p + 1]} << 8 | out[3 * p + 2];
  }
  return colours;
}

// The decoder is the parameter, so one table judges both: a row worked out wrongly fails twice, a
// decoder fault once.
class Etc1Decoders : public ::testing::TestWithParam<BlockDecoder> {};

TEST_P(Etc1Decoders, HandWorkedPixels) {
  using test::DifferentialWord;
  using test::IndividualWord;
  using test::PixelIndex;
  // A 4-bit base is multiplied by 17: 15 gives 255, and 255 - 183 = 72 = 0x48, while 0 - 183
  // clamps to 0. A 5-bit base repeats its top three bits: 20 gives 160 + 5 = 165, and the modifier
  // +2 makes 0xA7.
  const struct {
    const char* what;
    uint64_t word;
    int x, y;
    uint32_t colour;
  } CASES[] = {
      // Codeword 7: small 47, large 183; index (high 1, low 1) is -large.
      {"R1 15, -183", IndividualWord(15, 0, 0, 0, 0, 0, 7) | PixelIndex(0, 0, 1, 1), 0, 0,
       0xFF480000},
      {"R1 0, +8 (codeword 0, large)", IndividualWord(0, 0, 0, 0, 0, 0) | PixelIndex(1, 2, 0, 1), 1,
       2, 0xFF080808},
      {"R1 15, +47 clamps", IndividualWord(15, 0, 0, 0, 0, 0, 7), 1, 1, 0xFFFF2F2F},
      {"second half, codeword 2 of 5, -24",
       IndividualWord(0, 0, 0, 0, 8, 0, 0, 5) | PixelIndex(2, 0, 1, 0), 2, 0, 0xFF007000},
      {"differential first half: 20 gives 165", DifferentialWord(20, 0, 0, 7, 0, 0), 1, 3,
       0xFFA70202},
      {"differential second half: 20 - 1 gives 156", DifferentialWord(20, 0, 0, 7, 0, 0), 2, 0,
       0xFF9E0202},
      {"differential 31 + 3 wraps to 2", DifferentialWord(31, 0, 0, 3, 0, 0), 3, 3, 0xFF120202},
      {"differential 0 - 4 wraps to 28", DifferentialWord(0, 0, 0, 4, 0, 0), 2, 1, 0xFFE90202},
      {"flip 1, upper half", IndividualWord(0, 0, 0, 15, 0, 0) | uint64_t{1} << 32, 3, 1,
       0xFF020202},
      {"flip 1, lower half", IndividualWord(0, 0, 0, 15, 0, 0) | uint64_t{1} << 32, 0, 2,
       0xFFFF0202},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    // The result runs row by row, although the block word numbers its pixels column by column.
    EXPECT_EQ(GetParam()(c.word)[4 * c.y + c.x], c.colour);
  }
}

INSTANTIATE_TEST_SUITE_P(OursAndLibEtc1, Etc1Decoders,
                         ::testing::Values(&DecodeEtc1Block, &LibEtc1Decode),
                         [](const auto& info) { return info.index == 0 ? "Ours" : "LibEtc1"; });

// The fixed seed gives the same words on each run, so a failing block can be reproduced.
TEST(Etc1Block, AgreesWithLibEtc1OnRandomBlocks) {
  std::mt19937_64 random(20261215);
  int mismatches = 0;
  // ADD_FAILURE does not end the test, so the count stops a broken decoder after five reports.
  for (int n = 0; n < 200000 && mismatches < 5; ++n) {
    const uint64_t word = random();
    if (DecodeEtc1Block(word) != LibEtc1Decode(word)) {
      ADD_FAILURE() << std::hex << "block word " << word;
      ++mismatches;
    }
  }
}

}  // namespace
}  // namespace zq8
