// Every field's place in the files, written out here from the format's own tables (offsets,
// strides, bits and stored forms) rather than taken from the layout code it checks: each field is
// packed once with a pattern and once with its complement, and exactly its own bits must differ,
// holding the pattern where the format puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/save_layout.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

// Bits lo..hi of the little-endian word at `offset` (of the system save when `system`). Bits
// `unchecked` may differ without holding the pattern.
struct Place {
  std::size_t offset;
  int lo;
  int hi;
  bool system = false;
  bool unchecked = false;
};

// The stored bits of a place: alternating nibbles, or their complement.
uint32_t Pattern(const Place& place, bool complement) {
  const int width = place.hi - place.lo + 1;
  const uint32_t mask = width >= 32 ? ~0u : (1u << width) - 1;
  return (complement ? ~0xA5A5A5A5u : 0xA5A5A5A5u) & mask;
}

uint32_t Bits(const std::vector<uint8_t>& image, const Place& place) {
  uint64_t word = 0;
  for (int k = 0; k <= place.hi / 8; ++k) {
    word |= uint64_t{image[place.offset + static_cast<std::size_t>(k)]} << (8 * k);
  }
  const int width = place.hi - place.lo + 1;
  return static_cast<uint32_t>((word >> place.lo) & ((uint64_t{1} << width) - 1));
}

// One field: where it lies, and how the model is given the value whose stored form is the
// pattern of each place (or its complement).
struct FieldCase {
  std::string name;
  std::vector<Place> places;
  std::function<void(SaveModel&, bool)> set;
};

// A whole number stored as is, or minus one (a level), in one place.
template <typename Record, typename Value>
FieldCase Whole(std::string name, Record& (*record)(SaveModel&), Value Record::*member, Place place,
                bool minus_one = false) {
  return {std::move(name), {place}, [=](SaveModel& model, bool complement) {
            const uint32_t stored = Pattern(place, complement);
            record(model).*member = static_cast<Value>(minus_one ? stored + 1 : stored);
          }};
}

SaveModel& Character(SaveModel& model) {
  return model;
}

// A real of `scale` in magnitude bits with a sign bit above them when `is_signed`.
float ScaledValue(uint32_t stored, int width, float scale, bool is_signed) {
  const int magnitude_bits = is_signed ? width - 1 : width;
  const uint32_t magnitude = stored & ((1u << magnitude_bits) - 1);
  const float value =
      static_cast<float>(magnitude) * scale / static_cast<float>((1u << magnitude_bits) - 1);
  return is_signed && (stored >> magnitude_bits) != 0 ? -value : value;
}

