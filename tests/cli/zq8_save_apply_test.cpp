// zq8-save apply: a dump, or any part of it, applied by the rules of set, all or nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

using Json = nlohmann::ordered_json;

// Checks apply mainly against the tool's other commands: the same edits go through apply and
// through set, and the resulting bytes or error texts must agree. This works because every demo
// pair starts with the same bytes. A test writes its edits file, runs the tool as a child process
// and then reads the saves back. Refused edits must leave both files of the pair as they were.
class ApplyTest : public ToolTest {
 protected:
  // The temporary stream closes at the end of its statement, so the whole text is in the file
  // before the tool is given the path. A second call with the same name replaces the text, which
  // lets the loops below reuse "e.json".
  std::string WriteEdits(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name).string();
  }
  // A copy of the demo pair in a folder of its own.
  std::string Demo(const std::string& name) const { return MakeDemo(name); }
};

// Dump followed by apply must be the identity. The random pair matters here: its fields hold
// arbitrary values, and apply has to accept each of them when it is given back unchanged.
TEST_F(ApplyTest, AWholeUneditedDumpChangesNoByte) {
  const std::string random = MakeRandom("random", 43);
  // Random bytes do not carry matching checksums. Without this step the comparison below could
  // fail on recomputed checksums although no value had changed.
  ASSERT_EQ(Run({"fix", random, "--no-backup"}).status, 0);
  for (const std::string& save : {MakeDemo("demo"), random}) {
    // A dump made with --names has to apply back just like a plain one.
    for (const bool names : {false, true}) {
      SCOPED_TRACE(save + (names ? " --names" : ""));
      const Bytes main_before = ReadBytes(save);
      const std::string system = std::filesystem::path(save).parent_path() / "zq8s.sav";
      const Bytes system_before = ReadBytes(system);
      std::vector<std::string> dump_args = {"dump", save};
      if (names) dump_args.push_back("--names");
      const std::string edits = WriteEdits("dump.json", Run(dump_args).out);
      const RunResult apply = Run({"apply", save, edits, "--no-backup"});
      ASSERT_EQ(apply.status, 0) << apply.err;
      EXPECT_EQ(ReadBytes(save), main_before);
      EXPECT_EQ(ReadBytes(system), system_before);
    }
  }
}

// Arrays written as objects keyed by index, as arrays, or whole dumps with some values edited:
// the result is the same as set's with the same values.
TEST_F(ApplyTest, EditsGiveWhatSetGives) {
  const struct {
    const char* edits;
    std::vector<std::string> assignments;
  } CASES[] = {
      {R"({"Money": 5000, "Backpack": {"3": {"ItemId": 40}}})",
       {"Money=5000", "Backpack[3].ItemId=40"}},
      {R"({"Skills": {"37": {"Level": 9, "Value": "0x10"}}, "ExtraOrders": 0})",
       {"Skills[37].Level=9", "Skills[37].Value=16", "ExtraOrders=0"}},
      {R"({"Backpack": {"20": {"ItemId": 10, "Amount": 3, "Levels": {"2": 7}}}})",
       {"Backpack[20].ItemId=10", "Backpack[20].Amount=3", "Backpack[20].Levels[2]=7"}},
      {R"({"Equipment": [{"Quality": 150}, {"Crafted": 1}]})",
       {"Equipment[0].Quality=150", "Equipment[1].Crafted=1"}},
      {R"({"FieldPlots": {"2": {"GradedStats": [17, 1, 2.5], "ScaledStatB": -4}}})",
       {"FieldPlots[2].GradedStats[0]=17", "FieldPlots[2].GradedStats[1]=1",
        "FieldPlots[2].GradedStats[2]=2.5", "FieldPlots[2].ScaledStatB=-4"}},
      {R"({"Spellpack": {"20": {"ItemId": 1030}}, "People": {"24": {"Fp": 7, "Name": "x"}}})",
       {"Spellpack[20].ItemId=1030", "People[24].Fp=7"}},
      // A text for a whole number, in a string, reads as set's text.
      {R"({"Money": "$FF", "Lumber": " 5", "Stone": "4294967295"})",
       {"Money=$FF", "Lumber=5", "Stone=4294967295"}},
  };
  // Each case uses folders of its own, such as "applied0", "set0" and "fresh0", because the demo
  // program refuses to replace an existing pair without --force.
  for (std::size_t i = 0; i < std::size(CASES); ++i) {
    const auto& c = CASES[i];
    SCOPED_TRACE(c.edits);
    const std::string applied = Demo("applied" + std::to_string(i));
    const std::string set = Demo("set" + std::to_string(i));
    const RunResult apply = Run({"apply", applied, WriteEdits("e.json", c.edits)});
    ASSERT_EQ(apply.status, 0) << apply.err;
    std::vector<std::string> args = {"set", set};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    ASSERT_EQ(Run(args).status, 0);
    EXPECT_EQ(ReadBytes(applied), ReadBytes(set));
    // Equal bytes alone would also come out if both commands did nothing, so the result must
    // differ from an untouched demo pair too.
    EXPECT_NE(ReadBytes(applied), ReadBytes(MakeDemo("fresh" + std::to_string(i))));
  }

  // An edited whole dump: the edit alone takes effect.
  const std::string save = Demo("whole");
  // The ordered JSON type keeps the keys in the order dump printed them, so the edited file
  // differs from the dump in its values and not in its layout.
  Json dump = Json::parse(Run({"dump", save}).out);
  dump["Storage"][989]["ItemId"] = 7;
  dump["Storage"][989]["Amount"] = 1;
  dump["Storage"][989]["Levels"][0] = 4;
  ASSERT_EQ(Run({"apply", save, WriteEdits("whole.json", dump.dump())}).status, 0);
  // The whole output of diff is compared, so any other value disturbed by applying the full dump
  // would show up as an extra line.
  EXPECT_EQ(Run({"diff", MakeDemo("plain"), save}).out,
            "Storage[989].ItemId: 0 -> 7\nStorage[989].Amount: 0 -> 1\n"
            "Storage[989].Levels[0]: 0 -> 4\n");
}

