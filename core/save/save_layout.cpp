// The order of the whole transfer and the layout of the character, skills, item slots, animals
// and villagers.
#include "core/save/save_layout.h"

#include <algorithm>
#include <stdexcept>

namespace zq8 {
namespace {

constexpr std::size_t SKILLS = 22884;       // 0x5964, 38 records to 23187
constexpr std::size_t SKILL_STRIDE = 8;     // u16 level at +0, u32 value at +4
constexpr std::size_t PERSON_STATS = 284;   // 0x11C, 25 blocks to 2783
constexpr std::size_t ANIMAL_STATS = 2884;  // 0xB44, 200 blocks to 22883
constexpr std::size_t STATS_STRIDE = 100;
constexpr std::size_t ANIMAL_NAMES = 114096;  // 0x1BDB0, 200 records to 121295
constexpr std::size_t ANIMAL_NAME_STRIDE = 36;
constexpr std::size_t PERSON_FP = 121660;  // 0x1DB3C, 25 records to 122759
constexpr std::size_t PERSON_FP_STRIDE = 44;
constexpr std::size_t FIELD_PLOTS = 110260;  // 0x1AEB4, 162 records to 112851
constexpr std::size_t FIELD_PLOT_STRIDE = 16;
constexpr std::size_t EXTRA_ORDERS_BYTE = 9;  // system save, bit 4
constexpr uint8_t EXTRA_ORDERS_BIT = 4;

static_assert(SKILLS + SKILL_STRIDE * SKILL_COUNT == 23188);
static_assert(PERSON_STATS + STATS_STRIDE * PEOPLE_COUNT == 2784);
static_assert(ANIMAL_STATS + STATS_STRIDE * ANIMAL_COUNT == SKILLS);
static_assert(ANIMAL_NAMES + ANIMAL_NAME_STRIDE * ANIMAL_COUNT == 121296);
static_assert(PERSON_FP + PERSON_FP_STRIDE * PEOPLE_COUNT == 122760);
static_assert(FIELD_PLOTS + FIELD_PLOT_STRIDE * FIELD_PLOT_COUNT == 112852);
static_assert(EXTRA_ORDERS_BYTE < SYSTEM_LAYOUT_END);

constexpr std::size_t FULL_SLOT_SIZE = 28;
constexpr std::size_t COMPACT_SLOT_SIZE = 2;
constexpr std::size_t MAX_HELD_LEVELS = 9;  // levels the model holds per full slot

constexpr uint64_t ONE_PER_BYTE = 0x0101010101010101ull;

// A word whose low `count` bytes (0 to 8) are all ones.
constexpr uint64_t LowBytes(std::size_t count) {
  return count >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * count)) - 1;
}

// Each byte of the word less one, a zero byte kept at zero; no borrow crosses a byte.
constexpr uint64_t DecrementedBytes(uint64_t bytes) {
  // Bit 7 of each byte of `nonzero` is set when any bit of that byte of `bytes` is.
  const uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t nonzero = ((bytes & low7) + low7) | bytes;
  return bytes - ((nonzero >> 7) & ONE_PER_BYTE);
}
static_assert(DecrementedBytes(0x00FF800102107F00ull) == 0x00FE7F00010F7E00ull);

// The first slot of each container, by container number. In the file they lie back to back from
// 23204 to 100611: equipment, backpack, spellpack, fridge, storage, weapon box, wardrobe,
// tool box, shipping box, shop box, bookshelf.
constexpr std::size_t CONTAINER_FIRST_SLOT[CONTAINER_COUNT] = {
    23512,   // 0x5BD8  backpack, 60 full
    25192,   // 0x6268  spellpack, 30 compact
    52972,   // 0xCEEC  storage, 990 full
    25252,   // 0x62A4  fridge, 990 full
    100432,  // 0x18850 bookshelf, 90 compact
    91612,   // 0x165DC shipping box, 300 full
    100012,  // 0x186AC shop box, 15 full
    80692,   // 0x13B34 weapon box, 120 full
    87412,   // 0x15574 tool box, 150 full
    84052,   // 0x14854 wardrobe, 120 full
    23204,   // 0x5AA4  equipment, 11 full
};

