// zq8-save at its edges: every printed value sets back unchanged, an empty output path, several
// saves at once, damaged saves and inputs that must end in one line of error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli/tool_runner.h"

namespace zq8::testing {
namespace {

using Json = nlohmann::ordered_json;

// The path of every value of a dump ("Backpack[5].Levels[2]"), in dump order.
void CollectPaths(const Json& node, const std::string& path, std::vector<std::string>& paths) {
  // Walks down to the single values. A key is joined with a dot except at the top, where the path
  // is still empty, and an array element adds its index: {"Money": 1, "Skills": [{"Level": 2}]}
  // gives Money and Skills[0].Level. An empty object or array gives no path.
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      CollectPaths(it.value(), path.empty() ? it.key() : path + "." + it.key(), paths);
    }
  } else if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i) {
      CollectPaths(node[i], path + "[" + std::to_string(i) + "]", paths);
    }
  } else {
    paths.push_back(path);
  }
}

// The line ends are dropped and a final one adds no empty line: "a\nb\n" gives two lines and an
// empty text gives none. The tests that count output lines depend on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class EdgesTest : public ToolTest {
 protected:
  // Runs `command SAVE <args...>` over the arguments in slices short enough for one command line.
  std::vector<RunResult> RunInSlices(const std::string& command, const std::string& save,
                                     const std::vector<std::string>& args,
                                     const std::vector<std::string>& after = {}) const {
    // RunProgram passes the whole command to the shell as one string, which Linux usually limits
    // to 128 KiB. With 3000 arguments that leaves about 43 bytes for each, quotes and space
    // included.
    constexpr std::size_t SLICE = 3000;
    std::vector<RunResult> results;
    // 7000 arguments run as 0 to 2999, 3000 to 5999 and 6000 to 6999. The results keep this order,
    // and an empty list runs nothing.
    for (std::size_t first = 0; first < args.size(); first += SLICE) {
      std::vector<std::string> slice = {command, save};
      slice.insert(slice.end(), args.begin() + first,
                   args.begin() + std::min(args.size(), first + SLICE));
      // The trailing options are repeated in every slice, since each slice is a separate run of
      // the tool.
      slice.insert(slice.end(), after.begin(), after.end());
      results.push_back(Run(slice));
    }
    return results;
  }
};

// Raw bytes no editor would write: every field at its widest, at zero, alternating, random. Each
// value get prints, set back as it is printed, is accepted and changes no byte.
TEST_F(EdgesTest, EveryPrintedValueSetsBackWithoutChangingAByte) {
  const struct {
    const char* what;
    uint8_t main_byte, system_byte;  // 0 and 0 with seed: random
    uint32_t seed;
  } CASES[] = {
      {"all ones", 0xFF, 0xFF, 0},
      {"all zeros", 0x00, 0x00, 0},
      {"alternating", 0xAA, 0x55, 0},
      {"random", 0, 0, 41},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    const std::string folder = Path(c.what).string();
    // WriteBytes does not create folders and reports no failure, so the folder has to exist first.
    std::filesystem::create_directories(folder);
    const std::string save = folder + "/zq8a.sav";
    // The seed decides: 41 gives random bytes, with 42 for the system save, while 0 fills each
    // file with its one byte. The "all zeros" case therefore needs no special treatment.
    WriteBytes(save, c.seed ? RandomBytes(140064, c.seed) : Bytes(140064, c.main_byte));
    WriteBytes(folder + "/zq8s.sav",
               c.seed ? RandomBytes(508, c.seed + 1) : Bytes(508, c.system_byte));
    ASSERT_EQ(Run({"fix", save, "--no-backup"}).status, 0);  // the form every write gives
    const Bytes main_before = ReadBytes(save), system_before = ReadBytes(folder + "/zq8s.sav");

    std::vector<std::string> paths;
    CollectPaths(Json::parse(Run({"dump", save}).out), "", paths);
    std::vector<std::string> assignments;
    for (const RunResult& get : RunInSlices("get", save, paths)) {
      ASSERT_EQ(get.status, 0) << get.err;
      for (const std::string& line : Lines(get.out)) {
        // The number of assignments so far is the index of the path this line belongs to, across
        // slices too: the first line of the second slice goes with paths[3000]. This needs exactly
        // one printed line for each path.
        assignments.push_back(paths[assignments.size()] + "=" + line);
      }
    }
    // A missing line would have paired later values with the wrong paths, so the test stops here
    // before setting anything.
    ASSERT_EQ(assignments.size(), paths.size());
    for (const RunResult& set : RunInSlices("set", save, assignments, {"--no-backup"})) {
      EXPECT_EQ(set.status, 0) << set.err;
    }
    EXPECT_EQ(ReadBytes(save), main_before);
    EXPECT_EQ(ReadBytes(folder + "/zq8s.sav"), system_before);
  }
}

