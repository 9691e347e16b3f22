// zq8-save apply reads an edits document with one of two JSON readers; both give the same edits,
// the same refusals and the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

  // Applies each document as it is and with its first key escaped: the same status, output and
  // bytes.
  void ExpectSameResults(const std::vector<std::string>& cases) {
    for (const std::string& edits : cases) {
      SCOPED_TRACE(edits.substr(0, 100));
      const Outcome plain = Apply("plain" + std::to_string(m_folder), edits);
      const Outcome escaped = Apply("escaped" + std::to_string(m_folder++), Escaped(edits));
      EXPECT_EQ(plain.run.status, escaped.run.status);
      EXPECT_EQ(plain.run.out, escaped.run.out);
      EXPECT_EQ(plain.run.err, escaped.run.err);
      EXPECT_EQ(plain.main, escaped.main);
      EXPECT_EQ(plain.system, escaped.system);
    }
  }

 private:
  // The same document with the first letter of its first key written as a \u escape, which
  // sends it to the other reader.
  static std::string Escaped(const std::string& edits) {
    const std::size_t quote = edits.find('"');
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(edits[quote + 1]));
    return edits.substr(0, quote + 1) + escape + edits.substr(quote + 2);
  }

  int m_folder = 0;
};

TEST_F(ReadersTest, BothReadersGiveTheSameResult) {
  ExpectSameResults({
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
  });
}

// The fast reader stores values as it goes and hands a document it is not sure of to the other
// reader, which starts again from the save as loaded. Each of these changes a value before the
// point where the fast reader stops.

// Text that is not JSON is refused as such, and nothing is written.
TEST_F(ReadersTest, TextThatIsNotJsonIsRefusedAfterValuesWereRead) {
  const std::string CASES[] = {
      // after the object, in a value, between members, in a passed-over name, in a key
      R"({"Money": 5000, "Lumber": 7} x)",
      R"({"Money": 5000, "Lumber": 7} {})",
      R"({"Money": 5000, "Lumber": tru})",
      R"({"Money": 5000, "Lumber": 01})",
      R"({"Money": 5000,})",
      R"({"Money": 5000 "Lumber": 1})",
      R"({"Money": 5000, "Backpack": {"0": {"ItemName": [1 2]}}})",
      R"({"Money": 5000, "Backpack": {"0": {"ItemName": "a\q"}}})",
      R"({"Money": 5000, "Backpack": {"0": {"Item\qName": 1}}})",
      R"({"Money": 5000, "Backpack": {"0": {"ItemName": {"a\q": 1}}}})",
      "{\"Money\": 5000, \"Lum\tber\": 1}",
  };
  const Bytes demo_main = ReadBytes(MakeDemo("demo"));
  const Bytes demo_system = ReadBytes(Path("demo/zq8s.sav"));
  int folder = 0;
  for (const std::string& edits : CASES) {
    SCOPED_TRACE(edits);
    const std::string name = "text" + std::to_string(folder++);
    const Outcome outcome = Apply(name, edits);
    EXPECT_EQ(outcome.run.status, 2);
    EXPECT_EQ(
        outcome.run.err.rfind("zq8-save: " + Path(name + ".json").string() + ": not JSON: ", 0), 0u)
        << outcome.run.err;
    EXPECT_EQ(outcome.main, demo_main);
    EXPECT_EQ(outcome.system, demo_system);
  }
}

TEST_F(ReadersTest, DocumentsLeftToTheOtherReaderGiveTheSameResult) {
  // Nested deeper than the fast reader goes (and deeper than a stack of calls would), inside a
  // name that is passed over.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  ExpectSameResults({
      // JSON refused: a path the model does not have, a part for a value, a value for a part,
      // a number beyond 64 bits
      R"({"Money": 5000, "Bogus": 1})",
      R"({"Money": 5000, "a\"b": 1})",
      R"({"Money": 5000, "Lumber": [1]})",
      R"({"Money": 5000, "Backpack": {"0": 5}})",
      R"({"Money": 5000, "Lumber": 18446744073709551616})",
      // JSON the fast reader does not take: the other reader stores every value once more and
      // checks them all, the level of 0 on a level the slot uses among them.
      R"({"Money": 5000, "Backpack": {"0": {"ItemName": )" + deep + "}}}",
      R"({"Backpack": {"0": {"Levels": [0], "ItemName": )" + deep + "}}}",
  });
}

}  // namespace
}  // namespace zq8::testing