constexpr std::size_t SlotSize(int container) {
  return IsCompactContainer(container) ? COMPACT_SLOT_SIZE : FULL_SLOT_SIZE;
}
constexpr std::size_t ContainerEnd(int container) {
  return CONTAINER_FIRST_SLOT[container] +
         SlotSize(container) * static_cast<std::size_t>(ContainerLastIndex[container] + 1);
}
static_assert(ContainerEnd(EQUIPMENT) == CONTAINER_FIRST_SLOT[BACKPACK]);
static_assert(ContainerEnd(BACKPACK) == CONTAINER_FIRST_SLOT[SPELLPACK]);
static_assert(ContainerEnd(SPELLPACK) == CONTAINER_FIRST_SLOT[FRIDGE]);
static_assert(ContainerEnd(FRIDGE) == CONTAINER_FIRST_SLOT[STORAGE]);
static_assert(ContainerEnd(STORAGE) == CONTAINER_FIRST_SLOT[WEAPON_BOX]);
static_assert(ContainerEnd(WEAPON_BOX) == CONTAINER_FIRST_SLOT[WARDROBE]);
static_assert(ContainerEnd(WARDROBE) == CONTAINER_FIRST_SLOT[TOOL_BOX]);
static_assert(ContainerEnd(TOOL_BOX) == CONTAINER_FIRST_SLOT[SHIPPING_BOX]);
static_assert(ContainerEnd(SHIPPING_BOX) == CONTAINER_FIRST_SLOT[SHOP_BOX]);
static_assert(ContainerEnd(SHOP_BOX) == CONTAINER_FIRST_SLOT[BOOKSHELF]);
static_assert(ContainerEnd(BOOKSHELF) == 100612);

// One scalar of the character: a u32 (as is, or a level stored minus one) or a u16.
struct ScalarField {
  enum Form { AS_IS, MINUS_ONE };
  constexpr ScalarField(std::size_t o, uint32_t SaveModel::*f, Form form_ = AS_IS)
      : offset(o), long_word(f), form(form_) {}
  constexpr ScalarField(std::size_t o, uint16_t SaveModel::*f) : offset(o), word(f) {}
  std::size_t offset;
  uint32_t SaveModel::*long_word = nullptr;
  uint16_t SaveModel::*word = nullptr;
  Form form = AS_IS;
};

// u32 at 60..79 and 132756..132763: farm resources and economy; 84..115: the player's block
const ScalarField SCALAR_FIELDS[] = {
    {60, &SaveModel::Lumber},                          // 0x3C
    {64, &SaveModel::Stone},                           // 0x40
    {68, &SaveModel::Compost},                         // 0x44
    {72, &SaveModel::Fodder},                          // 0x48
    {76, &SaveModel::Money},                           // 0x4C
    {132756, &SaveModel::PrincePoints},                // 0x20694
    {132760, &SaveModel::Tourists},                    // 0x20698
    {84, &SaveModel::HiddenStat32},                    // 0x54
    {88, &SaveModel::HpMod},                           // 0x58
    {92, &SaveModel::HiddenStat16},                    // 0x5C, u16
    {94, &SaveModel::RpMod},                           // 0x5E, u16
    {96, &SaveModel::StrMod},                          // 0x60
    {100, &SaveModel::IntMod},                         // 0x64
    {104, &SaveModel::VitMod},                         // 0x68
    {108, &SaveModel::Level, ScalarField::MINUS_ONE},  // 0x6C
    {112, &SaveModel::Xp},                             // 0x70
};
static_assert(132760 + 4 == LAYOUT_END);

// A level stored minus one in a whole word, wrapping in the word's width. Packing leaves the
// model's value as it was.
template <typename Fields, typename Word>
void AccessStoredLevel(const Fields& fields, std::size_t offset, Word& level) {
  Word stored = static_cast<Word>(level - 1);
  if constexpr (sizeof(Word) == 2) {
    fields.AccessBits16(offset, stored);
  } else {
    fields.AccessBits32(offset, stored);
  }
  level = static_cast<Word>(stored + 1);
}

// The modifiers that every villager's and animal's statistics block holds at the same places.
template <typename Fields, typename Record>
void TransferStatMods(const Fields& fields, std::size_t block, Record& record) {
  fields.AccessBits32(block + 4, record.HpMod);    // +4
  fields.AccessBits32(block + 12, record.StrMod);  // +12
  fields.AccessBits32(block + 16, record.IntMod);  // +16
  fields.AccessBits32(block + 20, record.VitMod);  // +20
}

template <typename Fields>
void TransferCharacter(const Fields& fields, SaveModel& model) {
  for (const ScalarField& scalar : SCALAR_FIELDS) {
    if (scalar.word) {
      fields.AccessBits16(scalar.offset, model.*scalar.word);
    } else if (scalar.form == ScalarField::MINUS_ONE) {
      AccessStoredLevel(fields, scalar.offset, model.*scalar.long_word);
    } else {
      fields.AccessBits32(scalar.offset, model.*scalar.long_word);
    }
  }
}

