// zq8-demo-save: writes a plausible, always identical pair zq8a.sav + zq8s.sav into a folder.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/save/save_files.h"
#include "core/save/save_layout.h"
#include "core/save/save_model.h"

namespace zq8 {
namespace {

// A small fixed generator, so that every run writes the same bytes.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : m_state(seed) {}
  // The state wraps modulo 2^32. The low bits of such a generator repeat after very short cycles
  // (the lowest one merely alternates), so they are shifted out and 24 bits are returned.
  uint32_t Next() {
    m_state = m_state * 1664525u + 1013904223u;
    return m_state >> 8;
  }
  // Gives 0 to bound - 1. A bound of 0 would divide by zero, so callers pass a positive constant.
  uint32_t Below(uint32_t bound) { return Next() % bound; }

 private:
  uint32_t m_state;
};

// Byte ranges of the main save that no model field names, [first, end): the demo puts a sparse
// pattern there so that the file looks less empty and the tools can show such bytes are kept.
constexpr struct {
  std::size_t first, end;
} UNNAMED_MAIN_RANGES[] = {
    {4, 60},          {116, 284},       {23188, 23204},   {100612, 110260},
    {112852, 114096}, {122760, 132756}, {132764, 140064},
};

// Writes straight into the images by offset without resizing them, so both must already have their
// full size. Pattern bytes drawn from the generator are 1 to 255, so a written byte can be told
// from the zero fill.
void FillUnnamedBytes(SaveImages& images) {
  Lcg lcg(0x5A51u);
  for (const auto& range : UNNAMED_MAIN_RANGES) {
    // The step is 1 to 24 bytes: the loop moves on even when the draw is 0, and the first byte of
    // each range is written.
    for (std::size_t offset = range.first; offset < range.end; offset += 1 + lcg.Below(24)) {
      images.SaveImage[offset] = static_cast<uint8_t>(1 + lcg.Below(255));
    }
  }
  // System save: the four bytes before its checksum, and a few after the flag byte.
  for (std::size_t offset = 0; offset < 4; ++offset) {
    images.SystemImage[offset] = static_cast<uint8_t>(0x21 + offset);
  }
  images.SystemImage[9] = 0x03;  // bits beside the Extra Orders flag (bit 4)
  for (std::size_t offset = 12; offset < SYSTEM_SAVE_MIN_SIZE; offset += 1 + lcg.Below(40)) {
    images.SystemImage[offset] = static_cast<uint8_t>(1 + lcg.Below(255));
  }
}

void FillCharacter(SaveModel& model) {
  model.Money = 184350;
  model.Lumber = 742;
  model.Stone = 515;
  model.Compost = 38;
  model.Fodder = 96;
  model.HiddenStat32 = 0x00010203;
  model.HpMod = 120;
  model.StrMod = 34;
  model.IntMod = 21;
  model.VitMod = 27;
  model.Level = 25;
  model.Xp = 48213;
  model.PrincePoints = 1250;
  model.Tourists = 3407;
  model.HiddenStat16 = 7;
  model.RpMod = 45;
  // Each fill function seeds a generator of its own, so adding a draw in one leaves the values of
  // the others unchanged.
  Lcg lcg(38);
  for (SkillEntry& skill : model.Skills) {
    skill.Level = static_cast<uint16_t>(1 + lcg.Below(24));
    // Adding less than 850 keeps the value below the next level's start: level 3 gives 2550 to
    // 3349, and level 4 starts at 3400.
    skill.Value = skill.Level * 850u + lcg.Below(800);
  }
  model.ExtraOrders = 1;
}

// The amount is the number of levels given, one level per piece. The copy does not check the
// length, so the list must fit into Levels.
ItemSlot Stack(uint16_t item_id, std::initializer_list<uint8_t> levels) {
  ItemSlot slot;
  slot.ItemId = item_id;
  slot.Amount = static_cast<uint8_t>(levels.size());
  std::copy(levels.begin(), levels.end(), slot.Levels.begin());
  return slot;
}

// Builds on a stack with a single level, so the amount is 1.
ItemSlot Crafted(uint16_t item_id, uint8_t level, uint8_t quality, uint8_t rarity) {
  ItemSlot slot = Stack(item_id, {level});
  slot.Crafted = 1;
  slot.Quality = quality;
  slot.Rarity = rarity;
  return slot;
}

void FillItems(SaveModel& model) {
  auto& equipment = model.Equipment;
  equipment[0] = Crafted(341, 8, 132, 87);  // a crafted short sword in the hand
  equipment[1] = Stack(592, {6});           // shield
  equipment[2] = Crafted(681, 5, 64, 20);   // headgear
  equipment[3] = Stack(735, {7});           // armor
  equipment[4] = Stack(612, {3});           // accessory
  equipment[5] = Stack(714, {4});           // boots
  equipment[10] = Stack(640, {2});          // accessory
  const uint16_t equipped_spells[] = {1024, 1031, 1046, 1060};
  for (int i = 0; i < 4; ++i) {
    // Fills equipment slots 6 to 9 with levels 3, 5, 7 and 9.
    equipment[6 + i] = Stack(equipped_spells[i], {static_cast<uint8_t>(3 + 2 * i)});
  }

  auto& backpack = model.Backpack;
  backpack[0] = Stack(5, {2, 4, 4});
  backpack[1] = Stack(118, {1, 1, 1, 1, 1});
  backpack[2] = Stack(850, {10, 9, 9, 8, 7, 7, 5, 3, 1});
  backpack[3] = Stack(563, {6});  // tool
  backpack[4] = Stack(990, {3, 3});
  backpack[5] = Stack(140, {5});
  backpack[6] = Stack(760, {1, 2, 3, 4});
  backpack[7] = Stack(52, {2});
  backpack[9] = Stack(400, {4});  // spear, after a gap
  backpack[12] = Stack(820, {6, 6, 6, 6, 6, 6});

  const uint16_t spells[] = {1025, 1033, 1040, 1052, 1067, 1075, 1082};
  for (int i = 0; i < 7; ++i) {
    // The remainder keeps levels within 1 to 10: the seven spells get 1, 4, 7, 10, 3, 6 and 9.
    model.Spellpack[i] = {spells[i], static_cast<uint8_t>(1 + (3 * i) % 10)};
  }
  model.Bookshelf[0] = {1030, 2};

  // Part of the storage: stackables from both stackable ranges, a few levels each.
  Lcg lcg(990);
  for (int i = 0; i < 48; ++i) {
    const uint32_t pick = lcg.Below(327 + 271);
    // Joins two id ranges into one draw of 0 to 597: picks 0 to 326 become ids 1 to 327, and picks
    // 327 to 597 become 753 to 1023. Id 0, the empty item, cannot come up.
    const auto item_id = static_cast<uint16_t>(pick < 327 ? pick + 1 : pick - 327 + 753);
    // Starts with no levels because the amount is drawn next; the loop then sets exactly that many
    // levels, keeping the two in step.
    ItemSlot slot = Stack(item_id, {});
    slot.Amount = static_cast<uint8_t>(1 + lcg.Below(9));
    for (int k = 0; k < slot.Amount; ++k) {
      slot.Levels[k] = static_cast<uint8_t>(1 + lcg.Below(10));
    }
    model.Storage[i] = slot;
  }
  model.ToolBox[0] = Stack(559, {4});
  model.ToolBox[1] = Stack(751, {2});
  model.WeaponBox[0] = Crafted(370, 6, 98, 40);
}

void FillPeopleAndAnimals(SaveModel& model) {
  Lcg lcg(25);
  for (PersonRecord& person : model.People) {
    person.Level = 1 + lcg.Below(30);
    person.Fp = static_cast<uint16_t>(lcg.Below(5000));
    person.HiddenStat32 = lcg.Below(16);
    // The modifiers are computed from the level rather than drawn: level 10 gives 120, 30, 20 and
    // 21.
    person.HpMod = person.Level * 12;
    person.StrMod = person.Level * 3;
    person.IntMod = person.Level * 2;
    person.VitMod = person.Level * 2 + 1;
  }
  const struct {
    int index;
    const char* name;
  } NAMED_ANIMALS[] = {{0, "Bessie"}, {1, "Clover"}, {2, "Woolly"}, {5, "Pip"}, {9, "Thunderhoof"}};
  for (const auto& named : NAMED_ANIMALS) {
    AnimalRecord& animal = model.Animals[named.index];
    const std::string_view name = named.name;
    // Copies the letters without a terminating zero and without a length check, so a new name must
    // fit into Name.
    std::copy(name.begin(), name.end(), animal.Name.begin());
    animal.Level = static_cast<uint16_t>(2 + lcg.Below(15));
    animal.Fp = static_cast<uint16_t>(lcg.Below(3000));
    animal.HpMod = animal.Level * 20u;
    animal.StrMod = animal.Level * 4u;
    animal.IntMod = animal.Level * 1u;
    animal.VitMod = animal.Level * 3u;
  }
}

void FillFieldPlots(SaveModel& model) {
  Lcg lcg(162);
  for (FieldPlot& plot : model.FieldPlots) {
    plot.SmallStatA = static_cast<uint16_t>(lcg.Below(256));
    plot.SmallStatB = static_cast<uint16_t>(lcg.Below(64));
    for (float& graded : plot.GradedStats) {
      graded = 1.0f + static_cast<float>(lcg.Below(8)) + static_cast<float>(lcg.Below(255)) / 255;
    }
    // The draw of 0 to 127 divided by 127 includes both ends, giving 0 to 8.
    plot.ScaledStatA = 8.0f * static_cast<float>(lcg.Below(128)) / 127;
    // The draw becomes a float before the subtraction, since an unsigned one below 1023 would
    // wrap. Draws 0, 1023 and 2046 give -4, 0 and 4; the next two lines span -2 to 2 in the same
    // way.
    plot.ScaledStatB = 4.0f * (static_cast<float>(lcg.Below(2047)) - 1023) / 1023;
    plot.ScaledStatC = 2.0f * (static_cast<float>(lcg.Below(1023)) - 511) / 511;
    plot.ScaledStatD = 2.0f * (static_cast<float>(lcg.Below(1023)) - 511) / 511;
  }
  // Comes after the loop, which would otherwise overwrite it; 16.9 lies above anything the loop
  // produces.
  model.FieldPlots[0].GradedStats = {16.9f, 16.9f, 16.9f, 16.9f, 16.9f};
}

// Refuses to replace a save pair already in the folder, unless told to.
void RefuseExistingSaves(const std::filesystem::path& folder) {
  for (const char* name : {"zq8a.sav", SYSTEM_SAVE_NAME}) {
    std::error_code error;
    // The link itself is examined, so even a dangling symbolic link counts as existing. A status
    // that cannot be read is not not_found either, and refuses too.
    if (std::filesystem::symlink_status(folder / name, error).type() !=
        std::filesystem::file_type::not_found) {
      throw std::runtime_error((folder / name).string() +
                               " exists; give --force to replace the demo pair");
    }
  }
}

void WriteDemoSave(const std::string& folder, bool force) {
  // Checked before the folder is created, so a refusal leaves the disk as it was. One file of the
  // pair is enough to refuse.
  if (!force) RefuseExistingSaves(folder);
  std::filesystem::create_directories(folder);
  SaveImages images;
  // Both images get their size here, before FillUnnamedBytes and the packing write into them.
  images.SaveImage.assign(MAIN_SAVE_MIN_SIZE, 0);
  images.SystemImage.assign(SYSTEM_SAVE_MIN_SIZE, 0);
  images.SystemSaveLoaded = true;
  FillUnnamedBytes(images);
  auto model = std::make_unique<SaveModel>();
  FillCharacter(*model);
  FillItems(*model);
  FillPeopleAndAnimals(*model);
  FillFieldPlots(*model);
  // Packing needs the finished model, so it follows all the fill functions; later changes to the
  // model would not reach the files.
  TransferSaveModel(images, *model, Direction::Pack);
  WriteSaveFiles(images, (std::filesystem::path(folder) / "zq8a.sav").string());
}

}  // namespace
}  // namespace zq8

// Returns 0 after success, --help or --version, and 2 for wrong usage or a failed write. Arguments
// are handled in order, so --help takes effect only if nothing before it was rejected.
int main(int argc, char** argv) {
  constexpr const char* USAGE =
      "Usage: zq8-demo-save FOLDER [--force]\n"
      "Writes the demo save pair FOLDER/zq8a.sav and FOLDER/zq8s.sav; --force replaces a pair\n"
      "already there.\n";
  std::string folder;
  bool force = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (arg == "--version") {
      std::puts("zq8-demo-save " ZQ8_VERSION);
      return 0;
    }
    if (arg == "--force") {
      // May stand before or after the folder, as nothing is written until all arguments are read.
      force = true;
    } else if (folder.empty() && !arg.empty() && !arg.starts_with('-')) {
      folder = arg;
    } else {
      // Reached by an unknown option, an empty argument or a second folder. A folder whose name
      // starts with a dash has to be given as ./-name.
      std::fputs(USAGE, stderr);
      return 2;
    }
  }
  if (folder.empty()) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  try {
    zq8::WriteDemoSave(folder, force);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zq8-demo-save: %s\n", error.what());
    return 2;
  }
  return 0;
}