std::vector<FieldCase> Cases() {
  std::vector<FieldCase> cases;
  // The character: u32 and u16 words at fixed offsets; the level is stored minus one.
  const struct {
    const char* name;
    uint32_t SaveModel::*member;
    std::size_t offset;
  } LONG_WORDS[] = {
      {"Lumber", &SaveModel::Lumber, 60},
      {"Stone", &SaveModel::Stone, 64},
      {"Compost", &SaveModel::Compost, 68},
      {"Fodder", &SaveModel::Fodder, 72},
      {"Money", &SaveModel::Money, 76},
      {"PrincePoints", &SaveModel::PrincePoints, 132756},
      {"Tourists", &SaveModel::Tourists, 132760},
      {"HiddenStat32", &SaveModel::HiddenStat32, 84},
      {"HpMod", &SaveModel::HpMod, 88},
      {"StrMod", &SaveModel::StrMod, 96},
      {"IntMod", &SaveModel::IntMod, 100},
      {"VitMod", &SaveModel::VitMod, 104},
      {"Xp", &SaveModel::Xp, 112},
  };
  for (const auto& f : LONG_WORDS)
    cases.push_back(Whole(f.name, Character, f.member, {f.offset, 0, 31}));
  cases.push_back(Whole("Level", Character, &SaveModel::Level, {108, 0, 31}, true));
  cases.push_back(Whole("HiddenStat16", Character, &SaveModel::HiddenStat16, {92, 0, 15}));
  cases.push_back(Whole("RpMod", Character, &SaveModel::RpMod, {94, 0, 15}));
  cases.push_back({"ExtraOrders", {{9, 4, 4, true}}, [](SaveModel& model, bool complement) {
                     model.ExtraOrders = complement ? 0 : 1;
                   }});

  for (std::size_t i = 0; i < SKILL_COUNT; ++i) {
    const std::string skill = "Skills[" + std::to_string(i) + "].";
    cases.push_back({skill + "Level", {{22884 + 8 * i, 0, 15}}, [=](SaveModel& m, bool c) {
                       m.Skills[i].Level = static_cast<uint16_t>(Pattern({0, 0, 15}, c));
                     }});
    cases.push_back({skill + "Value", {{22888 + 8 * i, 0, 31}}, [=](SaveModel& m, bool c) {
                       m.Skills[i].Value = Pattern({0, 0, 31}, c);
                     }});
  }

  // Villagers: FP in records of 44 bytes, the rest in blocks of 100.
  const struct {
    const char* name;
    uint32_t PersonRecord::*member;
    std::size_t offset;
  } PERSON_WORDS[] = {{"HiddenStat32", &PersonRecord::HiddenStat32, 284},
                      {"HpMod", &PersonRecord::HpMod, 288},
                      {"StrMod", &PersonRecord::StrMod, 296},
                      {"IntMod", &PersonRecord::IntMod, 300},
                      {"VitMod", &PersonRecord::VitMod, 304},
                      {"Level", &PersonRecord::Level, 308}};
  for (std::size_t i = 0; i < PEOPLE_COUNT; ++i) {
    const std::string person = "People[" + std::to_string(i) + "].";
    cases.push_back({person + "Fp", {{121664 + 44 * i, 0, 15}}, [=](SaveModel& m, bool c) {
                       m.People[i].Fp = static_cast<uint16_t>(Pattern({0, 0, 15}, c));
                     }});
    for (const auto& f : PERSON_WORDS) {
      const bool level = std::string(f.name) == "Level";
      const auto member = f.member;
      cases.push_back({person + f.name, {{f.offset + 100 * i, 0, 31}}, [=](SaveModel& m, bool c) {
                         m.People[i].*member = Pattern({0, 0, 31}, c) + (level ? 1 : 0);
                       }});
    }
  }

  // Animals: name and FP in records of 36 bytes, the rest in blocks of 100; the level is a word.
  const struct {
    const char* name;
    uint32_t AnimalRecord::*member;
    std::size_t offset;
  } ANIMAL_WORDS[] = {{"HpMod", &AnimalRecord::HpMod, 2888},
                      {"StrMod", &AnimalRecord::StrMod, 2896},
                      {"IntMod", &AnimalRecord::IntMod, 2900},
                      {"VitMod", &AnimalRecord::VitMod, 2904}};
  for (std::size_t i = 0; i < ANIMAL_COUNT; ++i) {
    const std::string animal = "Animals[" + std::to_string(i) + "].";
    std::vector<Place> name;
    for (std::size_t k = 0; k < 12; ++k) name.push_back({114096 + 36 * i + k, 0, 7});
    cases.push_back({animal + "Name", name, [=](SaveModel& m, bool c) {
                       m.Animals[i].Name.fill(static_cast<uint8_t>(Pattern({0, 0, 7}, c)));
                     }});
    cases.push_back({animal + "Fp", {{114120 + 36 * i, 0, 15}}, [=](SaveModel& m, bool c) {
                       m.Animals[i].Fp = static_cast<uint16_t>(Pattern({0, 0, 15}, c));
                     }});
    cases.push_back({animal + "Level", {{2908 + 100 * i, 0, 15}}, [=](SaveModel& m, bool c) {
                       m.Animals[i].Level = static_cast<uint16_t>(Pattern({0, 0, 15}, c) + 1);
                     }});
    for (const auto& f : ANIMAL_WORDS) {
      const auto member = f.member;
      cases.push_back({animal + f.name, {{f.offset + 100 * i, 0, 31}}, [=](SaveModel& m, bool c) {
                         m.Animals[i].*member = Pattern({0, 0, 31}, c);
                       }});
    }
  }

  // Field plots: 16 bytes at P. A graded stat is a whole part minus one (four bits) and a
  // fraction of 255 (a byte); a scaled stat a magnitude of its scale with a sign bit above it.
  const struct {
    std::size_t whole_at;
    int whole_lo;
    std::size_t fraction_at;
    int fraction_lo;
  } GRADED[] = {{14, 8, 10, 0}, {14, 12, 10, 8}, {8, 4, 12, 0}, {8, 8, 12, 8}, {8, 12, 14, 0}};
  const struct {
    const char* name;
    float FieldPlot::*member;
    std::size_t at;
    int lo, hi;
    float scale;
    bool is_signed;
  } SCALED[] = {{"ScaledStatA", &FieldPlot::ScaledStatA, 0, 4, 10, 8, false},
                {"ScaledStatB", &FieldPlot::ScaledStatB, 1, 3, 13, 4, true},
                {"ScaledStatC", &FieldPlot::ScaledStatC, 2, 6, 15, 2, true},
                {"ScaledStatD", &FieldPlot::ScaledStatD, 4, 0, 9, 2, true}};
  for (std::size_t i = 0; i < FIELD_PLOT_COUNT; ++i) {
    const std::size_t p = 110260 + 16 * i;
    const std::string plot = "FieldPlots[" + std::to_string(i) + "].";
    cases.push_back({plot + "SmallStatA", {{p + 6, 0, 7}}, [=](SaveModel& m, bool c) {
                       m.FieldPlots[i].SmallStatA = static_cast<uint16_t>(Pattern({0, 0, 7}, c));
                     }});
    cases.push_back({plot + "SmallStatB", {{p + 4, 10, 15}}, [=](SaveModel& m, bool c) {
                       m.FieldPlots[i].SmallStatB = static_cast<uint16_t>(Pattern({0, 10, 15}, c));
                     }});
    for (std::size_t k = 0; k < 5; ++k) {
      const Place whole{p + GRADED[k].whole_at, GRADED[k].whole_lo, GRADED[k].whole_lo + 3};
      const Place fraction{p + GRADED[k].fraction_at, GRADED[k].fraction_lo,
                           GRADED[k].fraction_lo + 7};
      cases.push_back({plot + "GradedStats[" + std::to_string(k) + "]",
                       {whole, fraction},
                       [=](SaveModel& m, bool c) {
                         m.FieldPlots[i].GradedStats[k] =
                             static_cast<float>(Pattern(whole, c)) + 1.0f +
                             static_cast<float>(Pattern(fraction, c)) / 255.0f;
                       }});
    }
    for (const auto& f : SCALED) {
      const Place place{p + f.at, f.lo, f.hi};
      const auto member = f.member;
      const float scale = f.scale;
      const bool is_signed = f.is_signed;
      cases.push_back({plot + f.name, {place}, [=](SaveModel& m, bool c) {
                         m.FieldPlots[i].*member =
                             ScaledValue(Pattern(place, c), f.hi - f.lo + 1, scale, is_signed);
                       }});
    }
  }

  // The containers: first slot and stride; the first, second and last slot of each.
  const struct {
    int container;
    std::size_t first;
    std::size_t count;
  } CONTAINERS[] = {{BACKPACK, 23512, 60},  {SPELLPACK, 25192, 30},   {STORAGE, 52972, 990},
                    {FRIDGE, 25252, 990},   {BOOKSHELF, 100432, 90},  {SHIPPING_BOX, 91612, 300},
                    {SHOP_BOX, 100012, 15}, {WEAPON_BOX, 80692, 120}, {TOOL_BOX, 87412, 150},
                    {WARDROBE, 84052, 120}, {EQUIPMENT, 23204, 11}};
  for (const auto& k : CONTAINERS) {
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, k.count - 1}) {
      const int container = k.container;
      const std::string slot =
          std::string(CONTAINER_NAMES[static_cast<std::size_t>(container)].path) + "[" +
          std::to_string(i) + "].";
      if (IsCompactContainer(container)) {
        const std::size_t o = k.first + 2 * i;
        const auto compact = [=](SaveModel& m) -> CompactSlot& {
          return LocateContainerSlots(m, container).compact[i];
        };
        cases.push_back({slot + "ItemId", {{o, 0, 10}}, [=](SaveModel& m, bool c) {
                           compact(m) = {static_cast<uint16_t>(Pattern({0, 0, 10}, c)), 3};
                         }});
        cases.push_back({slot + "Level", {{o, 11, 15}}, [=](SaveModel& m, bool c) {
                           compact(m) = {1030, static_cast<uint8_t>(Pattern({0, 11, 15}, c) + 1)};
                         }});
        continue;
      }
      const std::size_t o = k.first + 28 * i;
      const auto full = [=](SaveModel& m) -> ItemSlot& {
        return LocateContainerSlots(m, container).full[i];
      };
      // A plain slot of nine items, and a crafted one, in which the member alone is set.
      const ItemSlot plain{5, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, 0};
      const ItemSlot crafted{400, 1, {4}, 1, 7, 7};
      cases.push_back({slot + "ItemId", {{o, 0, 10}}, [=](SaveModel& m, bool c) {
                         full(m) = plain;
                         full(m).ItemId = static_cast<uint16_t>(Pattern({0, 0, 10}, c));
                       }});
      cases.push_back({slot + "Amount", {{o, 11, 15}}, [=](SaveModel& m, bool c) {
                         full(m) = crafted;  // no level follows the amount
                         full(m).Amount = static_cast<uint8_t>(Pattern({0, 11, 15}, c));
                       }});
      for (std::size_t level = 0; level < 9; ++level) {
        cases.push_back({slot + "Levels[" + std::to_string(level) + "]",
                         {{o + 4 + level, 0, 3}},
                         [=](SaveModel& m, bool c) {
                           full(m) = plain;
                           full(m).Levels[level] = static_cast<uint8_t>(Pattern({0, 0, 3}, c) + 1);
                         }});
      }
      cases.push_back({slot + "Quality", {{o + 6, 0, 7}}, [=](SaveModel& m, bool c) {
                         full(m) = crafted;
                         full(m).Quality = static_cast<uint8_t>(Pattern({0, 0, 7}, c));
                       }});
      cases.push_back({slot + "Rarity", {{o + 9, 2, 9}}, [=](SaveModel& m, bool c) {
                         full(m) = crafted;
                         full(m).Rarity = static_cast<uint8_t>(Pattern({0, 2, 9}, c));
                       }});
      // The crafted slot's first level against a plain slot's: the same nibble, read by either
      // arrangement; the plain slot leaves the crafted slot's quality and rarity as they were.
      const std::vector<Place> crafted_places = {
          {o + 2, 0, 0}, {o + 4, 0, 3}, {o + 6, 0, 7, false, true}, {o + 9, 2, 9, false, true}};
      cases.push_back({slot + "Crafted", crafted_places, [=](SaveModel& m, bool c) {
                         full(m) = c ? ItemSlot{400, 1, {11}, 0, 0, 0} : crafted;
                         full(m).Levels[0] = static_cast<uint8_t>(Pattern({0, 0, 3}, c) + 1);
                       }});
    }
  }
  return cases;
}