template <typename Fields>
void TransferSkills(const Fields& fields, SaveModel& model) {
  for (std::size_t i = 0; i < model.Skills.size(); ++i) {
    const std::size_t record = SKILLS + SKILL_STRIDE * i;
    fields.AccessBits16(record, model.Skills[i].Level);      // +0
    fields.AccessBits32(record + 4, model.Skills[i].Value);  // +4; +2..+3 not touched
  }
}

// TransferItemSlot, inlined into the loops over the 2,756 full slots of the containers.
template <Direction D>
[[gnu::always_inline]] inline void MoveItemSlot(const PackedFields<D>& fields, std::size_t offset,
                                                ItemSlot& slot) {
  fields.AccessSplitBits16(offset, slot.ItemId, slot.Amount, 11);  // id 0..10, amount 11..15
  fields.AccessBits16Byte(offset + 2, slot.Crafted, 0, 0);
  if (slot.Crafted == 1) {
    // Only the first level is kept, stored minus one; a level of 0 is stored as 0 and becomes 1.
    uint8_t stored = slot.Levels[0] >= 1 ? static_cast<uint8_t>(slot.Levels[0] - 1) : 0;
    fields.AccessBits16Byte(offset + 4, stored, 0, 3);
    slot.Levels[0] = static_cast<uint8_t>(stored + 1);
    fields.AccessBits16Byte(offset + 6, slot.Quality, 0, 7);  // the whole byte +6
    fields.AccessBits16Byte(offset + 9, slot.Rarity, 2, 9);   // bits 2..7 of +9, 0..1 of +10
    return;
  }
  // A plain slot: one level nibble per item from +4, stored minus one; an empty slot's are 0.
  // The model keeps no level beyond the amount. The first eight levels move as one word, each
  // byte less one at once (plain_layout_test holds this to a loop over the levels).
  const bool filled = slot.ItemId != 0;
  const std::size_t held = std::min<std::size_t>(slot.Amount, MAX_HELD_LEVELS);
  const uint64_t used = LowBytes(std::min<std::size_t>(held, 8));
  uint64_t stored = filled ? DecrementedBytes(Load64(slot.Levels.data())) : 0;
  fields.AccessLowNibbles(offset + 4, stored, used);  // bits 0..3 of +4..+11
  const uint8_t given = slot.Levels[8];
  uint8_t last = filled && given >= 1 ? static_cast<uint8_t>(given - 1) : 0;
  if (held == MAX_HELD_LEVELS) fields.AccessBits16Byte(offset + 12, last, 0, 3);  // +12
  Store64(slot.Levels.data(), filled ? (stored & used) + (ONE_PER_BYTE & used) : 0);
  slot.Levels[8] = filled && held == MAX_HELD_LEVELS ? static_cast<uint8_t>(last + 1) : 0;
  slot.Quality = 0;
  slot.Rarity = 0;
}

template <typename Fields>
void TransferContainers(const Fields& fields, SaveModel& model) {
  for (int k = 0; k < CONTAINER_COUNT; ++k) {
    const ContainerSlots slots = LocateContainerSlots(model, k);
    const std::size_t first = CONTAINER_FIRST_SLOT[k];
    for (std::size_t i = 0; i < slots.full.size(); ++i) {
      MoveItemSlot(fields, first + FULL_SLOT_SIZE * i, slots.full[i]);
    }
    for (std::size_t i = 0; i < slots.compact.size(); ++i) {
      TransferCompactSlot(fields, first + COMPACT_SLOT_SIZE * i, slots.compact[i]);
    }
  }
}

}  // namespace

template <Direction D>
void TransferItemSlot(const PackedFields<D>& fields, std::size_t offset, ItemSlot& slot) {
  MoveItemSlot(fields, offset, slot);
}

template <Direction D>
void TransferCompactSlot(const PackedFields<D>& fields, std::size_t offset, CompactSlot& slot) {
  // The level is stored minus one in 8-bit arithmetic (0 wraps to 255, cut to 31 when packed).
  uint8_t stored = slot.ItemId != 0 ? static_cast<uint8_t>(slot.Level - 1) : 0;
  fields.AccessSplitBits16(offset, slot.ItemId, stored, 11);  // id 0..10, level 11..15
  slot.Level = slot.ItemId != 0 ? static_cast<uint8_t>(stored + 1) : 0;
}

