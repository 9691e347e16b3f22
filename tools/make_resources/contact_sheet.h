// A PNG picture of many icons side by side, to look the built-in icons over.
#pragma once

#include <cstdint>
#include <vector>

#include "core/gamedata/game_data.h"

namespace zq8 {

/// The icons in rows of 33 on the icon background, each in a 34 x 34 cell and drawn at twice its
/// size, as the bytes of an RGB PNG file.
std::vector<uint8_t> ContactSheetPng(const std::vector<SharedIcon>& icons);

}  // namespace zq8
