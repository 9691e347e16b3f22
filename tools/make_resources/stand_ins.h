// What the stand-in game data holds: generated item and villager names and each icon's size.
#pragma once

#include <cstdint>

#include "core/gamedata/game_data.h"

namespace zq8 {

/// "Empty", then per item type the singular of its caption with a running number ("Tool 31"),
/// then "Unused 1083" .. "Unused 1107".
NameList StandInItemNames();

/// "Villager 1" .. "Villager 25".
NameList StandInPeopleNames();

/// The number of the item among the items of its type, counted from 1 in id order.
int NumberInCategory(uint16_t item_id);

struct TextureSize {
  uint32_t width;
  uint32_t height;
};

/// 32 x 32 for most items; a few ids of every other size the game's icons have.
TextureSize StandInTextureSize(uint16_t item_id);

}  // namespace zq8
