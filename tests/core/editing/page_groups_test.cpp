// The groups of the Character and Skill Levels pages, which both the desktop and the browser lay
// out: one after another they hold each value of their page once, so none is lost or shown twice.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "core/editing/fields.h"

namespace zq8 {
namespace {

TEST(PageGroups, TakeEveryValueOfTheirPageOnceInOrder) {
  const struct {
    const char* page;
    std::span<const PageGroup> groups;
    int values;
  } CASES[] = {{"Character", CHARACTER_GROUPS, CHARACTER_FIELD_COUNT},
               {"Skill Levels", SKILL_GROUPS, SKILL_COUNT}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.page);
    int next = 0;
    for (const PageGroup& group : c.groups) {
      SCOPED_TRACE(std::string(group.title));
      EXPECT_FALSE(group.title.empty());
      EXPECT_EQ(group.first, next);
      EXPECT_GT(group.count, 0);
      next = group.first + group.count;
    }
    EXPECT_EQ(next, c.values);
  }
}

}  // namespace
}  // namespace zq8