TEST_F(EdgesTest, AnEmptyOutputPathIsRefusedAndNothingIsWritten) {
  const std::string save = MakeDemo("demo");
  std::filesystem::create_directories(Path("edits"));
  std::ofstream(Path("edits/e.json")) << R"({"Money": 5})";
  const Bytes before = ReadBytes(save);
  // The elements spell out their type because a loop over a braced list has to deduce it, and
  // nested braces alone have none.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"set", save, "Money=5", "-o", ""},
        std::vector<std::string>{"fix", save, "--output", ""},
        std::vector<std::string>{"apply", save, Path("edits/e.json").string(), "-o", ""}}) {
    SCOPED_TRACE(args[0]);
    const RunResult result = Run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    EXPECT_NE(result.err.find("the output path is empty"), std::string::npos) << result.err;
  }
  // Each command was given a real change or a valid save, so this shows that an empty path does
  // not fall back to writing in place.
  EXPECT_EQ(ReadBytes(save), before);
}

TEST_F(EdgesTest, CheckAndFixTakeSeveralSavesAndReportTheWorst) {
  const std::string demo = MakeDemo("demo");
  const std::string random = MakeRandom("random", 31);
  const std::string missing = Path("missing/zq8a.sav").string();
  // The same pair given twice has its system save reported once: two main lines and one system
  // line make 3. Two different pairs make 4, and a missing save adds nothing to standard output,
  // only an error line.
  const struct {
    std::vector<std::string> saves;
    int status;
    std::size_t out_lines;  // one per main save read, one per system save beside them
  } CASES[] = {
      {{demo, demo}, 0, 3},
      {{demo, random}, 1, 4},
      {{random, missing, demo}, 2, 4},
      {{missing}, 2, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::PrintToString(c.saves));
    std::vector<std::string> args = {"check"};
    args.insert(args.end(), c.saves.begin(), c.saves.end());
    const RunResult check = Run(args);
    EXPECT_EQ(check.status, c.status);
    EXPECT_EQ(Lines(check.out).size(), c.out_lines) << check.out;
    // In this table status 2 comes only from the missing save; the mismatched checksums of the
    // random pair give 1.
    const bool any_missing = c.status == 2;
    EXPECT_EQ(check.err.empty(), !any_missing);
    if (any_missing) {
      EXPECT_TRUE(IsOneLine(check.err)) << check.err;
      EXPECT_NE(check.err.find(missing), std::string::npos);
    }
  }

  // fix writes each save it can read (one whose checksums are right needs no change), reports
  // one line each and ends with the worst status.
  const RunResult fix = Run({"fix", random, missing, demo, "--no-backup"});
  EXPECT_EQ(fix.status, 2);
  // The order follows the arguments, and demo is still handled after the missing save between the
  // two.
  EXPECT_EQ(fix.out, random + ": written with its checksums recomputed\n" + demo + ": no change\n");
  // The random pair gave status 1 before; fix has now brought both of its files into order.
  EXPECT_EQ(Run({"check", random, demo}).status, 0);
  // One output path cannot take two saves, so the run is refused before the file is created.
  const RunResult several_to_one = Run({"fix", random, demo, "-o", Path("one.sav").string()});
  EXPECT_EQ(several_to_one.status, 2);
  EXPECT_FALSE(std::filesystem::exists(Path("one.sav")));
}

