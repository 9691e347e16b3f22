// The stand-in names, numbered within each item type, and the spread of icon sizes.
#include "tools/make_resources/stand_ins.h"

#include <array>
#include <string>
#include <string_view>

#include "core/gamedata/name_list.h"
#include "core/items/item_catalogue.h"

namespace zq8 {
namespace {

// How one item of each type is called, by item type 0..24. A pair (twin blades, boots) keeps
// its caption.
constexpr std::array<std::string_view, ITEM_CATEGORY_COUNT - 1> SINGULAR_CAPTIONS = {
    "Short Sword", "Long Sword", "Spear",     "Axe/Hammer", "Staff",    "Twin Blades", "Glove",
    "Tool",        "Shield",     "Accessory", "Headgear",   "Boots",    "Armor",       "Spell",
    "Medicine",    "Bread",      "Food",      "Vegetable",  "Mushroom", "Fruit",       "Plant",
    "Seed",        "Farm Item",  "Material",  "Fish"};

// The texture sizes other than 32 x 32, given to the ids 21, 64, 107, ... in turn.
constexpr TextureSize OTHER_SIZES[] = {{32, 16}, {16, 32}, {16, 16}, {8, 8},
                                       {32, 8},  {8, 16},  {16, 8}};
constexpr int OTHER_SIZE_STRIDE = 43;
constexpr int OTHER_SIZE_FIRST = 21;

}  // namespace

int NumberInCategory(uint16_t item_id) {
  const uint8_t category = CategoryOf(item_id);
  int number = 0;
  for (uint16_t id = 0; id <= item_id; ++id) number += CategoryOf(id) == category;
  return number;
}

NameList StandInItemNames() {
  NameList names = {"Empty"};
  for (uint16_t id = 1; id < ITEM_ID_COUNT; ++id) {
    names.push_back(std::string(SINGULAR_CAPTIONS[CategoryOf(id)]) + " " +
                    std::to_string(NumberInCategory(id)));
  }
  for (std::size_t id = ITEM_ID_COUNT; id < ITEM_NAME_COUNT; ++id) {
    names.push_back("Unused " + std::to_string(id));
  }
  return names;
}

NameList StandInPeopleNames() {
  NameList names;
  for (std::size_t k = 1; k <= PEOPLE_NAME_COUNT; ++k)
    names.push_back("Villager " + std::to_string(k));
  return names;
}

TextureSize StandInTextureSize(uint16_t item_id) {
  if (item_id % OTHER_SIZE_STRIDE != OTHER_SIZE_FIRST) return {32, 32};
  return OTHER_SIZES[item_id / OTHER_SIZE_STRIDE % std::size(OTHER_SIZES)];
}

}  // namespace zq8