template <Direction D>
void TransferAnimal(const PackedFields<D>& fields, std::size_t name_record, std::size_t stats_block,
                    AnimalRecord& animal) {
  fields.AccessBytes(name_record, animal.Name);      // +0..+11
  fields.AccessBits16(name_record + 24, animal.Fp);  // +24
  TransferStatMods(fields, stats_block, animal);
  AccessStoredLevel(fields, stats_block + 24, animal.Level);  // u16 at +24; +26..+27 not touched
}

template <Direction D>
void TransferPerson(const PackedFields<D>& fields, std::size_t fp_record, std::size_t stats_block,
                    PersonRecord& person) {
  fields.AccessBits16(fp_record + 4, person.Fp);          // +4
  fields.AccessBits32(stats_block, person.HiddenStat32);  // +0
  TransferStatMods(fields, stats_block, person);
  AccessStoredLevel(fields, stats_block + 24, person.Level);  // u32 at +24
}

namespace {

template <Direction D>
void TransferAll(SaveImages& images, SaveModel& model) {
  const PackedFields<D> fields{images.SaveImage, images.SystemImage};
  TransferCharacter(fields, model);
  if (images.SystemSaveLoaded) {
    fields.AccessSystemBit(EXTRA_ORDERS_BYTE, model.ExtraOrders, EXTRA_ORDERS_BIT);
  }
  TransferSkills(fields, model);
  TransferContainers(fields, model);
  for (std::size_t i = 0; i < model.Animals.size(); ++i) {
    TransferAnimal(fields, ANIMAL_NAMES + ANIMAL_NAME_STRIDE * i, ANIMAL_STATS + STATS_STRIDE * i,
                   model.Animals[i]);
  }
  for (std::size_t i = 0; i < model.People.size(); ++i) {
    TransferPerson(fields, PERSON_FP + PERSON_FP_STRIDE * i, PERSON_STATS + STATS_STRIDE * i,
                   model.People[i]);
  }
  for (std::size_t i = 0; i < model.FieldPlots.size(); ++i) {
    TransferFieldPlot(fields, FIELD_PLOTS + FIELD_PLOT_STRIDE * i, model.FieldPlots[i]);
  }
}

}  // namespace

void TransferSaveModel(SaveImages& images, SaveModel& model, Direction direction) {
  if (images.SaveImage.size() < LAYOUT_END ||
      (images.SystemSaveLoaded && images.SystemImage.size() < SYSTEM_LAYOUT_END)) {
    throw std::length_error("save image too short for the save layout");
  }
  if (direction == Direction::Pack) {
    TransferAll<Direction::Pack>(images, model);
  } else {
    TransferAll<Direction::Unpack>(images, model);
  }
}

// One slot is packed into bytes of its own and read back: the layout itself says what it keeps.
ItemSlot KeptSlot(ItemSlot slot) {
  std::array<uint8_t, FULL_SLOT_SIZE> bytes{};
  ItemSlot kept{};
  MoveItemSlot(PackedFields<Direction::Pack>{bytes, {}}, 0, slot);
  MoveItemSlot(PackedFields<Direction::Unpack>{bytes, {}}, 0, kept);
  return kept;
}

CompactSlot KeptSlot(CompactSlot slot) {
  std::array<uint8_t, COMPACT_SLOT_SIZE> bytes{};
  CompactSlot kept{};
  TransferCompactSlot(PackedFields<Direction::Pack>{bytes, {}}, 0, slot);
  TransferCompactSlot(PackedFields<Direction::Unpack>{bytes, {}}, 0, kept);
  return kept;
}

template void TransferItemSlot(const PackedFields<Direction::Unpack>&, std::size_t, ItemSlot&);
template void TransferCompactSlot(const PackedFields<Direction::Unpack>&, std::size_t,
                                  CompactSlot&);
template void TransferAnimal(const PackedFields<Direction::Unpack>&, std::size_t, std::size_t,
                             AnimalRecord&);
template void TransferPerson(const PackedFields<Direction::Unpack>&, std::size_t, std::size_t,
                             PersonRecord&);
template void TransferItemSlot(const PackedFields<Direction::Pack>&, std::size_t, ItemSlot&);
template void TransferCompactSlot(const PackedFields<Direction::Pack>&, std::size_t, CompactSlot&);
template void TransferAnimal(const PackedFields<Direction::Pack>&, std::size_t, std::size_t,
                             AnimalRecord&);
template void TransferPerson(const PackedFields<Direction::Pack>&, std::size_t, std::size_t,
                             PersonRecord&);

}  // namespace zq8
