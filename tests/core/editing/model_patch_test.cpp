// Model patches: undo and redo give back each state byte for byte, and a patch keeps only what
// changed.
#include "core/editing/model_patch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "core/editing/bulk_actions.h"

namespace zq8 {
namespace {

// A model of random bytes, padding included, so that every byte position takes part.
std::unique_ptr<SaveModel> RandomModel(uint32_t seed) {
  auto model = std::make_unique<SaveModel>();
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(model.get());
  for (std::size_t i = 0; i < sizeof(SaveModel); ++i) bytes[i] = static_cast<uint8_t>(random());
  return model;
}

bool SameBytes(const SaveModel& a, const SaveModel& b) {
  return std::memcmp(&a, &b, sizeof(SaveModel)) == 0;
}

TEST(ModelPatchTest, UndoAndRedoRestoreEachStateExactly) {
  const struct {
    const char* name;
    void (*edit)(SaveModel&);
  } EDITS[] = {
      {"first byte", [](SaveModel& m) { m.Money ^= 1; }},
      {"last field", [](SaveModel& m) { m.ExtraOrders ^= 1; }},
      {"two far apart", [](SaveModel& m) { m.Money += 1, m.FieldPlots[161].ScaledStatD = -1; }},
      {"bulk", MaxFieldStats},
      {"many",
       [](SaveModel& m) {
         m.Storage.fill({40, 9, {10, 10}, 0, 0, 0});
       }},
      {"everything", [](SaveModel& m) { m = *RandomModel(99); }},
  };
  for (const auto& e : EDITS) {
    SCOPED_TRACE(e.name);
    const auto before = RandomModel(7);
    auto model = std::make_unique<SaveModel>(*before);
    e.edit(*model);
    const auto after = std::make_unique<SaveModel>(*model);
    const ModelPatch patch = ModelPatch::Between(*before, *after);
    ASSERT_FALSE(patch.Empty());
    patch.Undo(*model);
    EXPECT_TRUE(SameBytes(*model, *before));
    patch.Redo(*model);
    EXPECT_TRUE(SameBytes(*model, *after));
  }
}

TEST(ModelPatchTest, KeepsOnlyTheChangedBytes) {
  const auto model = RandomModel(3);
  EXPECT_TRUE(ModelPatch::Between(*model, *model).Empty());

  auto edited = std::make_unique<SaveModel>(*model);
  edited->People[3].Fp += 1;
  const ModelPatch one_field = ModelPatch::Between(*model, *edited);
  EXPECT_LT(one_field.MemoryUsed(), 64u);
  // A thousand such steps stay far below a megabyte.
  EXPECT_LT(1000 * one_field.MemoryUsed(), 100'000u);

  // A bulk action's patch is no larger than the records it changes.
  edited = std::make_unique<SaveModel>(*model);
  MaxAnimalFp(*edited);
  EXPECT_LT(ModelPatch::Between(*model, *edited).MemoryUsed(), 3 * sizeof(model->Animals));
}

}  // namespace
}  // namespace zq8
