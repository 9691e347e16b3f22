// zq8-save's output and messages: a failed write to standard output is an error, help describes
// each command, a file name that looks like an option gets a hint, a failed backup names real
// paths.
#include <gtest/gtest.h>
#include <linux/fs.h>

#include <regex>

#include "tests/cli/tool_runner.h"
#include "tests/core/save/file_test_support.h"

namespace zq8::testing {
namespace {

const std::vector<std::string> COMMANDS = {"help",  "dump", "get",   "set",
                                           "apply", "fix",  "check", "diff"};

class MessagesTest : public ToolTest {
 protected:
  // Runs zq8-save with `prefix` before it in the shell command (a folder change, a variable).
  RunResult RunWith(const std::string& prefix, const std::vector<std::string>& args) const {
    return RunProgram(prefix + " " + ZQ8_SAVE_EXE, args);
  }
};

// Every command that prints, whatever it prints and however much: a write that fails, at once or
// only at the final flush, turns the command's status into 2 with one line that says why.
TEST_F(MessagesTest, OutputThatCannotBeWrittenIsAnError) {
  const std::string save = MakeDemo("demo");
  const std::string other = MakeRandom("random", 5);
  const std::vector<std::vector<std::string>> CASES = {
      {"dump", save},  {"get", save, "Money"}, {"get", save, "Backpack"},
      {"check", save}, {"diff", save, other},  {"fix", other, "--no-backup"},
      {"help"},        {"help", "set"},        {"--help"},
      {"--version"},   {"set", "--help"},
  };
  for (const auto& args : CASES) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult result = Run(args, ">/dev/full");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "zq8-save: write error: No space left on device\n");
  }
  // With standard output closed, what would be printed is lost: an error too. A command that
  // prints nothing does not need it.
  const RunResult closed = Run({"get", save, "Money"}, ">&-");
  EXPECT_EQ(closed.status, 2);
  EXPECT_EQ(closed.err, "zq8-save: write error: Bad file descriptor\n");
  const RunResult quiet = Run({"set", save, "Money=77", "--no-backup"}, ">&-");
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(Run({"get", save, "Money"}).out, "77\n");
  // The same command into an ordinary file succeeds.
  EXPECT_EQ(Run({"dump", save}, ">'" + Path("all.json").string() + "'").status, 0);
  EXPECT_GT(std::filesystem::file_size(Path("all.json")), 100000u);
}

// A dump of about 2 MB into a file on a full disk: the file holds only a part, and the command
// says so instead of reporting success.
TEST_F(MessagesTest, ADumpOntoAFullDiskFails) {
  const std::string save = MakeDemo("demo");
  const std::filesystem::path disk = Path("disk");
  std::filesystem::create_directories(disk);
  const std::string mount = "mount -t tmpfs -o size=64k tmpfs '" + disk.string() + "' 2>/dev/null";
  if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "mounting a small tmpfs is not permitted";
  const RunResult result = Run({"dump", save}, ">'" + (disk / "all.json").string() + "'");
  const std::size_t written = std::filesystem::file_size(disk / "all.json");
  std::system(("umount '" + disk.string() + "'").c_str());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "zq8-save: write error: No space left on device\n");
  EXPECT_LE(written, 64u * 1024u);
}

TEST_F(MessagesTest, HelpDescribesOneCommand) {
  for (const std::string& command : COMMANDS) {
    SCOPED_TRACE(command);
    const RunResult help = Run({"help", command});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Usage: zq8-save " + command), std::string::npos) << help.out;
    EXPECT_EQ(help.out, Run({command, "--help"}).out);
  }
  const RunResult all = Run({"help"});
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("Usage: zq8-save [OPTIONS] SUBCOMMAND"), std::string::npos) << all.out;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"help", "sett"}, {"help", "set", "get"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const RunResult wrong = Run(args);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(IsOneLine(wrong.err)) << wrong.err;
    EXPECT_EQ(wrong.out, "");
  }
  EXPECT_EQ(Run({"help", "sett"}).err, "zq8-save: sett: unknown command; see zq8-save --help\n");
}

