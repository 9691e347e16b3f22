// The record tools: comparing two saves against one unpack, and opening the animals table against
// opening a plain table widget of the same rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "core/editing/compare.h"
#include "core/save/save_layout.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/record_table_model.h"
#include "gui/editors/record_table_window.h"

namespace zq8::gui {
namespace {

SaveImages RandomImages(uint32_t seed) {
  std::mt19937 random(seed);
  SaveImages images;
  images.SaveImage.resize(MAIN_SAVE_MIN_SIZE);
  images.SystemImage.resize(SYSTEM_SAVE_MIN_SIZE);
  for (uint8_t& b : images.SaveImage) b = static_cast<uint8_t>(random());
  for (uint8_t& b : images.SystemImage) b = static_cast<uint8_t>(random());
  images.SystemSaveLoaded = true;
  return images;
}

// The baseline: the images of one save unpacked into a model.
void BM_Unpack(benchmark::State& state) {
  SaveImages images = RandomImages(1);
  auto model = std::make_unique<SaveModel>();
  for (auto _ : state) {
    TransferSaveModel(images, *model, Direction::Unpack);
    benchmark::DoNotOptimize(model->Money);
  }
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMicrosecond);

// Two saves compared field by field: unrelated saves (nearly every field differs) and a save with
// a copy of itself with one value changed.
void CompareOf(benchmark::State& state, uint32_t other_seed) {
  auto open = UnpackOver(RandomImages(1), SaveModel{});
  auto other = UnpackOver(RandomImages(other_seed), SaveModel{});
  if (other_seed == 1) other->Money ^= 1;
  std::size_t differing = 0;
  for (auto _ : state) {
    differing = ChangedFields(*open, *other, true).Size();
    benchmark::DoNotOptimize(differing);
  }
  state.counters["fields"] = static_cast<double>(differing);
}
void BM_CompareUnrelatedSaves(benchmark::State& state) {
  CompareOf(state, 2);
}
BENCHMARK(BM_CompareUnrelatedSaves)->Unit(benchmark::kMicrosecond);
void BM_CompareNearlyEqualSaves(benchmark::State& state) {
  CompareOf(state, 1);
}
BENCHMARK(BM_CompareNearlyEqualSaves)->Unit(benchmark::kMicrosecond);

// Opening a table window until it is drawn, then closing it.
template <typename MakeWindow>
void OpenWindow(benchmark::State& state, MakeWindow make) {
  for (auto _ : state) {
    std::unique_ptr<QWidget> window = make();
    window->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window->grab().width());
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_OpenAnimalsTable(benchmark::State& state) {
  auto model = UnpackOver(RandomImages(1), SaveModel{});
  EditHistory history(*model, nullptr);
  OpenWindow(state, [&] {
    return std::make_unique<RecordTableWindow>(RecordKind::Animals, *model, history, QStringList{},
                                               nullptr);
  });
}
BENCHMARK(BM_OpenAnimalsTable)->Unit(benchmark::kMillisecond);

// The baseline: a plain QTableWidget in a window of the same parts and size, filled with the same
// 200 rows of texts (read from the animals table's model before the clock starts) and drawn.
void BM_OpenPlainTableWidget(benchmark::State& state) {
  auto model = UnpackOver(RandomImages(1), SaveModel{});
  EditHistory history(*model, nullptr);
  const RecordTableModel records(RecordKind::Animals, *model, history, QStringList{}, nullptr);
  const int rows = records.rowCount();
  const int columns = records.columnCount();
  QStringList headers;
  std::vector<QString> texts;
  for (int column = 0; column < columns; ++column)
    headers << records.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column)
      texts.push_back(records.index(row, column).data().toString());
  }
  OpenWindow(state, [&] {
    auto window = std::make_unique<QWidget>();
    auto* table = new QTableWidget(rows, columns, window.get());
    table->setHorizontalHeaderLabels(headers);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column)
        table->setItem(row, column, new QTableWidgetItem(texts[row * columns + column]));
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(window.get()), 1);
    bottom->addWidget(new QPushButton(QStringLiteral("Max Column"), window.get()));
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(table);
    layout->addLayout(bottom);
    window->resize(800, 640);  // the animals table's own size
    return window;
  });
}
BENCHMARK(BM_OpenPlainTableWidget)->Unit(benchmark::kMillisecond);

void PrintGoals(const bench::GoalReporter& times) {
  const double unpack = times.Real("BM_Unpack");
  for (const char* name : {"BM_CompareUnrelatedSaves", "BM_CompareNearlyEqualSaves"}) {
    std::printf("%s: %.0f us, %.2f x one Unpack of %.0f us (goal: at most 2)\n", name + 3,
                times.Real(name), bench::GoalReporter::Ratio(times.Real(name), unpack), unpack);
  }
  times.PrintAgainst("OpenAnimalsTable", "BM_OpenAnimalsTable",
                     "a plain QTableWidget of the same 200 rows", "BM_OpenPlainTableWidget",
                     "at most 1");
}

}  // namespace
}  // namespace zq8::gui

int main(int argc, char** argv) {
  return zq8::bench::RunWidgetBenchmarks(argc, argv, zq8::gui::PrintGoals);
}
