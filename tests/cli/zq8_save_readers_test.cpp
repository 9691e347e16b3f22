// zq8-save apply reads an edits document with one of two JSON readers; both give the same edits,
// the same refusals and the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

class ReadersTest : public ToolTest {
 protected:
  // Applies `edits` to a fresh demo pair; the result and the bytes of both saves.
  struct Outcome {
    RunResult run;
    Bytes main;
    Bytes system;
  };
  Outcome Apply(const std::string& folder, const std::string& edits) const {
    const std::string save = MakeDemo(folder);
    std::ofstream(Path(folder + ".json"), std::ios::binary) << edits;
    Outcome outcome;
    outcome.run = Run({"apply", save, Path(folder + ".json").string(), "--no-backup"});
    outcome.main = ReadBytes(save);
    outcome.system = ReadBytes(Path(folder + "/zq8s.sav"));
    return outcome;
  }
};

// The same document with the first letter of its first key written as a \u escape, which sends
// it to the other reader.
std::string Escaped(const std::string& edits) {
  const std::size_t quote = edits.find('"');
  char escape[7];
  std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(edits[quote + 1]));
  return edits.substr(0, quote + 1) + escape + edits.substr(quote + 2);
}

TEST_F(ReadersTest, BothReadersGiveTheSameResult) {
  const char* CASES[] = {
      R"({"Money": 5000, "Backpack": {"3": {"ItemId": 40, "ItemName": {"x": [1]}}}})",
      R"({"Money": -0, "Lumber": 5e3, "Stone": 12.0, "Fodder": 18446744073709551615})",
      R"({"FieldPlots": [{"ScaledStatB": -0.0}, {"GradedStats": {"4": 2.5}}]})",
      R"({"People": [{"Name": "x", "Fp": 3}], "Spellpack": {"1": {"ItemId": 1040, "Level": 0}}})",
      R"({"Money": 1, "Money": 2, "Money": "0x10", "ExtraOrders": 1})",
      R"({"Money": true})",
      R"({"Money": null})",
      R"({"Animals": {"0": {"Name": ""}}})",
      R"({"Animals": {"0": {"Name": "Zed"}}})",
      R"({"Backpack": {"03": {"Amount": 1}}})",
      R"({"Backpack": [[], {"Levels": {"a": 1}}]})",
      R"({"Backpack": 5})",
      R"({"Money": {"a": 1}})",
      R"({"Skills": {"38": {"Level": 1}}})",
      R"({"Backpack": {"0": {"Quality": 5}}})",
      R"({"FieldPlots": {"0": {"ScaledStatA": 1e39}}})",
  };
  int folder = 0;
  for (const std::string edits : CASES) {
    SCOPED_TRACE(edits);
    const Outcome plain = Apply("plain" + std::to_string(folder), edits);
    const Outcome escaped = Apply("escaped" + std::to_string(folder++), Escaped(edits));
    EXPECT_EQ(plain.run.status, escaped.run.status);
    EXPECT_EQ(plain.run.out, escaped.run.out);
    EXPECT_EQ(plain.run.err, escaped.run.err);
    EXPECT_EQ(plain.main, escaped.main);
    EXPECT_EQ(plain.system, escaped.system);
  }
}

}  // namespace
}  // namespace zq8::testing
