// zq8-demo-save: the same plausible pair on every run, with sensible items for the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/items/item_catalogue.h"
#include "core/items/item_rules.h"
#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

using Json = nlohmann::json;

// Runs the demo program and judges its pair of saves from outside: by raw bytes, by the status of
// zq8-save check and by the JSON that dump prints. ToolTest gives each test a new temporary
// folder, so the names passed to MakeDemo cannot meet another test's files. Items are judged by
// CategoryOf, IsSpell and IsStackable, so most checks hold for a choice of items, not for fixed
// ids.
class DemoSaveTest : public ToolTest {};

TEST_F(DemoSaveTest, WritesTheSamePairOnEveryRunIntoANewFolder) {
  const std::string first = MakeDemo("first");
  // Neither "nested" nor "second" exists yet, so the program has to create the parent folder too.
  const std::string second = MakeDemo("nested/second");
  const Bytes main = ReadBytes(first);
  const Bytes system = ReadBytes(Path("first/zq8s.sav"));
  EXPECT_EQ(main.size(), 140064u);
  EXPECT_EQ(system.size(), 508u);
  EXPECT_EQ(ReadBytes(second), main);
  EXPECT_EQ(ReadBytes(Path("nested/second/zq8s.sav")), system);
  EXPECT_EQ(Run({"check", first}).status, 0);
  // A few bytes outside every field are not zero, as in a save the game wrote.
  EXPECT_NE(std::count_if(main.begin() + 4, main.begin() + 60, [](uint8_t b) { return b != 0; }),
            0);
}

TEST_F(DemoSaveTest, HoldsAPlausiblePlayer) {
  const RunResult dump = Run({"dump", MakeDemo("demo")});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const Json model = Json::parse(dump.out);

  EXPECT_GE(model["Level"], 20);
  EXPECT_LE(model["Level"], 30);
  EXPECT_GT(model["Money"], 0);
  EXPECT_GT(model["Lumber"], 0);
  EXPECT_GT(model["Skills"][0]["Level"], 0);
  EXPECT_EQ(model["ExtraOrders"], 1);

  const Json& hand = model["Equipment"][0];
  EXPECT_LE(CategoryOf(hand["ItemId"]), 6) << hand;  // the item types 0..6 are the weapons
  EXPECT_EQ(hand["Crafted"], 1);
  EXPECT_GT(hand["Quality"], 0);
  EXPECT_GT(hand["Rarity"], 0);
  for (int slot = 0; slot < 11; ++slot) {
    SCOPED_TRACE(slot);
    const uint16_t item = model["Equipment"][slot]["ItemId"];
    // Both sides must agree: slots 6 to 9 need a spell, and a spell in slot 5 or 10 fails as well.
    EXPECT_EQ(IsSpell(item), slot >= 6 && slot <= 9);
    EXPECT_NE(item, 0);
  }
  EXPECT_TRUE(IsSpell(model["Spellpack"][0]["ItemId"]));

  // Stacks of stackable items with several levels, in the backpack and part of the storage.
  int stacks = 0, stored = 0;
  for (const Json& slot : model["Backpack"]) {
    stacks += slot["Amount"] > 1 && IsStackable(slot["ItemId"]) ? 1 : 0;
  }
  for (const Json& slot : model["Storage"]) {
    const uint16_t item = slot["ItemId"];
    stored += item != 0 ? 1 : 0;
    // Empty slots are checked too, so the test relies on IsStackable(0) being true.
    EXPECT_TRUE(IsStackable(item)) << item;
  }
  EXPECT_GE(stacks, 2);
  EXPECT_GT(stored, 10);
  EXPECT_LT(stored, 990);

  std::set<int> named;
  for (int i = 0; i < 200; ++i) {
    const std::string name = model["Animals"][i]["Name"];
    if (name.empty()) continue;
    named.insert(i);
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c < 127; }));
  }
  EXPECT_GE(named.size(), 3u);
  // The span of indices must exceed the count: animals 0, 1, 2 span 3 and fail, while 0, 2, 5 span
  // 6 and pass.
  EXPECT_GT(*named.rbegin() - *named.begin() + 1, static_cast<int>(named.size()));  // gaps
  int villagers_known = 0;
  for (const Json& person : model["People"]) {
    villagers_known += person["Level"] > 1 && person["Fp"] > 0 ? 1 : 0;
  }
  EXPECT_GT(villagers_known, 10);
}

TEST_F(DemoSaveTest, RefusesAMissingFolderArgument) {
  const RunResult result = RunProgram(ZQ8_DEMO_EXE, {});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("Usage"), std::string::npos);
}

}  // namespace
}  // namespace zq8::testing
