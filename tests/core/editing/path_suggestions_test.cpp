// The nearest paths to one that names nothing, and the steps of a path being completed.
#include "core/editing/path_suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/editing/field_table.h"

namespace zq8 {
namespace {

TEST(PathSuggestionsTest, ATypoGetsTheNearestPathsWithItsIndexesKept) {
  const struct {
    const char* typed;
    std::vector<std::string> nearest;
  } CASES[] = {
      {"Mony", {"Money"}},
      {"money", {"Money"}},
      {"Backpak[3].Amout", {"Backpack[3].Amount"}},
      {"Backpack[3].Levles[2]", {"Backpack[3].Levels[2]"}},
      {"People[24].FP", {"People[24].Fp"}},
      {"Backpack[99].Amount", {}},  // the names are right; the index is out of range
      {"Zebra", {}},
      {"", {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.typed);
    const std::vector<std::string> nearest = NearestPaths(c.typed);
    if (c.nearest.empty()) {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(nearest.empty()) << nearest.front();
      continue;
    }
    ASSERT_FALSE(nearest.empty());
    // Only the first suggestion is fixed. Those after it may vary, but each must name a field or a
    // part.
    EXPECT_EQ(nearest.front(), c.nearest.front());
    for (const std::string& path : nearest) {
      EXPECT_TRUE(FindField(path).has_value() || IsFieldPart(path)) << path;
    }
  }
}

TEST(PathSuggestionsTest, CompletionsStopAtTheNextNameOrIndex) {
  const auto contains = [](const std::vector<std::string>& list, const char* path) {
    return std::find(list.begin(), list.end(), path) != list.end();
  };
  const std::vector<std::string> top = PathCompletions("");
  EXPECT_TRUE(contains(top, "Money"));
  EXPECT_TRUE(contains(top, "Backpack["));
  EXPECT_TRUE(contains(top, "ExtraOrders"));
  EXPECT_FALSE(contains(top, "Backpack[0]."));
  EXPECT_LT(top.size(), 60u);  // one entry per name, not one per path

  const std::vector<std::string> slot = PathCompletions("Backpack[0].");
  EXPECT_TRUE(contains(slot, "Backpack[0].Amount"));
  EXPECT_TRUE(contains(slot, "Backpack[0].Levels["));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the path begins with what was typed.
  for (const std::string& path : slot) EXPECT_EQ(path.rfind("Backpack[0].", 0), 0u) << path;

  EXPECT_EQ(PathCompletions("Mon"), std::vector<std::string>{"Money"});
  EXPECT_TRUE(PathCompletions("Zebra").empty());
  // A path is reached by following the completions from the start.
  for (const std::string path :
       {"Money", "Skills[3].Level", "Backpack[0].Levels[2]", "Storage[989].Amount", "People[24].Fp",
        "FieldPlots[161].GradedStats[4]", "ExtraOrders"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(FindField(path).has_value());
    std::string prefix;
    // Each step takes the first completion that is a start of the path and longer than the prefix,
    // so the way to Backpack[0].Levels[2] can begin with "Backpack[". The prefix grows every time
    // and stays a start of the path, so the loop ends at the path or fails.
    while (prefix != path) {
      const std::vector<std::string> next = PathCompletions(prefix);
      const auto step = std::find_if(next.begin(), next.end(), [&](const std::string& p) {
        return path.rfind(p, 0) == 0 && p.size() > prefix.size();
      });
      // Without a fitting completion the test must stop here, as step would be the end iterator,
      // and reading through it is undefined.
      ASSERT_NE(step, next.end()) << "from " << prefix;
      prefix = *step;
    }
  }
}

}  // namespace
}  // namespace zq8
