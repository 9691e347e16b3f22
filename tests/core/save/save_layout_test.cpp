// The whole layout: random images survive an unpack and pack, each edit reaches only its own
// bits, and the stored forms of levels, slots, records and field plots.
#include "core/save/save_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

using test::AfterRoundTrip;
using test::RandomImages;

// The regions of the main save that the layout reads and writes.
const struct {
  const char* name;
  // Both ends are inclusive offsets into the main image. The field plots run from 110260 to
  // 112851, which is 2592 bytes, or 162 plots of 16 bytes.
  std::size_t first, last;
} REGIONS[] = {
    {"farm and money", 60, 79},        {"player's block", 84, 115},
    {"villagers' blocks", 284, 2711},  {"animals' blocks", 2888, 22809},
    {"skills", 22884, 23187},          {"containers", 23204, 100611},
    {"field plots", 110260, 112851},   {"animal names and FP", 114096, 121295},
    {"villagers' FP", 121660, 122759}, {"prince points, tourists", 132756, 132763},
};

TEST(SaveLayout, RandomImagesPackBackAsTheyWere) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    SaveImages images = RandomImages(seed);
    // The pack writes into `images` in place, so the bytes to compare with must be copied first.
    const SaveImages original = images;
    auto model = std::make_unique<SaveModel>();
    TransferSaveModel(images, *model, Direction::Unpack);
    EXPECT_EQ(images.SaveImage, original.SaveImage) << "Unpack wrote to the image";
    TransferSaveModel(images, *model, Direction::Pack);

    // The random bytes themselves are not the expected result: a round trip normalises a few
    // stored forms, such as the level bits of an empty slot.
    const std::vector<uint8_t> expected = AfterRoundTrip(original.SaveImage);
    // Going region by region first makes a failure name the region and the first wrong offset. The
    // whole-image comparison below then covers the bytes between the regions, which must stay as
    // they were.
    for (const auto& region : REGIONS) {
      SCOPED_TRACE(region.name);
      for (std::size_t o = region.first; o <= region.last; ++o) {
        ASSERT_EQ(images.SaveImage[o], expected[o]) << "offset " << o;
      }
    }
    EXPECT_EQ(images.SaveImage, expected);
    EXPECT_EQ(images.SystemImage, original.SystemImage);
  }
}

// Unpacks a random image, packs it once as the baseline, then applies one edit and packs again.
class LayoutEdit : public ::testing::Test {
 protected:
  // The first pack settles the forms that a round trip normalises. Without it, those changes would
  // show up in the comparisons as if the edit had made them.
  void SetUp() override {
    m_images = RandomImages(7);
    m_model = std::make_unique<SaveModel>();
    TransferSaveModel(m_images, *m_model, Direction::Unpack);
    TransferSaveModel(m_images, *m_model, Direction::Pack);
  }
  // Packs the model and unpacks it into a fresh one, as a save and reload do.
  SaveModel& Reload() {
    // The fresh model keeps old values from passing for reloaded ones. Replacing it destroys the
    // previous model, so references taken before this call must not be used afterwards.
    TransferSaveModel(m_images, *m_model, Direction::Pack);
    m_model = std::make_unique<SaveModel>();
    TransferSaveModel(m_images, *m_model, Direction::Unpack);
    return *m_model;
  }
  // Reads the image, not the model, so an edit shows here only after a pack.
  uint8_t Byte(std::size_t offset) const { return m_images.SaveImage[offset]; }
  uint32_t Word32(std::size_t offset) const {
    const uint8_t* b = m_images.SaveImage.data() + offset;
    // Little-endian. The top byte is widened to unsigned before its shift, because a value of 128
    // or more shifted by 24 would not fit a signed int.
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  }

  SaveImages m_images;
  std::unique_ptr<SaveModel> m_model;
};

// One edit of each kind of field, with the bits it may change: mask byte k covers offset + k.
struct EditCase {
  const char* name;
  std::size_t offset;
  uint64_t mask;
  void (*edit)(SaveModel&);
};

// Edits that always change the stored form of a field.
template <typename T>
void Invert(T& value) {
  // `~` works on the promoted int, so the cast cuts the result back to the field's width: for a
  // uint8_t, 0x0F becomes 0xF0.
  value = static_cast<T>(~value);
}
void Mirror(float& value, float scale) {  // the other end of an unsigned scale
  value = scale - value;
}
void FlipSign(float& value, float scale) {
  // Zero goes to the positive side, since negating it would change nothing. With scale 4, 1.5
  // becomes -2, while 0 and -3 both become 2.
  value = value > 0 ? -scale / 2 : scale / 2;
}
void Regrade(float& value) {
  // The two results lie on opposite sides of 9, so the new value can never equal the old one.
  value = value >= 9 ? 2.5f : 12.25f;
}

