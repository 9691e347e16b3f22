// The bulk actions on the model: every record they name takes the maximum, nothing else changes.
#include "core/editing/bulk_actions.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zq8