// A save whose name starts with '-' is read as an option; the error says to put "--" first, and
// with it the file is read.
TEST_F(MessagesTest, ADashedFileNameGetsAHint) {
  std::filesystem::copy_file(MakeDemo("demo"), Path("-x.sav"));
  const struct {
    std::vector<std::string> args;
    const char* hint;
  } CASES[] = {
      {{"get", "-x.sav", "Money"}, "put -- before it: zq8-save get -- -x.sav"},
      {{"check", "-x.sav"}, "put -- before it: zq8-save check -- -x.sav"},
      {{"set", "-x.sav", "Money=1"}, "put -- before it: zq8-save set -- -x.sav"},
      {{"diff", "a.sav", "-x.sav"}, "put -- before it: zq8-save diff -- -x.sav"},
      {{"fix", "--no-backup", "-x.sav"}, "zq8-save fix -- -x.sav"},
  };
  const std::string here = "cd '" + m_dir.string() + "' &&";
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult result = RunWith(here, c.args);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    EXPECT_NE(result.err.find(c.hint), std::string::npos) << result.err;
  }
  // No hint where no argument looks like an option, or every one is a real option.
  EXPECT_EQ(RunWith(here, {"get", "x.sav"}).err.find("--"), std::string::npos);
  EXPECT_EQ(RunWith(here, {"get", "--names", "x.sav"}).err.find("put --"), std::string::npos);
  EXPECT_EQ(RunWith(here, {"get", "--name", "x.sav", "Money"}).err.find("put --"),
            std::string::npos);
  const RunResult read = RunWith(here, {"get", "--", "-x.sav", "Money"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, Run({"get", Path("demo/zq8a.sav").string(), "Money"}).out);
}

// Each path in a failed backup's message exists: the save, and the folder or file that refused.
TEST_F(MessagesTest, ABackupErrorNamesRealPaths) {
  const std::string save = MakeDemo("demo");
  const std::filesystem::path data = Path("data");
  const std::string with_data = "XDG_DATA_HOME='" + data.string() + "'";
  ASSERT_EQ(RunWith(with_data, {"set", save, "Money=1"}).status, 0);  // makes the backup folder
  std::filesystem::path folder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (entry.is_directory() && entry.path().filename() == "zq8a.sav") folder = entry.path();
  }
  ASSERT_FALSE(folder.empty());

  // Every path the message names is one that exists: the save, or the folder that failed.
  const auto expect_real_paths = [&](const RunResult& result, int named) {
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(IsOneLine(result.err)) << result.err;
    const std::regex quoted("\"([^\"]*)\"");
    int paths = 0;
    for (std::sregex_iterator it(result.err.begin(), result.err.end(), quoted), end; it != end;
         ++it, ++paths) {
      EXPECT_TRUE(std::filesystem::exists((*it)[1].str())) << (*it)[1].str();
    }
    EXPECT_EQ(paths, named) << result.err;
  };
  {
    // A backup folder that takes no new file.
    const test::ScopedFileFlag frozen(folder.string(), FS_IMMUTABLE_FL);
    if (frozen.Applied()) {
      SCOPED_TRACE("immutable backup folder");
      const RunResult result = RunWith(with_data, {"set", save, "Money=2"});
      EXPECT_NE(result.err.find("Cannot back up \"" + save + "\""), std::string::npos)
          << result.err;
      expect_real_paths(result, 2);
    }
  }
  // A file where the backups' folder must go.
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  WriteBytes(data / "zq8-save-editor", {1});
  SCOPED_TRACE("a file in the way");
  // The save's backup folder cannot be made: the save and the file in the way are named.
  expect_real_paths(RunWith(with_data, {"set", save, "Money=3"}), 2);
  EXPECT_EQ(Run({"get", save, "Money"}).out, "1\n");
}

}  // namespace
}  // namespace zq8::testing
