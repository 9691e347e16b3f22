// A field set's count, taken four records at a time with the processor's bit count where it has
// one, held to a plain count of the fields it holds.
#include "core/editing/field_set.h"

#include <gtest/gtest.h>

#include <random>

namespace zq8 {
namespace {

TEST(FieldSet, SizeCountsEveryFieldItHolds) {
  std::mt19937 random(8);
  // Empty, a few fields, about half, all of them; each record count from the last one down.
  for (const unsigned one_in : {0u, 5000u, 2u, 1u}) {
    FieldSet set;
    std::size_t inserted = 0;
    ForEachField([&](FieldId id) {
      if (one_in != 0 && random() % one_in == 0) {
        set.Insert(id);
        ++inserted;
      }
    });
    SCOPED_TRACE(inserted);
    std::size_t plain = 0;
    ForEachField([&](FieldId id) { plain += set.Contains(id) ? 1 : 0; });
    EXPECT_EQ(plain, inserted);
    EXPECT_EQ(set.Size(), plain);
    EXPECT_EQ(set.Ids().size(), plain);
    EXPECT_EQ(set.Empty(), plain == 0);
  }
}

}  // namespace
}  // namespace zq8
