// Comparing two saves field by field and copying chosen values across, all or none.
#include "core/editing/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/editing/model_patch.h"
#include "tests/core/editing/differing_fields.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

FieldId Field(const char* path) {
  const std::optional<FieldId> id = FindField(path);
  EXPECT_TRUE(id.has_value()) << path;
  return id.value_or(FieldId{});
}

class CompareTest : public ::testing::Test {
 protected:
  CompareTest()
      : m_images(test::RandomImages(21)),
        m_open(UnpackOver(m_images, SaveModel{})),
        m_other(UnpackOver(m_images, *m_open)) {}

  /// Gives field `path` of the other save a new value its rule allows.
  FieldId Edit(const char* path, FieldInput value) {
    const FieldId id = Field(path);
    EXPECT_TRUE(SetField(*m_other, id, value, true).Stored()) << path;
    return id;
  }

  SaveImages m_images;
  std::unique_ptr<SaveModel> m_open;
  std::unique_ptr<SaveModel> m_other;
};

TEST_F(CompareTest, ASaveWithItselfDiffersNowhereAndAnEditedCopyExactlyInItsEdits) {
  EXPECT_TRUE(test::DifferingFields(*m_open, *m_other, true).empty());
  std::vector<FieldId> edited = {
      Edit("Money", m_open->Money + 1u),
      Edit("Skills[37].Value", 7u),
      Edit("Backpack[0].Amount", m_open->Backpack[0].Amount == 3 ? 4u : 3u),
      Edit("Equipment[10].Rarity", m_open->Equipment[10].Rarity == 1 ? 2u : 1u),
      Edit("People[24].Fp", m_open->People[24].Fp ^ 1u),
      Edit("FieldPlots[161].ScaledStatD",
           m_open->FieldPlots[161].ScaledStatD == 1.0f ? 0.5f : 1.0f),
      Edit("ExtraOrders", m_open->ExtraOrders ^ 1u),
  };
  std::sort(edited.begin(), edited.end());
  EXPECT_EQ(test::DifferingFields(*m_open, *m_other, true), edited);
  EXPECT_EQ(ChangedFields(*m_open, *m_other, true).Ids(), edited);
  // Without a system save the flag is no field.
  edited.pop_back();
  EXPECT_EQ(test::DifferingFields(*m_open, *m_other, false), edited);
  EXPECT_EQ(ChangedFields(*m_open, *m_other, false).Ids(), edited);
}

// The record-wise search finds what the field-wise one finds, also between unrelated saves and in
// records whose padding alone differs.
TEST_F(CompareTest, ChangedFieldsAgreeWithTheFieldTable) {
  const auto unrelated = UnpackOver(test::RandomImages(22), *m_open);
  for (const bool system_save : {true, false}) {
    SCOPED_TRACE(system_save);
    EXPECT_EQ(ChangedFields(*m_open, *unrelated, system_save).Ids(),
              test::DifferingFields(*m_open, *unrelated, system_save));
  }
  auto padded = std::make_unique<SaveModel>(*m_open);
  std::memset(reinterpret_cast<uint8_t*>(&padded->Skills[0]) + 2, 0xA5, 2);  // between the words
  EXPECT_TRUE(ChangedFields(*m_open, *padded, true).Empty());
}

