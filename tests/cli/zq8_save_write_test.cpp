// zq8-save set and fix: an edit changes only its own bits and the checksums, a refused edit
// changes nothing, and the system save goes beside the main save written.
#include <gtest/gtest.h>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

// Bits of one byte that an edit may change.
struct ChangedBits {
  // Index of the byte counted from the start of the save image, the same index that ReadBytes
  // gives.
  std::size_t offset;
  // A set bit may change and a clear bit must stay: 0xF8 frees the upper five bits and holds the
  // lower three, which belong to something else.
  uint8_t mask;
};

// Builds one entry per byte with every bit free, for fields that fill their bytes: WholeBytes(76,
// 4) covers bytes 76 to 79. A count of 0 gives an empty list, which allows no change.
std::vector<ChangedBits> WholeBytes(std::size_t first, std::size_t count) {
  std::vector<ChangedBits> bits;
  for (std::size_t i = 0; i < count; ++i) bits.push_back({first + i, 0xFF});
  return bits;
}

// Every bit that differs between the two images lies in `allowed`.
void ExpectOnlyChanged(const Bytes& before, const Bytes& after,
                       const std::vector<ChangedBits>& allowed) {
  // The loops below index both images by the size of `before`, so unequal sizes must stop here.
  // The assertion leaves this helper alone; the calling test goes on to its next statement.
  ASSERT_EQ(before.size(), after.size());
  // Starting from zero means that a byte named by no entry has to be identical in both images.
  std::vector<uint8_t> masks(before.size(), 0);
  // Masks are joined with OR, so entries for the same byte add up instead of replacing each other.
  // Offsets are not checked against the size, so each entry must lie inside the image.
  for (const ChangedBits& bits : allowed) masks[bits.offset] |= bits.mask;
  for (std::size_t i = 0; i < before.size(); ++i) {
    // XOR leaves the bits that differ and the inverted mask drops those that may. With mask 0xF8,
    // 0x0B turning into 0x13 differs by 0x18, and 0x18 & 0x07 is 0, so it passes; 0x0B turning
    // into 0x0A leaves 0x01 and fails.
    EXPECT_EQ((before[i] ^ after[i]) & ~masks[i], 0) << "byte " << i;
  }
}

class WriteCommandsTest : public ToolTest {
 protected:
  // Copies a save pair into a new folder and returns the main save's path there.
  std::string CopyPair(const std::string& main, const std::string& folder) const {
    // The target folder has to exist before the copies, since copy_file does not create parent
    // folders.
    std::filesystem::create_directories(Path(folder));
    const std::filesystem::path target = Path(folder) / std::filesystem::path(main).filename();
    // copy_file throws when the target is already there, so every call within a test needs a
    // folder name of its own.
    std::filesystem::copy_file(main, target);
    // The system save keeps its fixed name, because the tool looks for it beside the main save.
    // This copy throws if the source has none, so the helper suits complete pairs.
    std::filesystem::copy_file(std::filesystem::path(main).parent_path() / "zq8s.sav",
                               Path(folder) / "zq8s.sav");
    return target.string();
  }
  // Depends on the folder alone: the main save's own file name plays no part, so two main saves in
  // one folder share the result.
  static std::string SystemBeside(const std::string& main) {
    return (std::filesystem::path(main).parent_path() / "zq8s.sav").string();
  }
  // The demo save, and a random save already written back once (so that only the edit differs).
  std::vector<std::string> Bases() const {
    const std::string random = MakeRandom("random", 23);
    // The first write-back may alter more than the checksums of a random save, so it is done here,
    // before the "before" images are read. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    EXPECT_EQ(Run({"fix", random}).status, 0);
    // The demo must stay first: the demo_only cases are recognised by index 0.
    return {MakeDemo("demo"), random};
  }
};

