// The contact sheet: icons laid out in a grid, written as an RGB PNG deflated by zlib.
#include "tools/make_resources/contact_sheet.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

#include "core/gamedata/icon_decoder.h"

namespace zq8 {
namespace {

constexpr int COLUMNS = 33;
constexpr int CELL = 34;  // pixels of the sheet before the doubling
constexpr int SCALE = 2;

void AppendBig32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A PNG chunk: length, type, data, CRC-32 of type and data.
void AppendChunk(std::vector<uint8_t>& out, std::string_view type,
                 const std::vector<uint8_t>& data) {
  AppendBig32(out, uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  AppendBig32(out, uint32_t(crc32(0, &out[start], uInt(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> ContactSheetPng(const std::vector<SharedIcon>& icons) {
  const int rows = (int(icons.size()) + COLUMNS - 1) / COLUMNS;
  const int width = COLUMNS * CELL * SCALE;
  const int height = rows * CELL * SCALE;
  std::vector<uint32_t> sheet(std::size_t(width) * height, IconBackground);
  for (std::size_t k = 0; k < icons.size(); ++k) {
    const IconBitmap& icon = *icons[k];
    const int left = int(k % COLUMNS) * CELL + 1;
    const int top = int(k / COLUMNS) * CELL + 1;
    for (int y = 0; y < std::min(icon.height, CELL - 2); ++y) {
      for (int x = 0; x < std::min(icon.width, CELL - 2); ++x) {
        for (int s = 0; s < SCALE * SCALE; ++s) {
          const int sx = (left + x) * SCALE + s % SCALE;
          const int sy = (top + y) * SCALE + s / SCALE;
          sheet[std::size_t(sy) * width + sx] = icon.pixels[std::size_t(y) * icon.width + x];
        }
      }
    }
  }
  // Rows of filter byte 0 and RGB triples.
  std::vector<uint8_t> raw;
  raw.reserve(std::size_t(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = sheet[std::size_t(y) * width + x];
      raw.insert(raw.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    }
  }
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), uLong(raw.size()));
  packed.resize(packed_size);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  AppendBig32(header, uint32_t(width));
  AppendBig32(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace zq8