// Values whose bytes differ but which read alike, and the reverse: names up to their first zero,
// reals that are not a number, and the two zeros.
TEST_F(CompareTest, ValuesAreComparedAsTheyReadNotAsBytes) {
  using NameBytes = std::array<uint8_t, 12>;
  const float nan_a = std::bit_cast<float>(0x7FC00001u);
  const float nan_b = std::bit_cast<float>(0xFFC00002u);
  const struct {
    const char* what;
    NameBytes name_a, name_b;
    float real_a, real_b;
    bool differ;
  } CASES[] = {
      {"bytes after the end", {'A', 'b', 0, 'x'}, {'A', 'b', 0, 'y'}, nan_a, nan_b, false},
      {"a longer name", {'A', 'b', 0}, {'A', 'b', 'c', 0}, 0.0f, -0.0f, true},
      {"a name of twelve",
       {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'},
       {'A', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'm'},
       1.0f,
       1.5f,
       true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    auto a = std::make_unique<SaveModel>(*m_open);
    auto b = std::make_unique<SaveModel>(*m_open);
    a->Animals[199].Name = c.name_a;
    b->Animals[199].Name = c.name_b;
    a->FieldPlots[7].GradedStats[4] = c.real_a;
    b->FieldPlots[7].GradedStats[4] = c.real_b;
    const std::vector<FieldId> changed = ChangedFields(*a, *b, true).Ids();
    EXPECT_EQ(changed, test::DifferingFields(*a, *b, true));
    EXPECT_EQ(changed.size(), c.differ ? 2u : 0u);
  }
}

TEST_F(CompareTest, CopyingTheDifferencesMakesTheSavesAlike) {
  const FieldId money = Edit("Money", 77u);
  const FieldId fp = Edit("Animals[3].Fp", 9u);
  Edit("Skills[0].Level", 5u);

  // Only the chosen ones.
  CopyOutcome outcome = CopyFields(*m_open, *m_other, {fp, money}, true);
  EXPECT_FALSE(outcome.Refused()) << outcome.refusal;
  EXPECT_EQ(outcome.stored, 2);
  EXPECT_EQ(m_open->Money, 77u);
  EXPECT_EQ(m_open->Animals[3].Fp, 9);
  EXPECT_EQ(test::DifferingFields(*m_open, *m_other, true), std::vector{Field("Skills[0].Level")});

  outcome = CopyFields(*m_open, *m_other, test::DifferingFields(*m_open, *m_other, true), true);
  EXPECT_EQ(outcome.stored, 1);
  EXPECT_TRUE(ModelPatch::Between(*m_open, *m_other).Empty());
}

TEST_F(CompareTest, ARefusedValueIsNamedAndNothingIsCopied) {
  const SaveModel before = *m_open;
  const FieldId money = Edit("Money", 5u);
  const struct {
    const char* path;
    const char* caption;  // the start of the refusal
  } CASES[] = {
      {"Backpack[2].Amount", "Amount of Backpack slot 3: "},
      {"Animals[0].Name", "Name of "},
  };
  m_other->Backpack[2].Amount = 12;  // beyond the nine a slot holds, as a damaged file may have
  m_other->Animals[0].Name[0] = m_open->Animals[0].Name[0] == 'A' ? 'B' : 'A';
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    const CopyOutcome outcome = CopyFields(*m_open, *m_other, {money, Field(c.path)}, true);
    EXPECT_TRUE(outcome.Refused());
    EXPECT_EQ(outcome.stored, 0);
    EXPECT_EQ(outcome.refusal.rfind(c.caption, 0), 0u) << outcome.refusal;
    EXPECT_TRUE(ModelPatch::Between(before, *m_open).Empty());
  }
  // The flag of a system save that is not loaded is refused too.
  m_other->ExtraOrders = m_open->ExtraOrders ^ 1;
  EXPECT_TRUE(CopyFields(*m_open, *m_other, {EXTRA_ORDERS_FIELD}, false).Refused());
}

TEST_F(CompareTest, CopyingWhatIsAllowedTakesTheRestAndNamesEachRefusal) {
  const FieldId money = Edit("Money", 5u);
  m_other->Backpack[2].Amount = 12;  // beyond the nine a slot holds
  m_other->Animals[0].Name[0] = m_open->Animals[0].Name[0] == 'A' ? 'B' : 'A';
  const std::vector<FieldId> fields = {Field("Animals[0].Name"), money,
                                       Field("Backpack[2].Amount")};
  std::vector<std::string> refusals;
  EXPECT_EQ(CopyAllowedFields(*m_open, *m_other, fields, true, refusals), 1);
  EXPECT_EQ(m_open->Money, 5u);
  ASSERT_EQ(refusals.size(), 2u);
  // In the model's order, each with its caption.
  EXPECT_EQ(refusals[0].rfind("Amount of Backpack slot 3: ", 0), 0u) << refusals[0];
  EXPECT_EQ(refusals[1].rfind("Name of ", 0), 0u) << refusals[1];
  EXPECT_NE(m_open->Backpack[2].Amount, 12);
  EXPECT_NE(m_open->Animals[0].Name[0], m_other->Animals[0].Name[0]);
}

}  // namespace
}  // namespace zq8
