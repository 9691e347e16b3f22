// The Max actions of the record tables and "Max All Skills": what they set and what they keep.
#include "core/editing/record_actions.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/editing/field_access.h"
#include "core/editing/model_patch.h"
#include "core/save/save_layout.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

std::unique_ptr<SaveModel> RandomModel(uint32_t seed) {
  SaveImages images = test::RandomImages(seed);
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  return model;
}

TEST(MaxAllSkills, SetsEveryLevelToItsLargestAndNothingElse) {
  const auto before = RandomModel(3);
  SaveModel after = *before;
  MaxAllSkills(after);
  for (int i = 0; i < SKILL_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after.Skills[i].Level, SKILL_LEVEL_RANGE.max);
    EXPECT_EQ(after.Skills[i].Value, before->Skills[i].Value);
  }
  // Nothing outside the skill levels moved: undoing the levels alone gives the model back.
  SaveModel levels_back = after;
  for (int i = 0; i < SKILL_COUNT; ++i) levels_back.Skills[i].Level = before->Skills[i].Level;
  EXPECT_TRUE(ModelPatch::Between(*before, levels_back).Empty());
}

// Each column of both tables: every record gets the field's largest value, the other values and
// the other table stay.
TEST(MaxColumn, EveryRecordOfTheColumnAndOnlyIt) {
  for (int column = 0; column < STATS_FIELD_COUNT; ++column) {
    SCOPED_TRACE(PERSON_FIELDS[column].caption);
    const auto before = RandomModel(5 + column);

    SaveModel people = *before;
    MaxPeopleColumn(people, column);
    for (int i = 0; i < PEOPLE_COUNT; ++i) {
      EXPECT_EQ(RecordNumber(people.People[i], PERSON_FIELDS[column]),
                PERSON_FIELDS[column].Range().max);
      SetField(people, FieldOf(PERSON_FIELDS[column], i),
               RecordNumber(before->People[i], PERSON_FIELDS[column]), true);
    }
    EXPECT_TRUE(ModelPatch::Between(*before, people).Empty());

    SaveModel animals = *before;
    MaxAnimalColumn(animals, column);
    for (int i = 0; i < ANIMAL_COUNT; ++i) {
      EXPECT_EQ(RecordNumber(animals.Animals[i], ANIMAL_FIELDS[column]),
                ANIMAL_FIELDS[column].Range().max);
      SetField(animals, FieldOf(ANIMAL_FIELDS[column], i),
               RecordNumber(before->Animals[i], ANIMAL_FIELDS[column]), true);
    }
    EXPECT_TRUE(ModelPatch::Between(*before, animals).Empty());
  }
}

TEST(MaxColumn, LevelsOfTheTwoTablesHaveTheirOwnWidths) {
  SaveModel model;
  MaxPeopleColumn(model, 0);
  MaxAnimalColumn(model, 0);
  EXPECT_EQ(model.People[24].Level, UINT32_MAX);
  EXPECT_EQ(model.Animals[199].Level, UINT16_MAX);
  // The FP column gives what "Max FP for people" gives.
  MaxPeopleColumn(model, STATS_FIELD_COUNT - 1);
  EXPECT_EQ(model.People[0].Fp, 65535);
}

}  // namespace
}  // namespace zq8