// Many rows take the last element of an array, such as Skills[37] or Animals[199], so that a wrong
// stride shows as a wrong offset. A mask may have gaps: GradedStats[0] of plot 2 owns the whole
// byte at 110302 (k = 0) and the low four bits of 110307 (k = 5).
const EditCase EDIT_CASES[] = {
    {"Money", 76, 0xFFFFFFFF, [](SaveModel& m) { Invert(m.Money); }},
    {"Tourists", 132760, 0xFFFFFFFF, [](SaveModel& m) { Invert(m.Tourists); }},
    {"RpMod", 94, 0xFFFF, [](SaveModel& m) { Invert(m.RpMod); }},
    {"HiddenStat16", 92, 0xFFFF, [](SaveModel& m) { Invert(m.HiddenStat16); }},
    {"Level", 108, 0xFFFFFFFF, [](SaveModel& m) { Invert(m.Level); }},
    {"skill level", 23180, 0xFFFF, [](SaveModel& m) { Invert(m.Skills[37].Level); }},
    {"skill value", 22888, 0x01, [](SaveModel& m) { m.Skills[0].Value ^= 1; }},
    {"equipment item", 23484, 0x07FF, [](SaveModel& m) { m.Equipment[10].ItemId ^= 0x7FF; }},
    {"compact level", 100610, 0xF800, [](SaveModel& m) { m.Bookshelf[89].Level ^= 0x10; }},
    {"animal name", 121271, 0xFF, [](SaveModel& m) { Invert(m.Animals[199].Name[11]); }},
    {"animal FP", 114120, 0xFFFF, [](SaveModel& m) { Invert(m.Animals[0].Fp); }},
    {"animal level", 22808, 0xFFFF, [](SaveModel& m) { Invert(m.Animals[199].Level); }},
    {"animal VitMod", 3204, 0xFFFFFFFF, [](SaveModel& m) { Invert(m.Animals[3].VitMod); }},
    {"villager FP", 122720, 0xFFFF, [](SaveModel& m) { Invert(m.People[24].Fp); }},
    {"villager hidden", 284, 0x80000000,
     [](SaveModel& m) { m.People[0].HiddenStat32 ^= 1u << 31; }},
    {"villager level", 2708, 0xFFFFFFFF, [](SaveModel& m) { Invert(m.People[24].Level); }},
    // Plot 0 at 110260, plot 1 at 110276, plot 2 at 110292, plot 161 at 112836.
    {"SmallStatA", 110266, 0xFF, [](SaveModel& m) { m.FieldPlots[0].SmallStatA ^= 0xFF; }},
    {"SmallStatB", 110265, 0xFC, [](SaveModel& m) { m.FieldPlots[0].SmallStatB ^= 0x3F; }},
    {"ScaledStatA", 110276, 0x07F0, [](SaveModel& m) { Mirror(m.FieldPlots[1].ScaledStatA, 8); }},
    {"ScaledStatB", 110277, 0x3FF8, [](SaveModel& m) { FlipSign(m.FieldPlots[1].ScaledStatB, 4); }},
    {"ScaledStatC", 110278, 0xFFC0, [](SaveModel& m) { FlipSign(m.FieldPlots[1].ScaledStatC, 2); }},
    {"ScaledStatD", 112840, 0x03FF,
     [](SaveModel& m) { FlipSign(m.FieldPlots[161].ScaledStatD, 2); }},
    {"GradedStats[0]", 110302, 0x0F00000000FF,
     [](SaveModel& m) { Regrade(m.FieldPlots[2].GradedStats[0]); }},
    {"GradedStats[2]", 110300, 0xFF000000F0,
     [](SaveModel& m) { Regrade(m.FieldPlots[2].GradedStats[2]); }},
    {"GradedStats[4]", 110301, 0xFF00000000F0,
     [](SaveModel& m) { Regrade(m.FieldPlots[2].GradedStats[4]); }},
};

