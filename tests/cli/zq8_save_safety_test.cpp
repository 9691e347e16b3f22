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
  EXPECT_NE(fix.out.find(Path("two/zq8s.sav").string() + ": written with its checksum recomputed"),
            std::string::npos)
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
  fs::create_directories(fs::path(CommitRecordOf(save)).parent_path());
  const std::string staged = Path("demo/.zq8a.sav.zq8-tmp-abc123").string();
  const std::string backup = Path("old-copy").string();
  WriteBytes(staged, new_bytes);
  WriteBytes(backup, old_bytes);
  CommitEntry entry{save, staged, IdOf(new_bytes), true, IdOf(old_bytes), backup, false};
  WriteCommitRecord(CommitRecordOf(save), {entry});

  const RunResult check = Run({"check", save});
  EXPECT_EQ(check.err, "zq8-save: note: finished an interrupted save of zq8a.sav\n");
  EXPECT_EQ(ReadBytes(save), new_bytes);
  EXPECT_FALSE(fs::exists(staged));
  EXPECT_FALSE(fs::exists(backup));  // a private copy, not a backup to keep
  EXPECT_FALSE(fs::exists(CommitRecordOf(save)));
}

// Starts `zq8-save set SAVE Money=money ExtraOrders=money%2` and returns its process.
pid_t StartSet(const std::string& save, unsigned money) {
  std::vector<std::string> args = {ZQ8_SAVE_EXE, "set", save, "Money=" + std::to_string(money),
                                   "ExtraOrders=" + std::to_string(money % 2)};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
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

// Two and three writers on one save, round after round: no mixed pair, no failure while the lock
// can be had, and every value set is in the save or in one of its newest backups.
TEST_F(SafetyTest, WritersOnOneSaveTakeTurns) {
  const std::string save = MakeDemo("demo");
  const std::string backups = BackupFolderOf(save);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  unsigned money = 1000;
  int rounds = 0;
  while (std::chrono::steady_clock::now() < end || rounds < 4) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    const unsigned writers = rounds % 2 == 0 ? 2 : 3;
    std::vector<std::pair<pid_t, unsigned>> started;
    for (unsigned k = 0; k < writers; ++k) started.emplace_back(StartSet(save, ++money), money);
    for (const auto& [pid, value] : started) ASSERT_EQ(WaitFor(pid), 0) << value;

    auto document = std::make_unique<SaveDocument>();
    document->Load(save);
    ASSERT_EQ(document->Model().ExtraOrders, document->Model().Money % 2) << "a mixed pair";
    std::set<unsigned> seen = {document->Model().Money};
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(backups)) names.push_back(file.path());
    std::sort(names.begin(), names.end());
    for (std::size_t k = names.size() >= writers ? names.size() - writers : 0; k < names.size();
         ++k) {
      seen.insert(MoneyOf(names[k]));
    }
    for (const auto& [pid, value] : started) EXPECT_TRUE(seen.count(value)) << "lost " << value;
    ++rounds;
  }
  EXPECT_GE(rounds, 4);
}

}  // namespace
}  // namespace zq8::testing