// A number of an edits file is read from its text as written, by the rules of set's text: the
// same texts are taken and refused, with the same words, whichever reader of the file reads it.
TEST_F(ApplyTest, NumbersReadAsSetReadsThem) {
  // The same save is the input of every run below. Results go to another file through -o, so no
  // accepted number changes the starting point of the next one.
  const std::string save = Demo("demo");
  const Bytes before = ReadBytes(save);
  const struct {
    const char* path;
    const char* edits;  // # stands for the text
    std::vector<const char*> texts;
  } CASES[] = {
      {"Money",
       R"({"Money": #})",
       {"5", "-0", "1e2", "5.0", "0.0", "-0.0", "16777217.0", "5e0", "-1", "1.5", "4294967296",
        "1e39", "99999999999999999999"}},
      {"RpMod", R"({"RpMod": #})", {"65535.0", "65536", "-65535"}},
      {"FieldPlots[0].GradedStats[0]",
       R"({"FieldPlots": [{"GradedStats": [#]}]})",
       {"16.9", "17", "1e1", "-0", "0.5"}},
      {"FieldPlots[0].ScaledStatB",
       R"({"FieldPlots": [{"ScaledStatB": #}]})",
       {"-0", "-4.0", "-4.5"}},
  };
  for (const auto& c : CASES) {
    for (const char* text : c.texts) {
      std::string edits = c.edits;
      // With the text 5.0, {"Money": #} becomes {"Money": 5.0}. The text is pasted in rather than
      // built as a JSON value, because a JSON library could print 5.0 or 1e2 in another form.
      edits.replace(edits.find('#'), 1, text);
      // With an escape in its first key the file goes to the other reader.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(edits[2]));
      for (const std::string& file : {edits, "{\"" + std::string(escape) + edits.substr(3)}) {
        SCOPED_TRACE(file);
        const std::string out = Path("out.sav").string();
        const RunResult apply = Run({"apply", save, WriteEdits("e.json", file), "-o", out});
        const RunResult set = Run({"set", save, c.path + std::string("=") + text, "-o", out});
        EXPECT_EQ(apply.status, set.status) << apply.err << set.err;
        // The messages are compared in full, for accepted texts as well: a warning or a different
        // wording from just one of the commands fails the test.
        EXPECT_EQ(apply.err, set.err);
      }
    }
  }
  EXPECT_EQ(ReadBytes(save), before);
}

