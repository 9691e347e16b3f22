// The bulk actions on the model: every record they name takes the maximum, nothing else changes.
#include "core/editing/bulk_actions.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/save/save_document.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

// A model whose records hold distinct values, so that a stray write shows.
SaveModel FilledModel() {
  SaveModel model;
  for (int i = 0; i < PEOPLE_COUNT; ++i) {
    model.People[i] = {static_cast<uint16_t>(i), 1u + i, 2u + i, 3u + i, 4u + i, 5u + i, 6u + i};
  }
  for (int i = 0; i < ANIMAL_COUNT; ++i) {
    AnimalRecord& animal = model.Animals[i];
    animal.Name[0] = i % 2 ? 'A' : 0;
    animal.Fp = static_cast<uint16_t>(i);
    animal.Level = static_cast<uint16_t>(i + 1);
    animal.HpMod = 7u + i;
  }
  for (FieldPlot& plot : model.FieldPlots) plot.GradedStats = {1, 2, 3, 4, 5};
  return model;
}

TEST(BulkActions, MaxFieldStatsSetsEveryPlot) {
  SaveModel model = FilledModel();
  MaxFieldStats(model);
  for (int i = 0; i < FIELD_PLOT_COUNT; ++i) {
    SCOPED_TRACE(i);
    const FieldPlot& plot = model.FieldPlots[i];
    EXPECT_EQ(plot.SmallStatA, 255);
    EXPECT_EQ(plot.SmallStatB, 63);
    for (float graded : plot.GradedStats) EXPECT_EQ(graded, 16.9f);
    EXPECT_EQ(plot.ScaledStatA, 8.0f);
    EXPECT_EQ(plot.ScaledStatB, 4.0f);
    EXPECT_EQ(plot.ScaledStatC, 2.0f);
    EXPECT_EQ(plot.ScaledStatD, 2.0f);
  }
  EXPECT_EQ(model.People[3].Fp, 3);
  EXPECT_EQ(model.Animals[3].Fp, 3);
}

TEST(BulkActions, MaxPeopleFpChangesOnlyTheVillagersFp) {
  SaveModel model = FilledModel();
  MaxPeopleFp(model);
  for (int i = 0; i < PEOPLE_COUNT; ++i) {
    SCOPED_TRACE(i);
    const PersonRecord& person = model.People[i];
    EXPECT_EQ(person.Fp, 65535);
    EXPECT_EQ(person.HiddenStat32, 1u + i);
    EXPECT_EQ(person.Level, 6u + i);
  }
  EXPECT_EQ(model.Animals[7].Fp, 7);
}

TEST(BulkActions, MaxAnimalFpIncludesRecordsWithoutName) {
  SaveModel model = FilledModel();
  MaxAnimalFp(model);
  for (int i = 0; i < ANIMAL_COUNT; ++i) {
    SCOPED_TRACE(i);
    const AnimalRecord& animal = model.Animals[i];
    EXPECT_EQ(animal.Fp, 65535);
    EXPECT_EQ(animal.Level, i + 1);
    EXPECT_EQ(animal.HpMod, 7u + i);
    EXPECT_EQ(animal.Name[0], i % 2 ? 'A' : 0);
  }
  EXPECT_EQ(model.People[7].Fp, 7);
}

// The bytes "Max Field Stats" leaves in every plot P; bits 0..3 of P and P+8 and byte P+7 keep
// their content.
void ExpectMaxedPlots(std::vector<uint8_t>& image) {
  for (std::size_t p = 110260; p <= 112836; p += 16) {
    uint8_t* b = image.data() + p;
    b[0] = (b[0] & 0x0F) | 0xF0;  // ScaledStatA 127, bits 0..3 of its magnitude
    b[1] = 0xFF;                  // ScaledStatA bits 4..6, ScaledStatB bits 0..4
    b[2] = 0xDF;                  // ScaledStatB bits 5..9, sign clear; ScaledStatC bits 0..1
    b[3] = 0x7F;                  // ScaledStatC bits 2..8, sign clear
    b[4] = 0xFF;                  // ScaledStatD bits 0..7
    b[5] = 0xFD;                  // ScaledStatD bit 8, sign clear; SmallStatB 63
    b[6] = 0xFF;                  // SmallStatA
    b[8] = (b[8] & 0x0F) | 0xF0;  // whole parts minus one: 15
    b[9] = 0xFF;
    b[15] = 0xFF;
    for (int f = 10; f <= 14; ++f) b[f] = 229;  // fractions: 0.9 * 255 rounded
  }
}

