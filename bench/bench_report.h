// Runs a benchmark program and, after the usual table, prints its figures against their goals.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "tests/private_home.h"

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
      for (const auto& [counter, value] : run.counters)
        m_counters[run.benchmark_name() + "/" + counter] = value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    m_summary(*this);
  }

  double Real(const std::string& name) const { return Get(m_real, name); }
  double Cpu(const std::string& name) const { return Get(m_cpu, name); }
  /// A counter the benchmark `name` set, or 0.
  double Counter(const std::string& name, const std::string& counter) const {
    return Get(m_counters, name + "/" + counter);
  }
  /// a / b, or 0 when the baseline did not run.
  static double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }
  /// Prints "what: T ms, R x baseline_what, B ms (goal: goal)" for two benchmarks timed in ms.
  void PrintAgainst(const char* what, const std::string& name, const char* baseline_what,
                    const std::string& baseline, const char* goal) const {
    std::printf("%s: %.2f ms, %.2f x %s, %.2f ms (goal: %s)\n", what, Real(name),
                Ratio(Real(name), Real(baseline)), baseline_what, Real(baseline), goal);
  }

 private:
  using Times = std::map<std::string, double>;
  static double Get(const Times& times, const std::string& name) {
    const auto found = times.find(name);
    return found == times.end() ? 0 : found->second;
  }

  Summary m_summary;
  Times m_real;
  Times m_cpu;
  Times m_counters;  // "benchmark/counter"
};

/// The middle value of `values` (the upper of the two middle ones for an even count), or 0.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

/// For the life of a benchmark program: HOME and the XDG folders in a fresh temporary folder.
using PrivateHome = test::PrivateHome;

/// The body of a benchmark program's main: runs the benchmarks, then the summary.
inline int RunWithGoals(int argc, char** argv, GoalReporter::Summary summary) {
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace zq8::bench