TEST(FieldPlaces, EachFieldStoresItsOwnBitsAtItsPlace) {
  SaveImages images = test::RandomImages(71);
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  for (const FieldCase& field : Cases()) {
    SCOPED_TRACE(field.name);
    SaveImages packed[2] = {images, images};
    for (const bool complement : {false, true}) {
      auto edited = std::make_unique<SaveModel>(*model);
      field.set(*edited, complement);
      TransferSaveModel(packed[complement], *edited, Direction::Pack);
    }
    for (const bool system : {false, true}) {
      const auto image = [&](int k) -> const std::vector<uint8_t>& {
        return system ? packed[k].SystemImage : packed[k].SaveImage;
      };
      std::vector<uint8_t> differs(image(0).size());
      for (std::size_t b = 0; b < differs.size(); ++b) differs[b] = image(0)[b] ^ image(1)[b];
      for (const Place& place : field.places) {
        if (place.system != system) continue;
        for (int bit = place.lo; bit <= place.hi; ++bit) {
          differs[place.offset + static_cast<std::size_t>(bit / 8)] &=
              static_cast<uint8_t>(~(1u << (bit % 8)));
        }
        if (place.unchecked) continue;
        ASSERT_EQ(Bits(image(0), place), Pattern(place, false)) << "at " << place.offset;
        ASSERT_EQ(Bits(image(1), place), Pattern(place, true)) << "at " << place.offset;
      }
      for (std::size_t b = 0; b < differs.size(); ++b) {
        ASSERT_EQ(differs[b], 0) << "byte " << b << (system ? " of the system save" : "");
      }
    }
  }
}

}  // namespace
}  // namespace zq8