TEST_F(EdgesTest, ReadingADamagedSaveWarnsButStillPrints) {
  const std::string demo = MakeDemo("demo");
  // The intact pair gives no warning, so the ones expected below come from the damage.
  EXPECT_EQ(Run({"dump", demo}).err, "");
  Bytes system = ReadBytes(Path("demo/zq8s.sav"));
  // Flipping a bit changes the byte whatever its value was, while the stored checksum stays as it
  // is.
  system[100] ^= 0x40;
  WriteBytes(Path("demo/zq8s.sav"), system);
  const std::string random = MakeRandom("random", 37);
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> warned;
  } CASES[] = {
      {{"dump", demo}, {Path("demo/zq8s.sav").string()}},
      {{"get", demo, "Money"}, {Path("demo/zq8s.sav").string()}},
      {{"get", random, "Money"}, {random, Path("random/zq8s.sav").string()}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult result = Run(c.args);
    // A checksum mismatch is only a warning here: the status stays 0, unlike with check, which
    // gives 1 for the random pair.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.out.empty());
    const std::vector<std::string> lines = Lines(result.err);
    // Stops the test on a different count, because the loop below uses the line number as an index
    // into the expected files.
    ASSERT_EQ(lines.size(), c.warned.size()) << result.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], "zq8-save: warning: " + c.warned[i] +
                              ": the stored checksum does not match; the file may be damaged or "
                              "edited by another tool");
    }
  }
}

// Whatever the input, the tool ends with one line on standard error and status 2, never with an
// uncaught exception or a signal.
TEST_F(EdgesTest, HostileInputsEndInOneLineOfError) {
  const std::string demo = MakeDemo("demo");
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name).string();
  };
  // 200000 nested arrays can exhaust the stack of a reader that calls itself for each level. The
  // expected answer is the ordinary refusal of an array where a single value belongs.
  const std::string deep = write(
      "deep.json", "{\"Money\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
  const std::string huge = write("huge.json", "");
  // 1 << 30 is 1073741824, the size the expected message quotes.
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // sparse
  // A plain open of a FIFO for reading waits for a writer, and there is none here, so a tool that
  // did not look at the kind of file first could hang.
  ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
  // The arguments of 100000 characters stay below the usual 128 KiB limit for one string, so they
  // do reach the tool and are not stopped by the system.
  const struct {
    std::vector<std::string> args;
    const char* names;
  } CASES[] = {
      {{"apply", demo, deep}, "Money: refused, a single value is needed here"},
      {{"apply", demo, huge}, "huge.json: is 1073741824 bytes long"},
      {{"apply", demo, Path("fifo.json").string()}, "fifo.json: is not a regular file"},
      {{"apply", demo, Path("demo").string()}, "demo: is a folder"},
      {{"apply", demo, write("broken.json", "{\"Money\": ")}, "broken.json: not JSON"},
      {{"apply", demo, write("list.json", "[1, 2]")}, "must be a JSON object"},
      {{"apply", demo, write("bad.json", "\"\xFF\"")}, "bad.json: not JSON"},
      {{"get", demo, std::string(100000, 'x')}, "unknown path"},
      {{"set", demo, "Money=" + std::string(100000, '9')}, "not a whole number"},
      {{"set", demo, "=5"}, ": unknown path"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back().substr(0, 40));
    const RunResult result = Run(c.args);
    // A crash cannot pass for a refusal: the shell reports a signal as 128 plus its number, and
    // RunProgram gives -1 when the shell itself does not exit normally.
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err.substr(0, 400);
    EXPECT_NE(result.err.find(c.names), std::string::npos) << result.err.substr(0, 400);
  }
}

TEST_F(EdgesTest, DemoSaveReplacesAPairOnlyWhenForced) {
  const std::string save = MakeDemo("demo");
  // Ten bytes of 1 cannot be mistaken for a demo save of 140064 bytes, so the comparison after the
  // refusal shows whether the file was touched.
  WriteBytes(save, Bytes(10, 1));
  const RunResult refused = RunProgram(ZQ8_DEMO_EXE, {Path("demo").string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadBytes(save), Bytes(10, 1));

  std::filesystem::create_directories(Path("system-only"));
  WriteBytes(Path("system-only/zq8s.sav"), Bytes(3, 1));
  // A system save alone is enough for a refusal, even with no main save beside it.
  EXPECT_EQ(RunProgram(ZQ8_DEMO_EXE, {Path("system-only").string()}).status, 2);
  EXPECT_EQ(ReadBytes(Path("system-only/zq8s.sav")), Bytes(3, 1));

  ASSERT_EQ(RunProgram(ZQ8_DEMO_EXE, {"--force", Path("demo").string()}).status, 0);
  // The marker bytes are gone and the forced result equals a pair written into a new folder.
  EXPECT_EQ(ReadBytes(save), ReadBytes(MakeDemo("fresh")));
}

}  // namespace
}  // namespace zq8::testing