void SetWords(std::vector<uint8_t>& image, std::size_t first, std::size_t stride, int count) {
  for (int i = 0; i < count; ++i) {
    image[first + stride * i] = 0xFF;
    image[first + stride * i + 1] = 0xFF;
  }
}

void StoreCrc(std::vector<uint8_t>& image) {
  const uint32_t crc = Crc32(image.data() + 4, image.size() - 4);
  for (int k = 0; k < 4; ++k) image[k] = static_cast<uint8_t>(crc >> 8 * k);
}

// The offset of the first byte where the two images differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return static_cast<long>(std::min(a.size(), b.size()));
  const auto found = std::mismatch(a.begin(), a.end(), b.begin());
  return found.first == a.end() ? -1 : static_cast<long>(found.first - a.begin());
}

// Each action on a loaded random save, then a save: the file is the unedited round trip but for
// the action's own fields and the checksum.
TEST(BulkActionsSaved, EachActionWritesOnlyItsFields) {
  const struct {
    const char* name;
    void (*action)(SaveModel&);
    void (*expect)(std::vector<uint8_t>&);
  } CASES[] = {
      {"MaxFieldStats", MaxFieldStats, ExpectMaxedPlots},
      {"MaxPeopleFp", MaxPeopleFp, [](auto& image) { SetWords(image, 121664, 44, 25); }},
      {"MaxAnimalFp", MaxAnimalFp, [](auto& image) { SetWords(image, 114120, 36, 200); }},
  };
  test::TempFolder folder;
  const std::string path = folder / "main.sav";
  const std::vector<uint8_t> original = test::RandomBytes(MAIN_SAVE_MIN_SIZE, 41);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(path, original);
    auto document = std::make_unique<SaveDocument>();
    document->Load(path);
    c.action(document->Model());
    document->Save(path, {.Backup = false});

    std::vector<uint8_t> expected = test::AfterRoundTrip(original);
    c.expect(expected);
    StoreCrc(expected);
    EXPECT_EQ(FirstDifference(test::ReadBytes(path), expected), -1);
  }
}

TEST(BulkActionsSaved, MaxFieldStatsReadsBackAtTheStoredPrecision) {
  test::TempFolder folder;
  const std::string path = folder / "main.sav";
  test::WriteBytes(path, test::RandomBytes(MAIN_SAVE_MIN_SIZE, 42));
  auto document = std::make_unique<SaveDocument>();
  document->Load(path);
  MaxFieldStats(document->Model());
  document->Save(path, {.Backup = false});
  document = std::make_unique<SaveDocument>();
  document->Load(path);
  for (const FieldPlot& plot : document->Model().FieldPlots) {
    EXPECT_EQ(plot.SmallStatA, 255);
    EXPECT_EQ(plot.SmallStatB, 63);
    for (float graded : plot.GradedStats) EXPECT_NEAR(graded, 16 + 229.0 / 255, 1e-5);
    EXPECT_FLOAT_EQ(plot.ScaledStatA, 8.0f);
    EXPECT_FLOAT_EQ(plot.ScaledStatB, 4.0f);
    EXPECT_FLOAT_EQ(plot.ScaledStatC, 2.0f);
    EXPECT_FLOAT_EQ(plot.ScaledStatD, 2.0f);
  }
}

}  // namespace
}  // namespace zq8
