// zq8-save dump, get, check and diff, and the errors every command reports the same way.
#include <gtest/gtest.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

using Json = nlohmann::json;

// Checks the commands that only read a save, mostly by holding them against each other: what get
// prints must equal the matching part of the dump, and diff must show the values that get returns.
// Saves come from MakeDemo, which has known values and right checksums, or from MakeRandom, whose
// bytes put arbitrary values in the fields. Exit status 0 means success, 1 that check or diff
// found something, and 2 an error with one line on standard error.
class ReadCommandsTest : public ToolTest {};

TEST_F(ReadCommandsTest, DumpHoldsEveryValueOfDemoAndRandomSaves) {
  for (const std::string& save : {MakeDemo("demo"), MakeRandom("random", 7)}) {
    SCOPED_TRACE(save);
    const RunResult dump = Run({"dump", save});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const Json model = Json::parse(dump.out);  // also proves the names are valid UTF-8
    const struct {
      const char* name;
      std::size_t size;
    } ARRAYS[] = {{"Skills", 38},     {"Backpack", 60},  {"Spellpack", 30},    {"Storage", 990},
                  {"Fridge", 990},    {"Bookshelf", 90}, {"ShippingBox", 300}, {"ShopBox", 15},
                  {"WeaponBox", 120}, {"ToolBox", 150},  {"Wardrobe", 120},    {"Equipment", 11},
                  {"Animals", 200},   {"People", 25},    {"FieldPlots", 162}};
    for (const auto& array : ARRAYS) {
      SCOPED_TRACE(array.name);
      EXPECT_EQ(model[array.name].size(), array.size);
    }
    // ARRAYS has 15 entries, so 32 keys are expected in all. A new key in the dump fails here
    // until it is counted, and a new array should also be listed above with its size.
    EXPECT_EQ(model.size(), 16u + std::size(ARRAYS) + 1u);
    // The sizes of the records count their fields, so a field added to or dropped from the dump
    // shows up here.
    EXPECT_EQ(model["Backpack"][0].size(), 6u);
    EXPECT_EQ(model["Backpack"][0]["Levels"].size(), 9u);
    EXPECT_EQ(model["Spellpack"][0].size(), 2u);
    EXPECT_EQ(model["Animals"][0].size(), 7u);
    EXPECT_EQ(model["People"][0].size(), 7u);
    EXPECT_EQ(model["FieldPlots"][0].size(), 7u);
    // Holds for the random save too, so the value is 0 or 1 whatever the bytes are. Both saves
    // have their system file; without it the value is null.
    EXPECT_TRUE(model["ExtraOrders"] == 0 || model["ExtraOrders"] == 1);
  }
}

TEST_F(ReadCommandsTest, GetPrintsEachValueAsTheDumpDoes) {
  const std::string save = MakeRandom("random", 11);
  const Json model = Json::parse(Run({"dump", save}).out);
  const struct {
    const char* path;
    const char* pointer;
  } CASES[] = {
      {"Money", "/Money"},
      {"RpMod", "/RpMod"},
      {"Skills[37].Value", "/Skills/37/Value"},
      {"Backpack[5].Levels[2]", "/Backpack/5/Levels/2"},
      {"Spellpack[29].Level", "/Spellpack/29/Level"},
      {"Equipment[10].Quality", "/Equipment/10/Quality"},
      {"People[24].Fp", "/People/24/Fp"},
      {"Animals[0].Name", "/Animals/0/Name"},
      {"Animals[199].Level", "/Animals/199/Level"},
      {"FieldPlots[161].GradedStats[4]", "/FieldPlots/161/GradedStats/4"},
      {"FieldPlots[0].ScaledStatB", "/FieldPlots/0/ScaledStatB"},
      {"ExtraOrders", "/ExtraOrders"},
  };
  // All paths go into one command, which must answer with one line for each in the order given.
  // Several are the last of their array, such as Skills[37] of 38 and FieldPlots[161] of 162.
  std::vector<std::string> args = {"get", save};
  for (const auto& c : CASES) args.push_back(c.path);
  const RunResult get = Run(args);
  ASSERT_EQ(get.status, 0) << get.err;
  std::istringstream lines(get.out);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // Both sides are compared as parsed JSON, so a name must be printed as a quoted string for its
    // line to parse.
    EXPECT_EQ(Json::parse(line), model[Json::json_pointer(c.pointer)]);
  }
}

