// Paths typed at zq8-save: an unknown one gets the nearest ones it may have meant, and `paths`
// lists the next steps of a path for the shell's completion.
#include <gtest/gtest.h>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

// Checks how zq8-save treats paths that are misspelled or only partly typed. The first test
// expects get, set and apply to refuse an unknown path with one exact message, and the second
// expects the paths command to list what can follow a prefix.
class PathsTest : public ToolTest {};

TEST_F(PathsTest, AnUnknownPathGetsTheNearestPaths) {
  const std::string save = MakeDemo("demo");
  const std::filesystem::path edits = Path("edits.json");
  // The slot is an object key here, yet the message must give it as an index: Backpack[3].Amout.
  std::ofstream(edits) << R"({"Backpack": {"3": {"Amout": 2}}})";
  const struct {
    std::vector<std::string> args;
    const char* message;
  } CASES[] = {
      {{"get", save, "Mony"}, "zq8-save: Mony: unknown path; did you mean Money?\n"},
      {{"set", save, "Backpak[3].Amount=2"},
       "zq8-save: Backpak[3].Amount: unknown path; did you mean Backpack[3].Amount?\n"},
      {{"apply", save, edits.string()},
       "zq8-save: Backpack[3].Amout: unknown path; did you mean Backpack[3].Amount?\n"},
      {{"get", save, "Zebra"}, "zq8-save: Zebra: unknown path\n"},
  };
  const Bytes before = ReadBytes(save);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.message);
    const RunResult result = Run(c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, c.message);
    EXPECT_TRUE(result.out.empty());
  }
  // The refused set and apply must not have touched the save.
  EXPECT_EQ(ReadBytes(save), before);
}

TEST_F(PathsTest, PathsListsTheNextStepsOfAPath) {
  const struct {
    const char* prefix;
    const char* out;
  } CASES[] = {
      {"Mon", "Money\n"},
      {"Backpack[0].Le", "Backpack[0].Levels[\n"},
      {"Backpack[0].Levels[8", "Backpack[0].Levels[8]\n"},
      {"Zebra", ""},
  };
  // An array is completed with its open bracket, as an index must follow, while "Levels[8" is
  // closed to "Levels[8]". A prefix that fits nothing prints nothing and still succeeds.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.prefix);
    const RunResult result = Run({"paths", c.prefix});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
  const RunResult all = Run({"paths"});
  // The newlines on both sides make sure that "Backpack[" stands on a line of its own.
  EXPECT_NE(all.out.find("\nBackpack[\n"), std::string::npos);
  EXPECT_NE(all.out.find("Money\n"), std::string::npos);
}

}  // namespace
}  // namespace zq8::testing