// Each case works on its own copy of a base pair: set one field, read it back in a second run,
// then compare both files with the images taken before. The read-back shows that the value
// arrived, and the masks show that nothing around it moved.
TEST_F(WriteCommandsTest, SetChangesOnlyItsFieldAndTheChecksums) {
  // For an edit that belongs to the other file of the pair; that file may then differ in its
  // checksum bytes and nowhere else.
  const std::vector<ChangedBits> NONE;
  const struct {
    const char* assignment;
    // What get prints, without the newline. It is the stored value, which can differ from the text
    // that was set: 16.9 comes back as 16.898039, which is 16 + 229/255.
    const char* read_back;
    // Lists the field's bits without the checksum bytes, which are added for every case further
    // down. An ItemId, for instance, has 0xFF and 0x07, eleven bits, so the upper five bits of its
    // second byte must survive.
    std::vector<ChangedBits> main_bits;
    std::vector<ChangedBits> system_bits;
    bool demo_only;  // needs a slot as the demo has it
  } CASES[] = {
      {"Money=123456", "123456", WholeBytes(76, 4), NONE, false},
      {"RpMod=65535", "65535", WholeBytes(94, 2), NONE, false},
      {"Level=1", "1", WholeBytes(108, 4), NONE, false},
      {"PrincePoints=$FFFFFFFF", "4294967295", WholeBytes(132756, 4), NONE, false},
      {"Skills[3].Level=77", "77", WholeBytes(22908, 2), NONE, false},
      {"Skills[37].Value=5", "5", WholeBytes(23184, 4), NONE, false},
      {"Backpack[5].ItemId=700", "700", {{23652, 0xFF}, {23653, 0x07}}, NONE, false},
      {"Backpack[5].Levels[0]=10", "10", {{23656, 0x0F}}, NONE, true},
      {"Backpack[0].Amount=2", "2", {{23513, 0xF8}}, NONE, true},
      {"Equipment[0].Rarity=200", "200", {{23213, 0xFC}, {23214, 0x03}}, NONE, true},
      {"Equipment[0].Quality=150", "150", {{23210, 0xFF}}, NONE, true},
      {"Equipment[1].Crafted=1", "1", {{23234, 0x01}}, NONE, true},
      {"Spellpack[3].ItemId=1082", "1082", {{25198, 0xFF}, {25199, 0x07}}, NONE, false},
      {"Spellpack[0].Level=10", "10", {{25193, 0xF8}}, NONE, true},
      {"People[24].Fp=%101", "5", WholeBytes(122720, 2), NONE, false},
      {"People[0].Level=2", "2", WholeBytes(308, 4), NONE, false},
      {"Animals[199].Level=1", "1", WholeBytes(22808, 2), NONE, false},
      {"Animals[0].Fp=&17", "15", WholeBytes(114120, 2), NONE, false},
      {"FieldPlots[161].GradedStats[4]=16.9",
       "16.898039",
       {{112845, 0xF0}, {112850, 0xFF}},
       NONE,
       false},
      {"FieldPlots[160].GradedStats[1]=17", "17", {{112835, 0xF0}, {112831, 0xFF}}, NONE, false},
      {"FieldPlots[0].ScaledStatB=-4", "-4", {{110261, 0xF8}, {110262, 0x3F}}, NONE, false},
      {"FieldPlots[0].SmallStatA=200", "200", {{110266, 0xFF}}, NONE, false},
      {"ExtraOrders=0", "0", NONE, {{9, 0x10}}, false},
  };
  const std::vector<std::string> bases = Bases();
  for (std::size_t b = 0; b < bases.size(); ++b) {
    // One image per base serves all cases, which holds because set runs on copies and leaves the
    // base untouched.
    const Bytes main_before = ReadBytes(bases[b]);
    const Bytes system_before = ReadBytes(SystemBeside(bases[b]));
    for (std::size_t i = 0; i < std::size(CASES); ++i) {
      const auto& c = CASES[i];
      if (c.demo_only && b != 0) continue;
      SCOPED_TRACE(bases[b] + " " + c.assignment);
      // Base and case number together make the folder unique, such as "case1-4", as CopyPair
      // needs.
      const std::string save =
          CopyPair(bases[b], "case" + std::to_string(b) + "-" + std::to_string(i));
      const RunResult set = Run({"set", save, c.assignment});
      // A failed set ends the whole test here, since the comparisons below would say nothing
      // useful about a file that was not written.
      ASSERT_EQ(set.status, 0) << set.err;
      // Everything before the first '=' is the path, so "Backpack[5].ItemId=700" is read back as
      // "Backpack[5].ItemId".
      const std::string path =
          std::string(c.assignment).substr(0, std::string(c.assignment).find('='));
      EXPECT_EQ(Run({"get", save, path}).out, c.read_back + std::string("\n"));
      // The table is const and its lists are shared by both bases, so the checksum bytes are added
      // to copies.
      std::vector<ChangedBits> main_bits = c.main_bits, system_bits = c.system_bits;
      // The checksum sits in bytes 0 to 3 of the main save and in bytes 4 to 7 of the system save.
      // The masks permit a change there without demanding one; whether the sums are right is left
      // to the check command below.
      for (const ChangedBits& bits : WholeBytes(0, 4)) main_bits.push_back(bits);
      for (const ChangedBits& bits : WholeBytes(4, 4)) system_bits.push_back(bits);
      ExpectOnlyChanged(main_before, ReadBytes(save), main_bits);
      ExpectOnlyChanged(system_before, ReadBytes(SystemBeside(save)), system_bits);
      EXPECT_EQ(Run({"check", save}).status, 0);
    }
  }
}

