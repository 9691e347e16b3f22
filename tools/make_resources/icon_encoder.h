// Encoding a rendered picture into an icon container the editor's decoder reads.
#pragma once

#include <cstdint>
#include <vector>

namespace zq8 {

/// A picture as drawn, upright: straight (not premultiplied) RGBA bytes, row by row.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

/// The container of `upright` (sides multiples of 8): the picture turned a quarter turn clockwise,
/// so that the decoder's counter-clockwise turn puts it upright again, becomes a texture of
/// width `upright.height` and height `upright.width`. Pixels of alpha 128 or more become opaque,
/// blended over the icon background; the others become transparent and take the colour of their
/// nearest opaque neighbours, so that the ETC1 blocks spend their colours on what is shown.
/// "TXOB" at offset 0 (height at +20, width at +24), "IMAG" at 28, the texels from 36.
std::vector<uint8_t> EncodeIconContainer(const RgbaPicture& upright);

}  // namespace zq8
