// zq8-save as a user runs it, each run a process: check of 100 saves in one call against 100
// calls of one save each, and apply of a whole dump against fix of the same save.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_report.h"

// Times the save tool in child processes and prints two ratios against their goals. The first use
// of the shared folder builds it: the demo program fills one folder, copies of it make the rest,
// and a dump of the first save goes to a file. The benchmarks spawn the tool on these files and
// wait for it to end; the reporter then hands their times to the summary, which looks them up by
// benchmark name.
extern char** environ;

namespace zq8 {
namespace {

namespace fs = std::filesystem;

// The benchmark names and the printed labels say 100 in fixed text, so they must change along with
// this value.
constexpr int SAVE_COUNT = 100;

// Runs the program with its output thrown away; true when it exits with status 0.
bool RunQuietly(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  // posix_spawn takes pointers to writable characters, hence the copies; argv points into them, so
  // they must stay unchanged until the spawn returns.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The wait happens only after a successful spawn, and a child killed by a signal counts as a
  // failure.
  return spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// 100 demo pairs, each in its folder, and the whole dump of the first; removed at exit.
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern = (fs::temp_directory_path() / "zq8-cli-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    // mkdtemp has by now replaced the X's in `pattern` with the name of the folder it made.
    m_root = pattern;
    const fs::path first = m_root / "save0";
    if (!RunQuietly({ZQ8_DEMO_EXE, first.string()})) std::abort();
    m_saves.push_back((first / "zq8a.sav").string());
    for (int i = 1; i < SAVE_COUNT; ++i) {
      const fs::path folder = m_root / ("save" + std::to_string(i));
      fs::copy(first, folder);
      m_saves.push_back((folder / "zq8a.sav").string());
    }
    m_dump = (m_root / "dump.json").string();
    if (!RunQuietly({ZQ8_SAVE_EXE, "dump", m_saves[0]}, m_dump)) std::abort();
  }
  ~SaveFolder() { fs::remove_all(m_root); }

  const std::vector<std::string>& Saves() const { return m_saves; }
  const std::string& Dump() const { return m_dump; }

 private:
  fs::path m_root;
  std::vector<std::string> m_saves;
  std::string m_dump;
};

const SaveFolder& Folder() {
  static const SaveFolder folder;
  return folder;
}

void BM_CheckHundredSavesInOneCall(benchmark::State& state) {
  std::vector<std::string> args = {ZQ8_SAVE_EXE, "check"};
  // Asking for the folder before the loop keeps its set-up out of this benchmark's time.
  args.insert(args.end(), Folder().Saves().begin(), Folder().Saves().end());
  for (auto _ : state) {
    if (!RunQuietly(args)) state.SkipWithError("check failed");
  }
}
// UseRealTime adds "/real_time" to the reported name, so PrintGoals must look it up with that
// suffix.
BENCHMARK(BM_CheckHundredSavesInOneCall)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckHundredSavesInHundredCalls(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& save : Folder().Saves()) {
      if (!RunQuietly({ZQ8_SAVE_EXE, "check", save})) state.SkipWithError("check failed");
    }
  }
}
BENCHMARK(BM_CheckHundredSavesInHundredCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyWholeDump(benchmark::State& state) {
  // Apply writes to save 1 and fix to save 2, so neither starts from the other's result.
  const std::string& save = Folder().Saves()[1];
  for (auto _ : state) {
    if (!RunQuietly({ZQ8_SAVE_EXE, "apply", save, Folder().Dump(), "--no-backup"})) {
      state.SkipWithError("apply failed");
    }
  }
}
BENCHMARK(BM_ApplyWholeDump)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Fix(benchmark::State& state) {
  const std::string& save = Folder().Saves()[2];
  for (auto _ : state) {
    if (!RunQuietly({ZQ8_SAVE_EXE, "fix", save, "--no-backup"})) state.SkipWithError("fix failed");
  }
}
BENCHMARK(BM_Fix)->Unit(benchmark::kMillisecond)->UseRealTime();

// Real time: the user waits for the processes, their start-up and their writes included.
void PrintGoals(const bench::GoalReporter& times) {
  // Divides a's time by b's: 30 ms against 300 ms prints 0.100. A name with no recorded time gives
  // 0.000.
  const auto line = [&](const char* what, const char* a, const char* b, const char* goal) {
    std::printf("%-46s %8.3f %s\n", what, bench::GoalReporter::Ratio(times.Real(a), times.Real(b)),
                goal);
  };
  std::printf("\n%-46s %8s %s\n", "", "real", "goal");
  line("check 100 saves: one call / 100 calls", "BM_CheckHundredSavesInOneCall/real_time",
       "BM_CheckHundredSavesInHundredCalls/real_time", "at most 0.2");
  line("apply of a whole dump / fix", "BM_ApplyWholeDump/real_time", "BM_Fix/real_time",
       "at most 2");
}

}  // namespace
}  // namespace zq8

int main(int argc, char** argv) {
  // Made before any child is spawned, since the children inherit this environment.
  const zq8::bench::PrivateHome home;
  return zq8::bench::RunWithGoals(argc, argv, zq8::PrintGoals);
}