TEST_F(ReadCommandsTest, RealsArePrintedWithTheFewestDigitsThatReadBack) {
  const std::string save = MakeRandom("random", 13);
  std::vector<std::string> args = {"get", save};
  // Steps of 7 take plots 0, 7 and so on up to 161: 24 plots with four fields each, 96 values in
  // one command.
  for (int plot = 0; plot < 162; plot += 7) {
    const std::string base = "FieldPlots[" + std::to_string(plot) + "].";
    for (const char* field : {"GradedStats[1]", "ScaledStatA", "ScaledStatB", "ScaledStatD"}) {
      args.push_back(base + field);
    }
  }
  const RunResult get = Run(args);
  ASSERT_EQ(get.status, 0) << get.err;
  std::istringstream lines(get.out);
  for (std::string line; std::getline(lines, line);) {
    SCOPED_TRACE(line);
    // The type must be float. A value printed with the digits of a double would read back as the
    // same float but be written shorter below, and so fail; parsed as a double it could pass.
    float value = 0;
    // A line that does not start with a number leaves the value at 0, and the comparison with "0"
    // then fails.
    std::from_chars(line.data(), line.data() + line.size(), value);
    char shortest[32];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    EXPECT_EQ(line, std::string(shortest, end));
  }
  // A graded value stored as whole part 15 and fraction 229.
  EXPECT_EQ(Run({"get", MakeDemo("demo"), "FieldPlots[0].GradedStats[0]"}).out, "16.898039\n");
}

TEST_F(ReadCommandsTest, WithoutSystemSaveExtraOrdersIsNull) {
  std::filesystem::create_directories(Path("alone"));
  // Only the main file is copied, so there is no zq8s.sav beside it. That is not an error: the one
  // value that needs it reads as null.
  std::filesystem::copy_file(MakeDemo("demo"), Path("alone/zq8a.sav"));
  const std::string save = Path("alone/zq8a.sav").string();
  EXPECT_EQ(Json::parse(Run({"dump", save}).out)["ExtraOrders"], nullptr);
  EXPECT_EQ(Run({"get", save, "ExtraOrders"}).out, "null\n");
  const RunResult check = Run({"check", save});
  EXPECT_EQ(check.status, 0);
  // One line, because only one file is there to check.
  EXPECT_TRUE(IsOneLine(check.out)) << check.out;
}

TEST_F(ReadCommandsTest, CheckComparesEachFileItsChecksum) {
  const std::string demo = MakeDemo("demo");
  RunResult check = Run({"check", demo});
  EXPECT_EQ(check.status, 0);
  // Each group captures a file's path. A dot does not match a newline, so a group cannot run over
  // into the next line.
  const std::regex ok_lines(
      "(.*): checksum ok \\(0x[0-9A-F]{8}\\)\n(.*): checksum ok \\(0x[0-9A-F]{8}\\)\n");
  std::smatch lines;
  ASSERT_TRUE(std::regex_match(check.out, lines, ok_lines)) << check.out;
  EXPECT_EQ(lines[1], demo);
  EXPECT_EQ(lines[2], Path("demo/zq8s.sav").string());

  Bytes system = ReadBytes(Path("demo/zq8s.sav"));
  // Changing one bit without storing a new checksum makes the system file wrong. The main file
  // must still be reported as ok, and one wrong file is enough for status 1.
  system[300] ^= 0x01;
  WriteBytes(Path("demo/zq8s.sav"), system);
  check = Run({"check", demo});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("zq8a.sav: checksum ok"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("zq8s.sav: checksum wrong (stored 0x"), std::string::npos) << check.out;

  // MakeRandom leaves checksums that do not fit the bytes, and its main file is zq8b.sav, not
  // zq8a.sav.
  check = Run({"check", MakeRandom("random", 17)});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("zq8b.sav: checksum wrong"), std::string::npos) << check.out;
}

