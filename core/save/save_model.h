// The unpacked, editable values of both save files, and the table of item containers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/common/caption_mark.h"

namespace zq8 {

/// Which way a transfer moves a value: from the images into the model, or back.
enum class Direction : bool { Unpack = false, Pack = true };

struct SkillEntry {
  uint16_t Level = 0;
  uint32_t Value = 0;
};

/// A full 28-byte slot: item, stack amount, one level per item, and the crafted extras.
struct ItemSlot {
  uint16_t ItemId = 0;
  uint8_t Amount = 0;
  std::array<uint8_t, 9> Levels{};
  uint8_t Crafted = 0;
  uint8_t Quality = 0;
  uint8_t Rarity = 0;
};

/// A two-byte slot of the spellpack and the bookshelf.
struct CompactSlot {
  uint16_t ItemId = 0;
  uint8_t Level = 0;
};

struct PersonRecord {
  uint16_t Fp = 0;
  uint32_t HiddenStat32 = 0;
  uint32_t HpMod = 0;
  uint32_t StrMod = 0;
  uint32_t IntMod = 0;
  uint32_t VitMod = 0;
  uint32_t Level = 0;
};

struct AnimalRecord {
  std::array<uint8_t, 12> Name{};
  uint16_t Fp = 0;
  uint16_t Level = 0;
  uint32_t HpMod = 0;
  uint32_t StrMod = 0;
  uint32_t IntMod = 0;
  uint32_t VitMod = 0;
};

struct FieldPlot {
  uint16_t SmallStatA = 0;
  uint16_t SmallStatB = 0;
  std::array<float, 5> GradedStats{};
  float ScaledStatA = 0;
  float ScaledStatB = 0;
  float ScaledStatC = 0;
  float ScaledStatD = 0;
};

constexpr int SKILL_COUNT = 38;
constexpr int PEOPLE_COUNT = 25;
constexpr int ANIMAL_COUNT = 200;
constexpr int FIELD_PLOT_COUNT = 162;

/// Container numbers, as the Items page's combo boxes index them; the equipment is last.
enum Container : int {
  BACKPACK = 0,
  SPELLPACK = 1,
  STORAGE = 2,
  FRIDGE = 3,
  BOOKSHELF = 4,
  SHIPPING_BOX = 5,
  SHOP_BOX = 6,
  WEAPON_BOX = 7,
  TOOL_BOX = 8,
  WARDROBE = 9,
  EQUIPMENT = 10,
};
constexpr int CONTAINER_COUNT = 11;

/// The last valid slot index of each container (slot count minus one).
constexpr std::array<int, CONTAINER_COUNT> ContainerLastIndex = {59, 29,  989, 989, 89, 299,
                                                                 14, 119, 149, 119, 10};

/// How a container is named: `path` in field paths and JSON ("ShippingBox"), `caption` where a
/// person reads it ("Shipping box"; the Items page's lists show it in lower case).
struct ContainerName {
  std::string_view path;
  std::string_view caption;
};

constexpr std::array<ContainerName, CONTAINER_COUNT> CONTAINER_NAMES = {{
    {"Backpack", CAPTION_MARK("Caption", "Backpack")},
    {"Spellpack", CAPTION_MARK("Caption", "Spellpack")},
    {"Storage", CAPTION_MARK("Caption", "Storage")},
    {"Fridge", CAPTION_MARK("Caption", "Fridge")},
    {"Bookshelf", CAPTION_MARK("Caption", "Bookshelf")},
    {"ShippingBox", CAPTION_MARK("Caption", "Shipping box")},
    {"ShopBox", CAPTION_MARK("Caption", "Shop box")},
    {"WeaponBox", CAPTION_MARK("Caption", "Weapon box")},
    {"ToolBox", CAPTION_MARK("Caption", "Tool box")},
    {"Wardrobe", CAPTION_MARK("Caption", "Wardrobe")},
    {"Equipment", CAPTION_MARK("Caption", "Equipment")},
}};

/// True for the containers of two-byte slots: the spellpack and the bookshelf.
constexpr bool IsCompactContainer(int container) {
  return container == SPELLPACK || container == BOOKSHELF;
}

struct SaveModel {
  uint32_t Money = 0;
  uint32_t Lumber = 0;
  uint32_t Stone = 0;
  uint32_t Compost = 0;
  uint32_t Fodder = 0;
  uint32_t HiddenStat32 = 0;
  uint32_t HpMod = 0;
  uint32_t StrMod = 0;
  uint32_t IntMod = 0;
  uint32_t VitMod = 0;
  uint32_t Level = 0;
  uint32_t Xp = 0;
  uint32_t PrincePoints = 0;
  uint32_t Tourists = 0;
  uint16_t HiddenStat16 = 0;
  uint16_t RpMod = 0;
  std::array<SkillEntry, SKILL_COUNT> Skills{};
  std::array<ItemSlot, ContainerLastIndex[BACKPACK] + 1> Backpack{};
  std::array<CompactSlot, ContainerLastIndex[SPELLPACK] + 1> Spellpack{};
  std::array<ItemSlot, ContainerLastIndex[STORAGE] + 1> Storage{};
  std::array<ItemSlot, ContainerLastIndex[FRIDGE] + 1> Fridge{};
  std::array<CompactSlot, ContainerLastIndex[BOOKSHELF] + 1> Bookshelf{};
  std::array<ItemSlot, ContainerLastIndex[SHIPPING_BOX] + 1> ShippingBox{};
  std::array<ItemSlot, ContainerLastIndex[SHOP_BOX] + 1> ShopBox{};
  std::array<ItemSlot, ContainerLastIndex[WEAPON_BOX] + 1> WeaponBox{};
  std::array<ItemSlot, ContainerLastIndex[TOOL_BOX] + 1> ToolBox{};
  std::array<ItemSlot, ContainerLastIndex[WARDROBE] + 1> Wardrobe{};
  std::array<ItemSlot, ContainerLastIndex[EQUIPMENT] + 1> Equipment{};
  std::array<AnimalRecord, ANIMAL_COUNT> Animals{};
  std::array<PersonRecord, PEOPLE_COUNT> People{};
  std::array<FieldPlot, FIELD_PLOT_COUNT> FieldPlots{};
  /// The Extra Orders flag of the system save, 0 or 1; moved only while a system save is loaded.
  uint8_t ExtraOrders = 0;
};

/// The slots of one container: exactly one of the two spans is non-empty.
struct ContainerSlots {
  std::span<ItemSlot> full;
  std::span<CompactSlot> compact;
  bool IsCompact() const { return !compact.empty(); }
  std::size_t size() const { return IsCompact() ? compact.size() : full.size(); }
};

/// The slots of one container, read only.
struct ConstContainerSlots {
  std::span<const ItemSlot> full;
  std::span<const CompactSlot> compact;
  bool IsCompact() const { return !compact.empty(); }
  std::size_t size() const { return IsCompact() ? compact.size() : full.size(); }
};

/// The slot array of container 0..10 and its kind.
ContainerSlots LocateContainerSlots(SaveModel& model, int container);
ConstContainerSlots LocateContainerSlots(const SaveModel& model, int container);

}  // namespace zq8
