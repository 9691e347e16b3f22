// Unpack + Pack of a random save pair, timed the same way in the native build and in WebAssembly:
// the figure the browser's core is held to, as a ratio of the two.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/save/save_layout.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

// The median time of one Unpack + Pack, in microseconds, over 7 batches of `rounds`.
double UnpackPackMicroseconds(int rounds) {
  zq8::SaveImages images;
  uint32_t state = 27;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<uint8_t>(state >> 24);
  };
  images.SaveImage.resize(zq8::MAIN_SAVE_MIN_SIZE);
  images.SystemImage.resize(zq8::SYSTEM_SAVE_MIN_SIZE);
  std::generate(images.SaveImage.begin(), images.SaveImage.end(), next);
  std::generate(images.SystemImage.begin(), images.SystemImage.end(), next);
  images.SystemSaveLoaded = true;
  auto model = std::make_unique<zq8::SaveModel>();
  std::vector<double> batches;
  for (int batch = 0; batch < 7; ++batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < rounds; ++k) {
      zq8::TransferSaveModel(images, *model, zq8::Direction::Unpack);
      zq8::TransferSaveModel(images, *model, zq8::Direction::Pack);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    batches.push_back(spent.count() / rounds);
  }
  std::nth_element(batches.begin(), batches.begin() + 3, batches.end());
  return batches[3];
}

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE double zq8_bench_unpack_pack(int rounds) {
  return UnpackPackMicroseconds(rounds);
}
#else
int main() {
  std::printf("%.3f\n", UnpackPackMicroseconds(200));
  return 0;
}
#endif
