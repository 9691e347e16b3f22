// Decoding all 1,083 built-in icons (DecodeIcon and SquareIcon) against libETC1 decoding the same
// colour blocks alone; prints our CPU time as a ratio of libETC1's (goal: at most 0.75). CPU time,
// not wall time, because the machines that run it are shared.
#include <ETC1/etc1.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/game_data.h"
#include "core/gamedata/icon_decoder.h"
#include "core/items/item_catalogue.h"

namespace zq8 {
namespace {

std::vector<std::span<const uint8_t>> BuiltInIcons() {
  std::vector<std::span<const uint8_t>> icons;
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    icons.push_back(EmbeddedResource("item" + std::to_string(id)));
  }
  return icons;
}

void BM_OursDecodeAndSquareAllIcons(benchmark::State& state) {
  const auto icons = BuiltInIcons();
  for (auto _ : state) {
    for (const auto& bytes : icons) {
      IconBitmap square = SquareIcon(DecodeIcon(bytes, IconBackground));
      benchmark::DoNotOptimize(square.pixels.data());
    }
  }
}
BENCHMARK(BM_OursDecodeAndSquareAllIcons)->Unit(benchmark::kMicrosecond);

void BM_LibEtc1DecodeTheColourBlocks(benchmark::State& state) {
  // The colour words of every block, most significant byte first as libETC1 reads them.
  std::vector<etc1_byte> words;
  for (const auto& bytes : BuiltInIcons()) {
    const IconTexture texture = FindIconTexture(bytes);
    const std::size_t end = texture.texel_offset + std::size_t{texture.width} * texture.height;
    for (std::size_t block = texture.texel_offset; block < end; block += ICON_BLOCK_SIZE) {
      for (int k = 15; k >= 8; --k) words.push_back(bytes[block + k]);
    }
  }
  etc1_byte pixels[ETC1_DECODED_BLOCK_SIZE];
  for (auto _ : state) {
    for (std::size_t at = 0; at < words.size(); at += ETC1_ENCODED_BLOCK_SIZE) {
      etc1_decode_block(&words[at], pixels);
      benchmark::DoNotOptimize(pixels);
    }
  }
}
BENCHMARK(BM_LibEtc1DecodeTheColourBlocks)->Unit(benchmark::kMicrosecond);

// The whole start-up load of names and of the icon index, for its absolute time (a millisecond at
// most); an icon is decoded when first drawn.
void BM_LoadGameDataBuiltIn(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadGameData({}).ItemIcons.size());
}
BENCHMARK(BM_LoadGameDataBuiltIn)->Unit(benchmark::kMicrosecond);

// Our CPU time as a ratio of the baseline's.
void PrintGoals(const bench::GoalReporter& times) {
  std::printf("ratio ours / libETC1 (CPU time): %.2f (goal: at most 0.75)\n",
              bench::GoalReporter::Ratio(times.Cpu("BM_OursDecodeAndSquareAllIcons"),
                                         times.Cpu("BM_LibEtc1DecodeTheColourBlocks")));
}

}  // namespace
}  // namespace zq8

int main(int argc, char** argv) {
  const zq8::bench::PrivateHome home;
  return zq8::bench::RunWithGoals(argc, argv, zq8::PrintGoals);
}
