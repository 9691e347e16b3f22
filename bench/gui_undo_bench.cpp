// Undo and redo in the editor window: the largest steps with the refresh of every page, the
// memory a long history of single-value steps holds, and keeping the unsaved edits after a step.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cstdio>
#include <memory>
#include <random>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "core/save/save_files.h"
#include "gui/app/edit_recovery.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {
namespace {

constexpr int SINGLE_FIELD_STEPS = 1000;
std::size_t g_history_bytes = 0;

// The editor's window with a save of random bytes loaded.
struct LoadedWindow {
  LoadedWindow() {
    std::mt19937 random(11);
    SaveImages images;
    images.SaveImage.resize(MAIN_SAVE_MIN_SIZE);
    images.SystemImage.resize(SYSTEM_SAVE_MIN_SIZE);
    for (uint8_t& b : images.SaveImage) b = static_cast<uint8_t>(random());
    for (uint8_t& b : images.SystemImage) b = static_cast<uint8_t>(random());
    images.SystemSaveLoaded = true;
    const QString path = folder.path() + QStringLiteral("/zq8a.sav");
    WriteSaveFiles(images, QFile::encodeName(path).toStdString(), {.Backup = false});
    window.Commands().ReportDamage = [](const QStringList&) {};
    window.Commands().LoadSave(path);
    window.show();
    QApplication::processEvents();
  }
  QUndoStack& Stack() { return window.History().Stack(); }

  QTemporaryDir folder;
  MainWindow window;
};

void UndoRedoOf(benchmark::State& state, const char* button) {
  LoadedWindow loaded;
  loaded.window.findChild<QPushButton*>(QLatin1String(button))->click();
  for (auto _ : state) {
    loaded.Stack().undo();
    loaded.Stack().redo();
  }
  state.SetItemsProcessed(2 * state.iterations());  // one undo and one redo
}

void BM_UndoRedoMaxFieldStats(benchmark::State& state) {
  UndoRedoOf(state, "maxFieldStatsButton");
}
BENCHMARK(BM_UndoRedoMaxFieldStats)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoMaxAnimalFp(benchmark::State& state) {
  UndoRedoOf(state, "maxAnimalFpButton");
}
BENCHMARK(BM_UndoRedoMaxAnimalFp)->Unit(benchmark::kMicrosecond);

// The baseline: the refresh alone that every undo and redo ends with.
void BM_ShowModel(benchmark::State& state) {
  LoadedWindow loaded;
  for (auto _ : state) loaded.window.ShowModel();
}
BENCHMARK(BM_ShowModel)->Unit(benchmark::kMicrosecond);

// The heap a history of single-value edits holds, measured once.
void BM_SingleFieldSteps(benchmark::State& state) {
  LoadedWindow loaded;
  EditHistory& history = loaded.window.History();
  for (auto _ : state) {
    state.PauseTiming();
    loaded.Stack().clear();
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int i = 0; i < SINGLE_FIELD_STEPS; ++i) {
      history.Apply(QStringLiteral("Money"), [i](SaveModel& model) { model.Money = 1000 + i; });
    }
    state.PauseTiming();
    g_history_bytes = mallinfo2().uordblks - before;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SingleFieldSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// What each step costs besides itself: the recovery file written once its event is handled,
// after a single value and after the largest bulk step.
void KeepAfter(benchmark::State& state, const char* button) {
  LoadedWindow loaded;
  if (button != nullptr) loaded.window.findChild<QPushButton*>(QLatin1String(button))->click();
  EditHistory& history = loaded.window.History();
  EditRecovery& recovery = loaded.window.Commands().Recovery();
  uint32_t money = 1;
  for (auto _ : state) {
    history.Apply(QStringLiteral("Money"), [&](SaveModel& model) { model.Money = ++money; });
    recovery.KeepNow();
  }
}

void BM_KeepEditsAfterOneValue(benchmark::State& state) {
  KeepAfter(state, nullptr);
}
BENCHMARK(BM_KeepEditsAfterOneValue)->Unit(benchmark::kMicrosecond);

void BM_KeepEditsAfterMaxAnimalFp(benchmark::State& state) {
  KeepAfter(state, "maxAnimalFpButton");
}
BENCHMARK(BM_KeepEditsAfterMaxAnimalFp)->Unit(benchmark::kMicrosecond);

void PrintGoals(const bench::GoalReporter& times) {
  for (const char* name : {"BM_UndoRedoMaxFieldStats", "BM_UndoRedoMaxAnimalFp"}) {
    const double one_step = times.Real(name) / 2;
    std::printf(
        "%s: %.0f us per undo or redo with its refresh, %.2f x the refresh alone "
        "(goal: under 2000 us)\n",
        name + 3, one_step, bench::GoalReporter::Ratio(one_step, times.Real("BM_ShowModel")));
  }
  std::printf("%d single-value steps hold %.0f KB (goal: under 1024 KB)\n", SINGLE_FIELD_STEPS,
              static_cast<double>(g_history_bytes) / 1024);
  for (const char* name : {"BM_KeepEditsAfterOneValue", "BM_KeepEditsAfterMaxAnimalFp"}) {
    std::printf("%s: %.0f us per step with its recovery file\n", name + 3, times.Real(name));
  }
}

}  // namespace
}  // namespace zq8::gui

int main(int argc, char** argv) {
  return zq8::bench::RunWidgetBenchmarks(argc, argv, zq8::gui::PrintGoals);
}
