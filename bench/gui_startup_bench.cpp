// Start-up of the editor against a bare five-tab window: process start to window shown and idle,
// and peak memory, each launcher run as a child process on the offscreen platform.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_report.h"

extern char** environ;

namespace {

struct LaunchResult {
  bool ok = false;
  double milliseconds = 0;
  double peak_megabytes = 0;
};

/// The environment of this process with the offscreen platform forced.
std::vector<std::string> OffscreenEnvironment() {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    if (std::string(*v).rfind("QT_QPA_PLATFORM=", 0) != 0) variables.emplace_back(*v);
  }
  variables.emplace_back("QT_QPA_PLATFORM=offscreen");
  return variables;
}

LaunchResult Launch(const char* program) {
  static std::vector<std::string> variables = OffscreenEnvironment();
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string name = program;
  char* argv[] = {name.data(), nullptr};

  LaunchResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return result;
  const auto end = std::chrono::steady_clock::now();
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  result.peak_megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return result;
}

// The launchers run on the processor this program started on, which they inherit: the processors
// of a shared machine can differ by half in speed, and the scheduler would otherwise tend to
// place the two launchers on different ones.
class SameProcessor {
 public:
  SameProcessor() {
    const int processor = sched_getcpu();
    if (processor < 0 || sched_getaffinity(0, sizeof m_before, &m_before) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    m_pinned = sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~SameProcessor() {
    if (m_pinned) sched_setaffinity(0, sizeof m_before, &m_before);
  }
  SameProcessor(const SameProcessor&) = delete;
  SameProcessor& operator=(const SameProcessor&) = delete;

 private:
  cpu_set_t m_before{};
  bool m_pinned = false;
};

// Bare window and editor alternate, so that both meet the same load on the shared machine.
void BM_EditorStartupAgainstBareWindow(benchmark::State& state) {
  const SameProcessor same_processor;
  std::vector<double> bare_ms, editor_ms, bare_mb, editor_mb;
  for (auto _ : state) {
    const LaunchResult bare = Launch(ZQ8_BARE_LAUNCHER);
    const LaunchResult editor = Launch(ZQ8_EDITOR_LAUNCHER);
    if (!bare.ok || !editor.ok) {
      state.SkipWithError("a launcher failed");
      return;
    }
    bare_ms.push_back(bare.milliseconds);
    editor_ms.push_back(editor.milliseconds);
    bare_mb.push_back(bare.peak_megabytes);
    editor_mb.push_back(editor.peak_megabytes);
  }
  state.counters["bare_ms"] = zq8::bench::Median(bare_ms);
  state.counters["editor_ms"] = zq8::bench::Median(editor_ms);
  state.counters["startup_ratio"] = zq8::bench::Median(editor_ms) / zq8::bench::Median(bare_ms);
  state.counters["bare_peak_MB"] = zq8::bench::Median(bare_mb);
  state.counters["editor_peak_MB"] = zq8::bench::Median(editor_mb);
  state.counters["memory_ratio"] = zq8::bench::Median(editor_mb) / zq8::bench::Median(bare_mb);
}
BENCHMARK(BM_EditorStartupAgainstBareWindow)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The started windows read the settings and data folders of this home, not the user's.
  const zq8::bench::PrivateHome home;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
