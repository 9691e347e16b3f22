// Runs a benchmark program and, after the usual table, prints its figures against their goals.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace zq8::bench {

/// Keeps each benchmark's real and CPU time (in the benchmark's unit) for the closing summary.
class GoalReporter final : public benchmark::ConsoleReporter {
 public:
  using Summary = std::function<void(const GoalReporter&)>;
  explicit GoalReporter(Summary summary) : m_summary(std::move(summary)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      m_real[run.benchmark_name()] = run.GetAdjustedRealTime();
      m_cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    m_summary(*this);
  }

  double Real(const std::string& name) const { return Get(m_real, name); }
  double Cpu(const std::string& name) const { return Get(m_cpu, name); }
  /// a / b, or 0 when the baseline did not run.
  static double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

 private:
  using Times = std::map<std::string, double>;
  static double Get(const Times& times, const std::string& name) {
    const auto found = times.find(name);
    return found == times.end() ? 0 : found->second;
  }

  Summary m_summary;
  Times m_real;
  Times m_cpu;
};

/// For the life of a benchmark program: HOME and the XDG folders point into a fresh temporary
/// folder, so that neither the benchmarks nor the programs they start read or write the user's
/// settings, recent files or backups. The folder is removed at the end. Made first in main,
/// before anything (a QApplication) reads the environment.
class PrivateHome final {
 public:
  PrivateHome() {
    std::string folder = (std::filesystem::temp_directory_path() / "zq8-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
    m_folder = folder;
    setenv("HOME", folder.c_str(), 1);
    const struct {
      const char* variable;
      const char* name;
    } XDG_FOLDERS[] = {{"XDG_CONFIG_HOME", "config"},
                       {"XDG_DATA_HOME", "data"},
                       {"XDG_CACHE_HOME", "cache"},
                       {"XDG_STATE_HOME", "state"}};
    for (const auto& xdg : XDG_FOLDERS) setenv(xdg.variable, (m_folder / xdg.name).c_str(), 1);
  }
  ~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  std::filesystem::path m_folder;
};

/// The body of a benchmark program's main: runs the benchmarks, then the summary.
inline int RunWithGoals(int argc, char** argv, GoalReporter::Summary summary) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zq8::bench
