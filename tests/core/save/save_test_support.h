// Shared by the save tests: random images, the changes a no-edit round trip makes, temp folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/save/save_files.h"

namespace zq8::test {

inline std::vector<uint8_t> RandomBytes(std::size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

/// Both images of the minimum sizes, filled with random bytes, the system save loaded.
inline SaveImages RandomImages(uint32_t seed) {
  SaveImages images;
  images.SaveImage = RandomBytes(MAIN_SAVE_MIN_SIZE, seed);
  images.SystemImage = RandomBytes(SYSTEM_SAVE_MIN_SIZE, seed + 1000);
  images.SystemSaveLoaded = true;
  return images;
}

// Where the containers lie in the file, in file order: first slot, slot count, compact or not.
struct ContainerRun {
  std::size_t first;
  std::size_t count;
  bool compact;
};
inline constexpr ContainerRun CONTAINER_RUNS[] = {
    {23204, 11, false},  {23512, 60, false},  {25192, 30, true},   {25252, 990, false},
    {52972, 990, false}, {80692, 120, false}, {84052, 120, false}, {87412, 150, false},
    {91612, 300, false}, {100012, 15, false}, {100432, 90, true},
};

/// The main image as an unpack and a pack with no edit leave it, computed from the bytes alone:
/// the level bits of empty slots become 0, a sign bit over a zero magnitude is cleared, and a
/// graded pair with fraction 255 moves to the next whole part (but for the largest, 15).
inline std::vector<uint8_t> AfterRoundTrip(std::vector<uint8_t> image) {
  for (const ContainerRun& run : CONTAINER_RUNS) {
    for (std::size_t i = 0; i < run.count; ++i) {
      const std::size_t o = run.first + (run.compact ? 2 : 28) * i;
      const unsigned word = image[o] | image[o + 1] << 8;
      if ((word & 0x7FF) != 0) continue;
      if (run.compact) {
        image[o + 1] &= 0x07;
      } else if ((image[o + 2] & 1) == 0) {
        const unsigned amount = word >> 11;
        for (unsigned k = 0; k < amount && k < 9; ++k) image[o + 4 + k] &= 0xF0;
      }
    }
  }
  for (std::size_t p = 110260; p < 112852; p += 16) {
    uint8_t* b = image.data() + p;
    if ((b[1] >> 3 | (b[2] & 0x1F) << 5) == 0) b[2] &= ~0x20;  // ScaledStatB
    if ((b[2] >> 6 | (b[3] & 0x7F) << 2) == 0) b[3] &= ~0x80;  // ScaledStatC
    if ((b[4] | (b[5] & 0x01) << 8) == 0) b[5] &= ~0x02;       // ScaledStatD
    // Graded pairs: (byte of the whole part, its shift, fraction byte).
    const struct {
      int whole, shift, fraction;
    } PAIRS[] = {{15, 0, 10}, {15, 4, 11}, {8, 4, 12}, {9, 0, 13}, {9, 4, 14}};
    for (const auto& pair : PAIRS) {
      const int whole = (b[pair.whole] >> pair.shift) & 0x0F;
      if (b[pair.fraction] != 255 || whole == 15) continue;
      b[pair.fraction] = 0;
      b[pair.whole] =
          static_cast<uint8_t>((b[pair.whole] & ~(0x0F << pair.shift)) | (whole + 1) << pair.shift);
    }
  }
  return image;
}

/// A folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    m_path = std::filesystem::temp_directory_path() /
             ("zq8-save-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(m_path);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  /// The path of `name` inside the folder, as text.
  std::string operator/(const std::string& name) const { return (m_path / name).string(); }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace zq8::test