TEST_F(ApplyTest, OneRefusedValueWritesNothingAndNamesItsPath) {
  const std::string save = Demo("demo");
  // get prints the name as a JSON string, so parsing its output removes the quotes. The name is
  // needed for the accepted edit at the end.
  const std::string name = Json::parse(Run({"get", save, "Animals[0].Name"}).out);
  const Bytes main_before = ReadBytes(save), system_before = ReadBytes(Path("demo/zq8s.sav"));
  const struct {
    std::string edits;
    const char* names;
  } CASES[] = {
      {R"({"Money": 1, "Level": -1})", "Level=-1: refused, out of range (0 to 4294967295)"},
      {R"({"Money": 1, "Mony": 2})", "Mony: unknown path"},
      {R"({"Backpack": {"60": {"ItemId": 1}}})", "Backpack[60]: unknown path"},
      {R"({"Backpack": {"03": {"ItemId": 1}}})", "Backpack[03]: unknown path"},
      {R"({"Backpack[3]": {"ItemId": 1}})", "unknown path"},
      {R"({"Backpack": {"3": {"ItemId": 1, "Colour": 2}}})", "Backpack[3].Colour: unknown path"},
      {R"({"Backpack": {"3": 5}})", "Backpack[3]: refused, an object is needed here"},
      {R"({"Money": {"value": 5}})", "Money: refused, a single value is needed here"},
      {R"({"Money": true})", "Money=true: refused, a number is needed here"},
      {R"({"Money": null})", "Money=null: refused"},
      {R"({"Money": 4294967296})", "Money=4294967296: refused, out of range (0 to 4294967295)"},
      {R"({"Money": 1.5})", "Money=1.5: refused, not a whole number"},
      {R"({"Money": 1e39})", "Money=1e39: refused, out of range (0 to 4294967295)"},
      {R"({"Money": 99999999999999999999})", "refused, out of range (0 to 4294967295)"},
      {R"({"Money": -1.5})", "Money=-1.5: refused, out of range (0 to 4294967295)"},
      {R"({"Backpack": {"0": {"ItemId": -1}}})", "ItemId=-1: refused, out of range (0 to 1082)"},
      {R"({"FieldPlots": {"0": {"ScaledStatB": -1e39}}})", "refused, out of range (-4.0 to 4.0)"},
      {R"({"FieldPlots": {"0": {"ScaledStatA": 9}}})", "FieldPlots[0].ScaledStatA=9: refused"},
      {R"({"Animals": {"0": {"Name": "Rex"}}})", "Animals[0].Name=Rex: refused"},
      {R"({"Backpack": {"0": {"Quality": 5}}})", "Backpack[0].Quality=5: refused, the slot"},
      {R"({"People": {"3": {"Nickname": "x"}}})", "People[3].Nickname: unknown path"},
      {R"({"Money": 1, "Backpack": {"3": {"ItemId": 1, "Amount": 10}}})",
       "Backpack[3].Amount=10: refused, out of range (0 to 9)"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.edits);
    // Runs in place, without -o, so a partly applied file would reach the save itself. Several
    // cases put a valid Money edit beside the refused one for this reason.
    const RunResult result = Run({"apply", save, WriteEdits("e.json", c.edits)});
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    // The expected text is a fragment, which lets a case leave out the start or the end of the
    // message.
    EXPECT_NE(result.err.find(c.names), std::string::npos) << result.err;
  }
  // One comparison after the loop is enough: nothing restores the pair between the cases, so a
  // value written by any of them would still be there.
  EXPECT_EQ(ReadBytes(save), main_before);
  EXPECT_EQ(ReadBytes(Path("demo/zq8s.sav")), system_before);

  // An animal's name that is given unchanged is accepted.
  const Json same = {{"Animals", {{"0", {{"Name", name}, {"Fp", 3}}}}}};
  // The file reads {"Animals": {"0": {"Name": ..., "Fp": 3}}}. The name Rex was refused for this
  // animal above, so it is the unchanged text that lets this one through.
  ASSERT_EQ(Run({"apply", save, WriteEdits("same.json", same.dump())}).status, 0);
  // Reading Fp back shows that the rest of the edit took effect and the file was not just
  // tolerated.
  EXPECT_EQ(Run({"get", save, "Animals[0].Fp"}).out, "3\n");
}

}  // namespace
}  // namespace zq8::testing
