// Name lists: splitting the resource format and text lines, and the built-in stand-in lists.
#include "core/gamedata/name_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/gamedata/embedded_resources.h"

namespace zq8 {
namespace {

// The span points at the characters of `text` and copies nothing, so the text has to outlive it.
// The callers here pass views of string literals, which last for the whole run.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(SplitNameList, TakesEveryTerminatedEntryByteForByte) {
  using namespace std::string_view_literals;
  // The `sv` suffix takes the length from the literal, so zero bytes inside it count:
  // "X\0Y\0Z\0"sv is six bytes. Built from a plain `const char*`, the view would end at the first
  // zero and hold only "X".
  const struct {
    const char* what;
    std::string_view bytes;
    NameList names;
  } CASES[] = {
      {"three entries", "X\0Y\0Z\0"sv, {"X", "Y", "Z"}},
      {"blanks kept", " Seed \0Seed\0"sv, {" Seed ", "Seed"}},
      {"duplicates kept", "Fish\0Fish\0"sv, {"Fish", "Fish"}},
      {"UTF-8 kept", "Kr\xC3\xA4uter\0\xE6\xB0\xB4\0"sv, {"Kr\xC3\xA4uter", "\xE6\xB0\xB4"}},
      {"a quote is no quoting", "\"A\"\0"sv, {"\"A\""}},
      {"an empty last entry", "A\0\0"sv, {"A", ""}},
      {"no bytes", ""sv, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitNameList(Bytes(c.bytes)), c.names);
  }
}

// A line break ends a name instead of separating two, which is why "A\nB\n" and "A\nB" both give
// two names. Of "B \r\n" only the line end goes; the blank stays part of the name.
TEST(SplitNameLines, TakesOneNamePerLine) {
  const struct {
    const char* what;
    std::string_view text;
    NameList names;
  } CASES[] = {
      {"last line ended", "A\nB\n", {"A", "B"}},
      {"last line open", "A\nB", {"A", "B"}},
      {"Windows line ends", "A\r\nB \r\n", {"A", "B "}},
      {"byte order mark",
       "\xEF\xBB\xBF"
       "A\n",
       {"A"}},
      {"blank line kept", "A\n\nB\n", {"A", "", "B"}},
      {"empty text", "", {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SplitNameLines(c.text), c.names);
  }
}

TEST(LoadNameList, BuiltInListsHoldTheStandInNames) {
  const NameList items = LoadNameList("itemnames");
  // An assert, because the indexing below has no bounds check and reaches id 1107.
  ASSERT_EQ(items.size(), ITEM_NAME_COUNT);
  const struct {
    std::size_t id;
    const char* name;
  } ITEMS[] = {
      {0, "Empty"},          {1, "Vegetable 1"},    {328, "Short Sword 1"}, {361, "Short Sword 34"},
      {435, "Axe/Hammer 7"}, {750, "Tool 31"},      {752, "Tool 33"},       {1020, "Farm Item 12"},
      {1082, "Spell 59"},    {1083, "Unused 1083"}, {1107, "Unused 1107"}};
  // The number in a name counts within its item type, not by id: tools take ids 559 to 588 and
  // then 750 to 752, so 750 is the 31st tool.
  for (const auto& c : ITEMS) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(items[c.id], c.name);
  }
  const NameList people = LoadNameList("PeopleNames");
  ASSERT_EQ(people.size(), PEOPLE_NAME_COUNT);
  EXPECT_EQ(people.front(), "Villager 1");
  EXPECT_EQ(people.back(), "Villager 25");
}

// The refused sequences sit close to accepted ones: F4 8F BF BF is U+10FFFF, while F4 90 80 80
// would be U+110000. C0 AF and E0 80 AF both spell "/" in more bytes than it needs.
TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  const struct {
    const char* what;
    std::string_view text;
    bool valid;
  } CASES[] = {
      {"ASCII", "Short Sword 1", true},
      {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x93", true},
      {"largest code point", "\xF4\x8F\xBF\xBF", true},
      {"lone continuation byte", "a\x80", false},
      {"overlong slash", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut off at the end", "ab\xE2\x82", false},
      {"Latin-1 byte", "caf\xE9", false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsValidUtf8(c.text), c.valid);
  }
  const NameList items = LoadNameList("itemnames");
  EXPECT_TRUE(std::all_of(items.begin(), items.end(),
                          [](const std::string& name) { return IsValidUtf8(name); }));
}

TEST(EmbeddedResource, MatchesNamesWithoutRegardToCase) {
  // Comparing the pointers shows that both spellings reach the same stored bytes, not merely equal
  // ones.
  EXPECT_EQ(EmbeddedResource("ITEM42").data(), EmbeddedResource("item42").data());
  EXPECT_THROW(EmbeddedResource("item1083"), GameDataError);
  EXPECT_THROW(LoadNameList("item names"), GameDataError);
}

}  // namespace
}  // namespace zq8
