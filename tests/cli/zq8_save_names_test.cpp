// zq8-save get of a part of the model, and --names: item and villager names beside the values,
// from the built-in lists or the user's gamedata folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

using Json = nlohmann::ordered_json;

// Points XDG_DATA_HOME at a folder of the test, so that its gamedata folder is the user's.
class NamesTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, since the pointer from getenv may not stay valid once the environment
    // changes. An empty optional records that the variable was not set.
    m_saved_data_home = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    // The folder exists but holds no lists yet, so a test gets the built-in names until it writes
    // its own.
    std::filesystem::create_directories(UserGameData());
  }
  void TearDown() override {
    // The environment belongs to the whole test process, so it is put back for later tests. A
    // variable that was unset is removed, not set to an empty string.
    m_saved_data_home ? ::setenv("XDG_DATA_HOME", m_saved_data_home->c_str(), 1)
                      : ::unsetenv("XDG_DATA_HOME");
    ToolTest::TearDown();
  }
  std::filesystem::path UserGameData() const {
    return Path("data") / "zq8-save-editor" / "gamedata";
  }

  std::optional<std::string> m_saved_data_home;
};

TEST_F(NamesTest, GetPrintsAPartAsTheDumpHoldsIt) {
  const std::string save = MakeRandom("random", 47);
  const Json dump = Json::parse(Run({"dump", save}).out);
  const struct {
    const char* path;
    const char* pointer;
  } CASES[] = {
      {"Backpack[0]", "/Backpack/0"},
      {"People[3]", "/People/3"},
      {"Skills[3]", "/Skills/3"},
      {"Spellpack", "/Spellpack"},
      {"Backpack[5].Levels", "/Backpack/5/Levels"},
      {"FieldPlots[161]", "/FieldPlots/161"},
  };
  // Each path is checked against the same place in the dump, written as a JSON pointer:
  // Backpack[5].Levels is /Backpack/5/Levels.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    const RunResult get = Run({"get", save, c.path});
    ASSERT_EQ(get.status, 0) << get.err;
    EXPECT_EQ(Json::parse(get.out), dump[Json::json_pointer(c.pointer)]);
  }
  // Parts and values mix, one line each: a record prints on one line.
  const RunResult mixed = Run({"get", save, "Money", "Equipment[10]", "Level"});
  // Three requests must give exactly three newlines; a record spread over several lines would give
  // more.
  ASSERT_EQ(std::count(mixed.out.begin(), mixed.out.end(), '\n'), 3) << mixed.out;
  // Cuts out the text between the first and second newline, which is the record for Equipment[10].
  const std::string second = mixed.out.substr(mixed.out.find('\n') + 1);
  EXPECT_EQ(Json::parse(second.substr(0, second.find('\n'))), dump["Equipment"][10]);
}

TEST_F(NamesTest, NamesStandBesideItemIdsAndVillagers) {
  const std::string demo = MakeDemo("demo");
  const std::string edited = Path("edited.sav").string();
  // The edit goes to a second file, so demo keeps item 563 in Backpack[3] and the diff below has a
  // name to show on both sides.
  ASSERT_EQ(Run({"set", demo, "Backpack[3].ItemId=40", "People[3].Fp=9", "-o", edited}).status, 0);
  const struct {
    bool game_data;
    const char* item_563;
    const char* item_40;
    const char* person_3;
  } CASES[] = {
      {false, "Tool 5", "Vegetable 40", "Villager 4"},
      {true, "Thing 563", "Thing 40", "Person 3"},
  };
  // The order of the cases matters: the lists written for the second stay in the folder, so the
  // built-in names must be tested first.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.game_data);
    if (c.game_data) {
      std::string items, people;
      // Line k, counted from 0, names item k, so item 563 becomes "Thing 563". The list needs all
      // 1108 lines, or it is turned down as at the end of this test.
      for (int k = 0; k < 1108; ++k) items += "Thing " + std::to_string(k) + "\n";
      for (int k = 0; k < 25; ++k) people += "Person " + std::to_string(k) + "\n";
      std::ofstream(UserGameData() / "itemnames.txt") << items;
      std::ofstream(UserGameData() / "PeopleNames.txt") << people;
    }
    const Json dump = Json::parse(Run({"dump", demo, "--names"}).out);
    const Json& slot = dump["Backpack"][3];
    EXPECT_EQ(slot["ItemId"], 563);
    EXPECT_EQ(slot["ItemName"], c.item_563);
    // Relies on ordered_json keeping the keys as printed; a plain json object would sort them.
    EXPECT_EQ(std::next(slot.begin()).key(), "ItemName");  // right after "ItemId"
    EXPECT_EQ(dump["Spellpack"][0]["ItemName"].is_string(), true);
    EXPECT_EQ(dump["People"][3].begin().key(), "Name");
    EXPECT_EQ(dump["People"][3]["Name"], c.person_3);
    // Animals hold no item, so --names must not add an item name to them.
    EXPECT_FALSE(dump["Animals"][0].contains("ItemName"));

    // Only the item id gets a name in brackets; Money stays a bare number.
    EXPECT_EQ(Run({"get", demo, "Backpack[3].ItemId", "Money", "--names"}).out,
              "563 (" + std::string(c.item_563) + ")\n184350\n");
    EXPECT_EQ(Json::parse(Run({"get", demo, "People[3]", "--names"}).out)["Name"], c.person_3);
    const RunResult diff = Run({"diff", demo, edited, "--names"});
    // Only the first line is compared here, as the change to People[3] follows on a later one.
    EXPECT_EQ(
        diff.out.substr(0, diff.out.find('\n')),
        "Backpack[3].ItemId: 563 (" + std::string(c.item_563) + ") -> 40 (" + c.item_40 + ")");
    EXPECT_NE(diff.out.find("People[3].Fp (" + std::string(c.person_3) + "): "), std::string::npos)
        << diff.out;
    EXPECT_EQ(diff.err, "");
  }
  // Without --names nothing is added, and an unfitting list is warned of, not fatal.
  EXPECT_FALSE(Json::parse(Run({"dump", demo}).out)["Backpack"][3].contains("ItemName"));
  // Opening the stream truncates the full list from the last case. With 2 names where 1108 are
  // needed, the tool goes back to the built-in "Tool 5" and still exits with 0.
  std::ofstream(UserGameData() / "itemnames.txt") << "Too\nfew\n";
  const RunResult warned = Run({"get", demo, "Backpack[3].ItemId", "--names"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.out, "563 (Tool 5)\n");
  EXPECT_EQ(warned.err, "zq8-save: warning: " + (UserGameData() / "itemnames.txt").string() +
                            ": holds 2 names, 1108 needed\n");
}

}  // namespace
}  // namespace zq8::testing
