// zq8-save among other programs and after a crash: system saves checked and fixed on their own,
// an interrupted save finished by the next run, and writers that take turns on one save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <set>

#include "core/save/backups.h"
#include "core/save/commit_record.h"
#include "core/save/save_document.h"
#include "core/save/save_lock.h"
#include "tests/cli/tool_runner.h"

extern char** environ;

namespace zq8::testing {
namespace {

namespace fs = std::filesystem;

class SafetyTest : public ToolTest {};

// The README's own `check */zq8?.sav`: each system save is checked once, as a system save; a
// damaged one gives 1, and fix takes system saves too.
TEST_F(SafetyTest, CheckAndFixTakeSystemSavesAmongTheirArguments) {
  const std::string one = MakeDemo("one");
  MakeDemo("two");
  fs::copy_file(one, Path("two/zq8b.sav"));
  Bytes system = ReadBytes(Path("two/zq8s.sav"));
  system[100] ^= 0x40;
  WriteBytes(Path("two/zq8s.sav"), system);
  const std::vector<std::string> saves = {one, Path("one/zq8s.sav"), Path("two/zq8a.sav"),
                                          Path("two/zq8b.sav"), Path("two/zq8s.sav")};
  std::vector<std::string> args = {"check"};
  args.insert(args.end(), saves.begin(), saves.end());

  const RunResult check = Run(args);
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.err, "");
  const std::string out = check.out;
  EXPECT_NE(out.find(Path("one/zq8s.sav").string() + ": checksum ok"), std::string::npos) << out;
  EXPECT_NE(out.find(Path("two/zq8s.sav").string() + ": checksum wrong"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 5) << out;  // three main saves, two systems

  args[0] = "fix";
  args.push_back("--no-backup");
  const RunResult fix = Run(args);
  EXPECT_EQ(fix.status, 0) << fix.err;
  // The damaged system save is fixed with the main save beside it, then needs no change alone.
  EXPECT_NE(fix.out.find(Path("two/zq8s.sav").string() + ": no change"), std::string::npos)
      << fix.out;
  args.pop_back();
  args[0] = "check";
  EXPECT_EQ(Run(args).status, 0);

  // A system save alone, damaged beyond its length, is an error of its own.
  WriteBytes(Path("two/zq8s.sav"), Bytes(100, 0));
  EXPECT_EQ(Run({"check", Path("two/zq8s.sav").string()}).status, 2);
}

// A save interrupted after its record was written is finished by the next command that reads
// the folder, which says so on standard error.
TEST_F(SafetyTest, TheNextRunFinishesAnInterruptedSave) {
  const std::string save = MakeDemo("demo");
  const Bytes old_bytes = ReadBytes(save);
  Bytes new_bytes = old_bytes;
  new_bytes[200] ^= 0x01;
  const std::string staged = Path("demo/.zq8a.sav.zq8-tmp-abc123").string();
  const std::string backup = Path("demo/.zq8a.sav.zq8-old-abc123").string();
  WriteBytes(staged, new_bytes);
  WriteBytes(backup, old_bytes);
  const std::string folder = RealFolderOf(save);
  const CommitEntry entry{"zq8a.sav",
                          ".zq8a.sav.zq8-tmp-abc123",
                          IdOf(new_bytes),
                          true,
                          IdOf(old_bytes),
                          ".zq8a.sav.zq8-old-abc123",
                          false};
  WriteCommitRecord(RecordPlaceFor(folder), {folder, {entry}});

  const RunResult check = Run({"check", save});
  EXPECT_EQ(check.err, "zq8-save: note: finished an interrupted save of zq8a.sav\n");
  EXPECT_EQ(ReadBytes(save), new_bytes);
  EXPECT_FALSE(fs::exists(staged));
  EXPECT_FALSE(fs::exists(backup));  // a private copy, not a backup to keep
  EXPECT_FALSE(fs::exists(CommitRecordOf(save)));
}

// A record this program would not have written is obeyed in nothing: the command that needed the
// save stops with one line, the record is set aside, and the next command goes on.
TEST_F(SafetyTest, ARefusedRecordStopsTheCommandAndIsSetAside) {
  const std::string save = MakeDemo("demo");
  const Bytes old_bytes = ReadBytes(save);
  WriteBytes(Path("victim.sav"), old_bytes);
  const std::string folder = RealFolderOf(save);
  const CommitEntry entry{
      "../victim.sav", ".zq8a.sav.zq8-tmp-abc123", IdOf(old_bytes), false, {}, "", false};
  const std::string text = FormatCommitRecord({folder, {entry}});
  WriteBytes(folder + "/.zq8-commit", Bytes(text.begin(), text.end()));

  const RunResult get = Run({"get", save, "Money"});
  EXPECT_EQ(get.status, 2);
  EXPECT_TRUE(IsOneLine(get.err)) << get.err;
  EXPECT_NE(get.err.find("Refused the record of an interrupted save"), std::string::npos)
      << get.err;
  EXPECT_NE(get.err.find(".zq8-commit-refused-"), std::string::npos) << get.err;
  EXPECT_EQ(get.out, "");
  EXPECT_FALSE(fs::exists(folder + "/.zq8-commit"));
  EXPECT_EQ(ReadBytes(Path("victim.sav")), old_bytes);
  EXPECT_EQ(Run({"get", save, "Money"}).status, 0);
}

// set, apply and fix that change no byte write nothing and keep no backup.
TEST_F(SafetyTest, ACommandThatChangesNoByteWritesNothing) {
  const std::string save = MakeDemo("demo");
  const std::string money = Run({"get", save, "Money"}).out;
  const auto modified = fs::last_write_time(save);
  const struct {
    std::vector<std::string> args;
  } CASES[] = {
      {{"set", save, "Money=" + money.substr(0, money.size() - 1)}},
      {{"fix", save}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.args[0]);
    const RunResult result = Run(c.args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, save + ": no change\n");
    EXPECT_EQ(fs::last_write_time(save), modified);
    EXPECT_FALSE(fs::exists(BackupFolderOf(save)));
  }
  EXPECT_EQ(Run({"set", save, "Money=7"}).status, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(BackupFolderOf(save)), fs::directory_iterator()),
            1);
}

// Starts `zq8-save set SAVE Money=money ExtraOrders=money%2` with HOME and XDG_DATA_HOME set to
// `home` (or as they are, for ""), and returns its process.
pid_t StartSet(const std::string& save, unsigned money, const std::string& home) {
  std::vector<std::string> args = {ZQ8_SAVE_EXE, "set", save, "Money=" + std::to_string(money),
                                   "ExtraOrders=" + std::to_string(money % 2)};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    if (home.empty() || !(text.starts_with("HOME=") || text.starts_with("XDG_DATA_HOME="))) {
      env.push_back(text);
    }
  }
  if (!home.empty()) env.insert(env.end(), {"HOME=" + home, "XDG_DATA_HOME=" + home + "/data"});
  std::vector<char*> envp;
  for (std::string& variable : env) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

unsigned MoneyOf(const std::string& path) {
  auto document = std::make_unique<SaveDocument>();
  document->Load(path);
  return document->Model().Money;
}

// The Money of every main save backup under `root`.
std::set<unsigned> BackedUpMoney(const fs::path& root) {
  std::set<unsigned> money;
  if (!fs::exists(root)) return money;
  for (const auto& file : fs::recursive_directory_iterator(root)) {
    if (file.is_regular_file() && file.path().parent_path().filename() == "zq8a.sav" &&
        file.path().filename().string()[0] != '.') {
      money.insert(MoneyOf(file.path().string()));
    }
  }
  return money;
}

// Two and three writers on one save, round after round, from one home folder or two, through
// one name or through hard links in two folders: no mixed pair, no failure while the lock can be
// had, and every value set is in the save or in a backup.
TEST_F(SafetyTest, WritersOnOneSaveTakeTurns) {
  const struct {
    const char* name;
    bool two_homes;
    bool two_folders;
  } CASES[] = {
      {"one home, one name", false, false},
      {"two homes", true, false},
      {"hard links in two folders", false, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Path("demo"));
    fs::remove_all(Path("linked"));
    const std::string save = MakeDemo("demo");
    std::vector<std::string> names = {save};
    if (c.two_folders) {
      fs::create_directories(Path("linked"));
      fs::create_hard_link(save, Path("linked/zq8a.sav"));
      fs::create_hard_link(Path("demo/zq8s.sav"), Path("linked/zq8s.sav"));
      names.push_back(Path("linked/zq8a.sav"));
    }
    std::vector<std::string> homes = {Path("home1")};
    if (c.two_homes) homes.push_back(Path("home2"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    unsigned money = 1000;
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end || rounds < 4) {
      SCOPED_TRACE("round " + std::to_string(rounds));
      const unsigned writers = rounds % 2 == 0 ? 2 : 3;
      std::vector<std::pair<pid_t, unsigned>> started;
      for (unsigned k = 0; k < writers; ++k) {
        ++money;
        started.emplace_back(
            StartSet(names[money % names.size()], money, homes[money / 2 % homes.size()]), money);
      }
      for (const auto& [pid, value] : started) ASSERT_EQ(WaitFor(pid), 0) << value;

      auto document = std::make_unique<SaveDocument>();
      document->Load(save);
      ASSERT_EQ(document->Model().ExtraOrders, document->Model().Money % 2) << "a mixed pair";
      EXPECT_EQ(ReadBytes(save), ReadBytes(names.back()));
      std::set<unsigned> seen = {document->Model().Money};
      for (const std::string& home : homes) seen.merge(BackedUpMoney(home + "/data"));
      for (const auto& [pid, value] : started) EXPECT_TRUE(seen.count(value)) << "lost " << value;
      ++rounds;
    }
    EXPECT_GE(rounds, 4);
  }
}

}  // namespace
}  // namespace zq8::testing