TEST_F(ReadCommandsTest, DiffListsThePathsThatDiffer) {
  const std::string demo = MakeDemo("demo");
  RunResult diff = Run({"diff", demo, demo});
  EXPECT_EQ(diff.status, 0);
  EXPECT_EQ(diff.out, "");

  const std::string edited = Path("edited.sav").string();
  // 0x10 is read as hexadecimal and must come back as 16, and the real number 8 is printed without
  // a decimal point.
  ASSERT_EQ(Run({"set", demo, "Money=7", "Animals[5].Fp=0x10", "FieldPlots[3].ScaledStatA=8", "-o",
                 edited})
                .status,
            0);
  // Reads the old value from demo through get and drops the newline at its end, so the expected
  // lines need no fixed numbers.
  const auto value = [&](const char* path) {
    const std::string line = Run({"get", demo, path}).out;
    return line.substr(0, line.size() - 1);
  };
  diff = Run({"diff", demo, edited});
  EXPECT_EQ(diff.status, 1);
  // The whole output is compared, so set must have changed nothing else that diff reports.
  EXPECT_EQ(diff.out, "Money: " + value("Money") + " -> 7\n" +
                          "Animals[5].Fp: " + value("Animals[5].Fp") + " -> 16\n" +
                          "FieldPlots[3].ScaledStatA: " + value("FieldPlots[3].ScaledStatA") +
                          " -> 8\n");

  diff = Run({"diff", demo, MakeRandom("random", 19)});
  EXPECT_EQ(diff.status, 1);
  // rfind with position 0 can match only at the start, so Money must be the first difference
  // listed.
  EXPECT_EQ(diff.out.rfind("Money: 184350 -> ", 0), 0u);
  EXPECT_GT(std::count(diff.out.begin(), diff.out.end(), '\n'), 1000);
}

TEST_F(ReadCommandsTest, ErrorsExitTwoWithOneLine) {
  const std::string demo = MakeDemo("demo");
  std::filesystem::create_directories(Path("short"));
  // Both dump and check must refuse this file of 140063 bytes and name it.
  WriteBytes(Path("short/main.sav"), Bytes(140063, 0));
  std::filesystem::create_directories(Path("short-system"));
  std::filesystem::copy_file(demo, Path("short-system/zq8a.sav"));
  // The main save beside this one is a good copy, so the error must come from the 507-byte system
  // file, even though the command asks only for Money.
  WriteBytes(Path("short-system/zq8s.sav"), Bytes(507, 0));
  const struct {
    std::vector<std::string> args;
    const char* names;  // a part of the line that says what went wrong
  } CASES[] = {
      {{"dump", Path("missing.sav").string()}, "missing.sav"},
      {{"dump", Path("short/main.sav").string()}, "main.sav"},
      {{"check", Path("short/main.sav").string()}, "main.sav"},
      {{"get", Path("short-system/zq8a.sav").string(), "Money"}, "zq8s.sav"},
      {{"dump", Path("demo").string()}, "demo"},
      {{"get", demo, "Money", "Nothing"}, "Nothing: unknown path"},
      {{"get", demo, "Backpack[60].ItemId"}, "Backpack[60].ItemId: unknown path"},
      {{"get", demo, "Backpack[60]"}, "Backpack[60]: unknown path"},
      {{"get", demo, "Backpack[5].Levels[9]"}, "unknown path"},
      {{"get", demo, "Backpack.5"}, "Backpack.5: unknown path"},
      {{"get", demo, "Backpack[05]"}, "Backpack[05]: unknown path"},
      {{"get", demo, "Backpack["}, "unknown path"},
      {{"get", demo}, "PATH"},
      {{"diff", demo}, "B"},
      {{}, "subcommand"},
      {{"frobnicate", demo}, "frobnicate: unknown command"},
      {{"dump", demo, "extra"}, "extra"},
  };
  // Backpack has 60 slots, so index 60 is one past the end. An index with a leading zero, "05", is
  // unknown too, not read as 5.
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult result = Run(c.args);
    EXPECT_EQ(result.status, 2);
    // Nothing may be printed before the failure: with "Money" and "Nothing" asked for together,
    // the good path must not give a line either.
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    // The message must begin with the program's name, whether a file, a path or the command line
    // itself is at fault.
    EXPECT_EQ(result.err.rfind("zq8-save: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.names), std::string::npos) << result.err;
  }
}

TEST_F(ReadCommandsTest, HelpPrintsUsage) {
  const RunResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"dump", "get", "set", "apply", "fix", "check", "diff", "help"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
  EXPECT_EQ(Run({"help"}).out, help.out);
  // These three write a save, so their help must offer another output file and a way to skip the
  // backup.
  for (const char* command : {"set", "apply", "fix"}) {
    const std::string usage = Run({command, "--help"}).out;
    EXPECT_NE(usage.find("--output"), std::string::npos) << command;
    EXPECT_NE(usage.find("--no-backup"), std::string::npos) << command;
  }
  for (const char* command : {"dump", "get", "diff"}) {
    EXPECT_NE(Run({command, "--help"}).out.find("--names"), std::string::npos) << command;
  }
  const RunResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version is compared as a whole, so this line has to change along with the program's
  // version number.
  EXPECT_EQ(version.out, "zq8-save 0.0.8\n");
}

}  // namespace
}  // namespace zq8::testing