// The prefixes $, 0x, 0X and x mean hexadecimal, % binary and & octal, so &17 is 1 * 8 + 7 = 15.
// Blanks around the number and a plus sign are accepted, and the last case is the largest 32-bit
// value.
TEST_F(WriteCommandsTest, WholeNumbersAreReadAsInTheEditBoxes) {
  const std::string save = MakeDemo("demo");
  const struct {
    const char* text;
    const char* value;
  } CASES[] = {{"$FF", "255"}, {"0xff", "255"}, {"0XFF", "255"},
               {"x10", "16"},  {"%101", "5"},   {"&17", "15"},
               {" +7 ", "7"},  {"007", "7"},    {"4294967295", "4294967295"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    // All cases write to the same save, one after the other. A set that finds its value already
    // stored, as 0xff does after $FF, still has to exit with 0.
    ASSERT_EQ(Run({"set", save, std::string("Money=") + c.text}).status, 0);
    EXPECT_EQ(Run({"get", save, "Money"}).out, c.value + std::string("\n"));
  }
}

// Every case must fail with status 2 and one line that names the reason, both when writing in
// place and when writing elsewhere with -o.
TEST_F(WriteCommandsTest, RefusedEditsWriteNothing) {
  const std::string save = MakeDemo("demo");
  // The folder must exist beforehand; otherwise -o could fail for want of a folder, and is_empty
  // would have nothing to look at.
  std::filesystem::create_directories(Path("out"));
  const std::string out = Path("out/edited.sav").string();
  // Taken once and compared after the last case, so a mismatch at the end does not tell which case
  // wrote.
  const Bytes main_before = ReadBytes(save);
  const Bytes system_before = ReadBytes(Path("demo/zq8s.sav"));
  const struct {
    // Passed together to one command. Cases with a good edit first, such as Money=5 before
    // Level=x, show that one refusal discards the others too.
    std::vector<std::string> assignments;
    const char* names;  // a part of the line that says what went wrong
  } CASES[] = {
      // A number no value can hold is out of the field's own range, however it is written.
      {{"Money=-1"}, "Money=-1: refused, out of range (0 to 4294967295)"},
      {{"Money=99999999999999999999"}, "refused, out of range (0 to 4294967295)"},
      {{"Money=1e39"}, "Money=1e39: refused, out of range (0 to 4294967295)"},
      {{"Money=-1.5"}, "out of range (0 to 4294967295)"},
      {{"Backpack[0].ItemId=-1"}, "out of range (0 to 1082)"},
      {{"Spellpack[0].ItemId=-3"}, "out of range (0 or 1024 to 1082)"},
      {{"FieldPlots[0].ScaledStatB=1e39"}, "ScaledStatB=1e39: refused, out of range (-4.0 to 4.0)"},
      {{"Money=-0"}, "not a whole number"},
      {{"Money=1e3"}, "not a whole number"},
      {{"Money=4294967296"}, "Money=4294967296: refused, out of range (0 to 4294967295)"},
      {{"RpMod=99999999999"}, "out of range (0 to 65535)"},
      {{"Money=1.5"}, "not a whole number"},
      {{"Money=12a"}, "not a whole number"},
      {{"Money="}, "not a whole number"},
      {{"Money=$"}, "not a whole number"},
      {{"Money"}, "Money: expected PATH=VALUE"},
      {{"RpMod=65536"}, "out of range (0 to 65535)"},
      {{"Skills[0].Level=70000"}, "out of range"},
      {{"Backpack[0].ItemId=1083"}, "out of range (0 to 1082)"},
      {{"Backpack[0].ItemId=99999"}, "out of range (0 to 1082)"},
      {{"Backpack[0].Amount=10"}, "out of range (0 to 9)"},
      // An amount the item editor would not give the slot's item: a stack of none, two swords.
      {{"Backpack[0].Amount=0"},
       "Backpack[0].Amount=0: refused, out of range (1 to 9 for an item that stacks, 1 for any "
       "other item, 0 to 9 in an empty slot)"},
      {{"Equipment[1].Amount=2"}, "Equipment[1].Amount=2: refused, out of range (1 to 9 for"},
      {{"Backpack[20].Amount=3", "Backpack[20].ItemId=400"}, "Backpack[20].Amount=3: refused"},
      {{"Backpack[0].Levels[0]=0"}, "out of range (1 to 10)"},
      {{"Backpack[0].Levels[0]=11"}, "out of range (1 to 10)"},
      {{"Equipment[0].Quality=151"}, "out of range (0 to 150)"},
      {{"Equipment[0].Rarity=201"}, "out of range (0 to 200)"},
      {{"Backpack[0].Crafted=2"}, "out of range (0 to 1)"},
      {{"Spellpack[0].ItemId=1023"}, "out of range (0 or 1024 to 1082)"},
      {{"Bookshelf[0].ItemId=5"}, "out of range (0 or 1024 to 1082)"},
      {{"Spellpack[0].Level=0"}, "out of range (1 to 10)"},
      {{"FieldPlots[0].SmallStatA=256"}, "out of range (0 to 255)"},
      {{"FieldPlots[0].SmallStatB=64"}, "out of range (0 to 63)"},
      {{"FieldPlots[0].GradedStats[0]=17.01"}, "out of range (1.0 to 17.0)"},
      {{"FieldPlots[0].GradedStats[0]=0.99"}, "out of range"},
      {{"FieldPlots[0].GradedStats[0]=nan"}, "GradedStats[0]=nan: refused"},
      {{"FieldPlots[0].GradedStats[0]=1e1"}, "not a decimal number"},
      {{"FieldPlots[0].ScaledStatA=-0.5"}, "out of range (0.0 to 8.0)"},
      {{"FieldPlots[0].ScaledStatA=8.01"}, "out of range"},
      {{"FieldPlots[0].ScaledStatB=4.001"}, "out of range (-4.0 to 4.0)"},
      {{"FieldPlots[0].ScaledStatC=-2.1"}, "out of range (-2.0 to 2.0)"},
      {{"FieldPlots[0].ScaledStatD=inf"}, "refused"},
      {{"Animals[0].Name=Bob"}, "Animals[0].Name=Bob: refused, an animal's name is not editable"},
      {{"Animals[0].Name=\"Bob\""}, "refused, an animal's name is not editable"},
      {{"Nothing=1"}, "Nothing: unknown path"},
      {{"Money=5", "Backpack[60].ItemId=1"}, "Backpack[60].ItemId: unknown path"},
      {{"Money=5", "Level=x"}, "Level=x"},
      // Values the slot would not keep: they are refused rather than lost on saving.
      {{"Backpack[0].Quality=5"}, "Backpack[0].Quality=5: refused, the slot would not keep it"},
      {{"Backpack[0].Levels[5]=3"}, "Backpack[0].Levels[5]=3: refused"},
      {{"Backpack[8].Levels[0]=3"}, "Backpack[8].Levels[0]=3: refused"},
      {{"Equipment[0].Levels[1]=4"}, "Equipment[0].Levels[1]=4: refused"},
      {{"Backpack[0].Levels[2]=9", "Backpack[0].Amount=2"}, "Backpack[0].Levels[2]=9: refused"},
      {{"Spellpack[0].ItemId=0", "Spellpack[0].Level=4"}, "Spellpack[0].Level=4: refused"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::PrintToString(c.assignments));
    // The in-place run comes first and then the run with -o, on the same save; neither may leave a
    // trace for the next case.
    for (const bool elsewhere : {false, true}) {
      std::vector<std::string> args = {"set", save};
      args.insert(args.end(), c.assignments.begin(), c.assignments.end());
      if (elsewhere) args.insert(args.end(), {"-o", out});
      const RunResult result = Run(args);
      EXPECT_EQ(result.status, 2);
      EXPECT_TRUE(IsOneLine(result.err)) << result.err;
      // rfind with start position 0 can match at the very beginning alone, so this tests that the
      // line starts with the prefix.
      EXPECT_EQ(result.err.rfind("zq8-save: ", 0), 0u) << result.err;
      EXPECT_NE(result.err.find(c.names), std::string::npos) << result.err;
    }
    // Looking at the whole folder rather than at one file name also catches a system save or a
    // temporary file left behind.
    EXPECT_TRUE(std::filesystem::is_empty(Path("out")));
  }
  EXPECT_EQ(ReadBytes(save), main_before);
  EXPECT_EQ(ReadBytes(Path("demo/zq8s.sav")), system_before);
}

TEST_F(WriteCommandsTest, SeveralEditsApplyTogether) {
  const std::string save = MakeDemo("demo");
  // The order does not matter: the levels are checked against the amount set with them.
  ASSERT_EQ(Run({"set", save, "Backpack[20].Levels[3]=7", "Backpack[20].ItemId=10",
                 "Backpack[20].Amount=4", "Spellpack[20].ItemId=1030"})
                .status,
            0);
  // get prints one line per path in the order asked. Levels[3] is the fourth level, so it counts
  // because the amount set with it is 4; with an amount of 3 the slot would have no place for it.
  EXPECT_EQ(Run({"get", save, "Backpack[20].Amount", "Backpack[20].Levels[3]",
                 "Backpack[20].Levels[0]", "Spellpack[20].Level"})
                .out,
            "4\n7\n1\n1\n");  // new levels and a new spell start at level 1
}

// Follows both halves of a pair to another folder: the sources must keep their bytes while the
// copies carry the edits.
TEST_F(WriteCommandsTest, OutputGoesElsewhereWithTheSystemSaveBesideIt) {
  const std::string save = MakeDemo("demo");
  const Bytes main_before = ReadBytes(save);
  const Bytes system_before = ReadBytes(Path("demo/zq8s.sav"));
  std::filesystem::create_directories(Path("other"));
  const std::string out = Path("other/slot.sav").string();

  // The two edits land in different files, Money in the main save and ExtraOrders in the system
  // save, so both outputs are exercised by one command.
  ASSERT_EQ(Run({"set", save, "Money=42", "ExtraOrders=0", "-o", out}).status, 0);
  EXPECT_EQ(ReadBytes(save), main_before);
  EXPECT_EQ(ReadBytes(Path("demo/zq8s.sav")), system_before);
  // Reading ExtraOrders through slot.sav works because the system save was written beside it,
  // whatever the main save is called.
  EXPECT_EQ(Run({"get", out, "Money", "ExtraOrders"}).out, "42\n0\n");
  EXPECT_EQ(Run({"check", out}).status, 0);

  // The folder "copy" does not exist yet and the tool does not create it, so this is an error. The
  // same command succeeds once the folder is there.
  ASSERT_EQ(Run({"fix", save, "--output", Path("copy/x.sav").string()}).status, 2);
  std::filesystem::create_directories(Path("copy"));
  ASSERT_EQ(Run({"fix", save, "--output", Path("copy/x.sav").string()}).status, 0);
  // The demo needs no repair, so fix with an output yields plain copies of both files.
  EXPECT_EQ(ReadBytes(Path("copy/x.sav")), main_before);
  EXPECT_EQ(ReadBytes(Path("copy/zq8s.sav")), system_before);
}

TEST_F(WriteCommandsTest, WithoutSystemSaveOnlyTheMainSaveIsWritten) {
  std::filesystem::create_directories(Path("alone"));
  // Copies the main save alone, leaving the new folder without a system save.
  std::filesystem::copy_file(MakeDemo("demo"), Path("alone/zq8a.sav"));
  const std::string save = Path("alone/zq8a.sav").string();
  // ExtraOrders is kept in the system save, so without one there is nowhere to store it and the
  // edit is refused by name.
  const RunResult refused = Run({"set", save, "ExtraOrders=1"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("ExtraOrders=1: refused, no system save"), std::string::npos);
  // An edit that needs the main save alone still goes through, and it must not bring a system save
  // into being.
  ASSERT_EQ(Run({"set", save, "Money=9"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("alone/zq8s.sav")));
}

TEST_F(WriteCommandsTest, FixRecomputesTheChecksums) {
  const std::string random = MakeRandom("random", 29);
  const Bytes before = ReadBytes(random);
  // A fresh random save has wrong checksums, which check reports as 1; status 2 is for commands
  // that fail or are refused.
  EXPECT_EQ(Run({"check", random}).status, 1);
  ASSERT_EQ(Run({"fix", random}).status, 0);
  EXPECT_EQ(Run({"check", random}).status, 0);
  // The size is all that is compared, since a first write-back may change other bytes of random
  // data. The demo below gets the strict comparison.
  EXPECT_EQ(ReadBytes(random).size(), before.size());

  // A save that was written already comes back byte for byte.
  const std::string demo = MakeDemo("demo");
  const Bytes demo_before = ReadBytes(demo);
  ASSERT_EQ(Run({"fix", demo}).status, 0);
  EXPECT_EQ(ReadBytes(demo), demo_before);
}

// The system save is written beside the output as zq8s.sav, so a main save of that name would
// claim the same path. Both fix and set have to refuse it.
TEST_F(WriteCommandsTest, RefusesToWriteAMainSaveNamedAsTheSystemSave) {
  const std::string save = MakeDemo("demo");
  std::filesystem::create_directories(Path("other"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"fix", save, "-o", Path("other/zq8s.sav").string()},
        std::vector<std::string>{"set", save, "Money=1", "-o", Path("other/zq8s.sav").string()}}) {
    const RunResult result = Run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    // Neither half of the pair may have been written before the refusal.
    EXPECT_TRUE(std::filesystem::is_empty(Path("other")));
  }
}

}  // namespace
}  // namespace zq8::testing