TEST_F(LayoutEdit, EachEditChangesOnlyItsOwnBits) {
  const SaveImages baseline = m_images;
  for (const EditCase& c : EDIT_CASES) {
    SCOPED_TRACE(c.name);
    // Image and model both start again from the baseline, so no edit carries over into the next
    // case.
    m_images = baseline;
    TransferSaveModel(m_images, *m_model, Direction::Unpack);
    c.edit(*m_model);
    TransferSaveModel(m_images, *m_model, Direction::Pack);
    bool changed = false;
    for (std::size_t o = 0; o < m_images.SaveImage.size(); ++o) {
      const uint8_t diff = baseline.SaveImage[o] ^ m_images.SaveImage[o];
      const std::size_t k = o - c.offset;  // wraps far beyond 8 below the offset
      // For "compact level", mask 0xF800 allows nothing at k = 0 and 0xF8 at k = 1. The test for k
      // < 8 also keeps the shift below the 64 bits of the mask.
      const uint8_t allowed = k < 8 ? static_cast<uint8_t>(c.mask >> (8 * k)) : 0;
      ASSERT_EQ(diff & ~allowed, 0) << "offset " << o;
      changed = changed || diff != 0;
    }
    // An edit that never reached the image would pass every check in the loop, so at least one bit
    // must differ.
    EXPECT_TRUE(changed);
    EXPECT_EQ(m_images.SystemImage, baseline.SystemImage);
  }
}

TEST_F(LayoutEdit, LevelsAreStoredMinusOneWithWrapAround) {
  SaveModel& model = *m_model;
  model.Level = 1;
  model.People[4].Level = 0;
  model.Animals[5].Level = 0;
  // Taken before the pack, to show that an animal's level is written as 16 bits: a 32-bit
  // 0xFFFFFFFF at 3408 would spill into these two bytes.
  const uint16_t bytes_after_animal_level = static_cast<uint16_t>(Byte(3410) | Byte(3411) << 8);
  TransferSaveModel(m_images, model, Direction::Pack);
  // Pack gets the model by non-const reference; the minus one must apply to the stored value only,
  // not to the model.
  EXPECT_EQ(model.Level, 1u);
  EXPECT_EQ(model.People[4].Level, 0u);
  EXPECT_EQ(Word32(108), 0u);
  EXPECT_EQ(Word32(708), 0xFFFFFFFFu);
  EXPECT_EQ(Byte(3408), 0xFF);
  EXPECT_EQ(Byte(3409), 0xFF);
  EXPECT_EQ(Byte(3410) | Byte(3411) << 8, bytes_after_animal_level);  // the two bytes after it

  // `model` refers to the object that this call destroys, so only `reloaded` is used from here on.
  const SaveModel& reloaded = Reload();
  EXPECT_EQ(reloaded.Level, 1u);
  EXPECT_EQ(reloaded.People[4].Level, 0u);
  EXPECT_EQ(reloaded.Animals[5].Level, 0u);
}

TEST_F(LayoutEdit, ExtraOrdersMovesOnlyWithTheSystemSave) {
  // With every bit set, the pack below shows which one the field owns: 0xFF becomes 0xEF, so only
  // bit 4 is cleared.
  m_images.SystemImage[9] = 0xFF;
  TransferSaveModel(m_images, *m_model, Direction::Unpack);
  EXPECT_EQ(m_model->ExtraOrders, 1);
  m_model->ExtraOrders = 0;
  TransferSaveModel(m_images, *m_model, Direction::Pack);
  EXPECT_EQ(m_images.SystemImage[9], 0xEF);

  // Without a system save neither side changes, even with an empty system image.
  m_images.SystemSaveLoaded = false;
  // Empty, the image would fail the length check if it were still applied, so these calls also
  // show that the check depends on the loaded flag.
  m_images.SystemImage.clear();
  m_model->ExtraOrders = 1;
  TransferSaveModel(m_images, *m_model, Direction::Unpack);
  EXPECT_EQ(m_model->ExtraOrders, 1);
  TransferSaveModel(m_images, *m_model, Direction::Pack);
  EXPECT_TRUE(m_images.SystemImage.empty());
}

TEST(SaveLayout, ShortImagesAreRefusedUntouched) {
  SaveImages short_main = RandomImages(3);
  // One byte short is the boundary case. Each pair has one short image and one of full size, so
  // either alone must cause the refusal.
  short_main.SaveImage.resize(LAYOUT_END - 1);
  SaveImages short_system = RandomImages(3);
  short_system.SystemImage.resize(SYSTEM_LAYOUT_END - 1);
  for (SaveImages* images : {&short_main, &short_system}) {
    const SaveImages before = *images;
    auto model = std::make_unique<SaveModel>();
    // Money lies near the start of the image, so a transfer that failed only on reaching the
    // missing end would already have replaced this value or written it out.
    model->Money = 5;
    EXPECT_THROW(TransferSaveModel(*images, *model, Direction::Pack), std::length_error);
    EXPECT_THROW(TransferSaveModel(*images, *model, Direction::Unpack), std::length_error);
    EXPECT_EQ(images->SaveImage, before.SaveImage);
    EXPECT_EQ(images->SystemImage, before.SystemImage);
    EXPECT_EQ(model->Money, 5u);
  }
}

}  // namespace
}  // namespace zq8
