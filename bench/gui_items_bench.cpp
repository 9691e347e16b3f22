// The Items page against the naive ways: switching a grid's container, a hover's two refills of
// the "Item" list, a typed search, painting a full grid, building the page. Each prints its ratio
// to its baseline.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "core/gamedata/game_data.h"
#include "gui/editors/edit_history.h"
#include "gui/items/container_window.h"
#include "gui/items/item_cells.h"
#include "gui/items/item_grid.h"
#include "gui/items/item_list.h"
#include "gui/items/items_page.h"

namespace zq8::gui {
namespace {

const GameData& Data() {
  static const GameData data = LoadGameData({});
  return data;
}

// A model with an item in every slot of every container.
std::unique_ptr<SaveModel> FullModel() {
  auto model = std::make_unique<SaveModel>();
  std::mt19937 random(5);
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ContainerSlots in_container = LocateContainerSlots(*model, container);
    for (ItemSlot& slot : in_container.full)
      slot = {static_cast<uint16_t>(1 + random() % 1082), 1, {3}};
    for (CompactSlot& slot : in_container.compact)
      slot = {static_cast<uint16_t>(1024 + random() % 59), 2};
  }
  return model;
}

// The page on a shown tab sheet, loaded.
struct LoadedPage {
  LoadedPage() : model(FullModel()), history(*model, nullptr) {
    tab.resize(750, 480);
    page = new ItemsPage(&tab, *model, Data(), history);
    page->RefreshAfterLoad();
    tab.show();
    QApplication::processEvents();
  }
  template <typename T>
  T* Find(const char* name) {
    return tab.findChild<T*>(QString::fromLatin1(name));
  }

  std::unique_ptr<SaveModel> model;
  EditHistory history;
  QWidget tab;
  ItemsPage* page = nullptr;
};

std::vector<QPixmap> Pixmaps() {
  std::vector<QPixmap> pixmaps;
  for (const SharedIcon& icon : Data().ItemIcons) {
    pixmaps.push_back(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(icon->pixels.data()),
                                                icon->width, icon->height, QImage::Format_RGB32)));
  }
  return pixmaps;
}

// The naive grid: one scaled QLabel per cell in a scroll box, hidden beyond the container.
struct NaiveGrid {
  NaiveGrid() : icons(Pixmaps()), model(FullModel()) {
    tab.resize(750, 480);
    scroll_box = new QScrollArea(&tab);
    scroll_box->setGeometry(368, 40, 171, 400);
    auto* grid = new QWidget;
    grid->resize(150, GRID_ROWS * CELL_PITCH);
    for (int i = 0; i < GRID_CELL_COUNT; ++i) {
      auto* label = new QLabel(grid);
      label->setGeometry(CELL_PITCH * (i % 3) + IMAGE_INSET, CELL_PITCH * (i / 3) + IMAGE_INSET, 46,
                         46);
      label->setScaledContents(true);
      labels.push_back(label);
    }
    scroll_box->setWidget(grid);
    tab.show();
    Fill(model->Backpack);
  }
  template <typename Slots>
  void Fill(const Slots& slots_of_container) {
    scroll_box->hide();
    const int count = static_cast<int>(slots_of_container.size());
    for (int i = 0; i < count; ++i) {
      labels[i]->setPixmap(icons[slots_of_container[i].ItemId]);
      labels[i]->show();
    }
    for (int i = count; i < GRID_CELL_COUNT; ++i) labels[i]->hide();
    scroll_box->show();
    QApplication::processEvents();  // paints the visible labels
  }

  std::vector<QPixmap> icons;
  std::unique_ptr<SaveModel> model;
  QWidget tab;
  QScrollArea* scroll_box = nullptr;
  std::vector<QLabel*> labels;
};

void BM_SwitchGridToStorage(benchmark::State& state) {
  LoadedPage loaded;
  auto* box = loaded.Find<QComboBox>("leftContainerBox");
  for (auto _ : state) {
    box->setCurrentIndex(STORAGE);
    QApplication::processEvents();  // paints the visible cells
    state.PauseTiming();
    box->setCurrentIndex(BACKPACK);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchGridToStorage)->Unit(benchmark::kMicrosecond);

void BM_NaiveLabelGridSwitchToStorage(benchmark::State& state) {
  NaiveGrid naive;
  for (auto _ : state) {
    naive.Fill(naive.model->Storage);
    state.PauseTiming();
    naive.Fill(naive.model->Backpack);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NaiveLabelGridSwitchToStorage)->Unit(benchmark::kMicrosecond);

void BM_HoverToNextCell(benchmark::State& state) {
  LoadedPage loaded;
  // Two empty slots: each show refills the "All Items" list, the longest.
  loaded.model->Storage[0] = {};
  loaded.model->Storage[1] = {};
  auto* grid = qobject_cast<ItemGrid*>(loaded.Find<QScrollArea>("rightGridArea")->widget());
  const QPoint points[2] = {grid->FrameRect(GRID_CELL_COUNT).center(),
                            grid->FrameRect(GRID_CELL_COUNT + 1).center()};
  int next = 0;
  for (auto _ : state) {
    QMouseEvent move(QEvent::MouseMove, points[next], grid->mapToGlobal(points[next]), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);  // leaves one cell and enters the other: two shows
    next ^= 1;
  }
}
BENCHMARK(BM_HoverToNextCell)->Unit(benchmark::kMicrosecond);

// The naive refill: a plain combo box cleared and given every name again.
struct NaiveRefill {
  NaiveRefill() {
    box->setGeometry(64, 24, 192, 23);
    holder.show();
    for (int id = 0; id < ITEM_ID_COUNT; ++id)
      names << QString::fromStdString(Data().ItemNames[id]);
  }
  void Run() {
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(0);
  }

  QWidget holder;
  QComboBox* box = new QComboBox(&holder);
  QStringList names;
};

void BM_NaiveRefillByClearAndAddItems(benchmark::State& state) {
  NaiveRefill naive;
  for (auto _ : state) naive.Run();
}
BENCHMARK(BM_NaiveRefillByClearAndAddItems)->Unit(benchmark::kMicrosecond);

// One letter typed into the "Item" box of a loaded page: every name filtered and the list of
// matches opened.
struct TypedLetter {
  TypedLetter() {
    // Two equal runs of every id but the empty item: switching between them resets the model, so
    // that nothing is left from the last search.
    for (std::vector<uint16_t>& run : runs) {
      run.resize(ITEM_ID_COUNT - 1);
      std::iota(run.begin(), run.end(), uint16_t{1});
    }
  }
  /// The list closed, the field empty, the model reset.
  void Prepare() {
    search->popup()->hide();
    box->lineEdit()->clear();
    offered->SetIds(runs[next ^= 1]);
    QApplication::processEvents();
  }
  void Type() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(box, &press);
  }
  bool Listed() const { return search->popup()->isVisible(); }

  LoadedPage loaded;
  ItemComboBox* box = loaded.Find<ItemComboBox>("itemBox");
  QCompleter* search = box->SearchList();
  ItemSearchModel* offered = qobject_cast<ItemSearchModel*>(search->model());
  std::vector<uint16_t> runs[2];
  int next = 0;
};

// With `drawn`, the list is also drawn on the screen.
void SearchOneTypedLetter(benchmark::State& state, bool drawn) {
  TypedLetter letter;
  for (auto _ : state) {
    state.PauseTiming();
    letter.Prepare();
    state.ResumeTiming();
    letter.Type();
    if (drawn) QApplication::processEvents();
  }
  if (!letter.Listed()) state.SkipWithError("the search list did not open");
}
void BM_SearchOneTypedLetter(benchmark::State& state) {
  SearchOneTypedLetter(state, false);
}
BENCHMARK(BM_SearchOneTypedLetter)->Unit(benchmark::kMicrosecond);
void BM_SearchOneTypedLetterAndDraw(benchmark::State& state) {
  SearchOneTypedLetter(state, true);
}
BENCHMARK(BM_SearchOneTypedLetterAndDraw)->Unit(benchmark::kMicrosecond);

// The typed letter and the naive refill in turn, each timed on its own, so that both meet the
// same load of a shared machine; the figure is the ratio of their medians.
void BM_TypedLetterBesideNaiveRefill(benchmark::State& state) {
  TypedLetter letter;
  NaiveRefill naive;
  using Clock = std::chrono::steady_clock;
  std::vector<double> typed_us, naive_us;
  for (auto _ : state) {
    letter.Prepare();
    const Clock::time_point typed_start = Clock::now();
    letter.Type();
    const Clock::time_point naive_start = Clock::now();
    naive.Run();
    const Clock::time_point end = Clock::now();
    typed_us.push_back(
        std::chrono::duration<double, std::micro>(naive_start - typed_start).count());
    naive_us.push_back(std::chrono::duration<double, std::micro>(end - naive_start).count());
  }
  if (!letter.Listed()) state.SkipWithError("the search list did not open");
  state.counters["typed_us"] = bench::Median(typed_us);
  state.counters["naive_us"] = bench::Median(naive_us);
  state.counters["ratio"] = bench::Median(typed_us) / bench::Median(naive_us);
}
BENCHMARK(BM_TypedLetterBesideNaiveRefill)->Unit(benchmark::kMicrosecond);

void BM_PaintFullGrid(benchmark::State& state) {
  LoadedPage loaded;
  QWidget* grid = loaded.Find<QScrollArea>("rightGridArea")->widget();
  for (auto _ : state) {
    grid->update();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PaintFullGrid)->Unit(benchmark::kMicrosecond);

// The container window with the 990-slot storage, made, shown and drawn; against the same
// window's parts (a box over an empty scroll box) at the same size.
void BM_OpenStorageWindow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto loaded = std::make_unique<LoadedPage>();
    state.ResumeTiming();
    QWidget& window = loaded->page->OpenContainerWindow(STORAGE);
    QApplication::processEvents();  // shows and paints it
    benchmark::DoNotOptimize(&window);
    state.PauseTiming();
    loaded.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenStorageWindow)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_OpenEmptyContainerWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* box = new QComboBox(window.get());
    AddContainerNames(box, CONTAINER_COUNT);
    layout->addWidget(box, 0, Qt::AlignLeft);
    layout->addWidget(new QScrollArea(window.get()), 1);
    window->resize(530, 450);
    window->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEmptyContainerWindow)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_BuildItemsPage(benchmark::State& state) {
  auto model = FullModel();
  EditHistory history(*model, nullptr);
  for (auto _ : state) {
    QWidget tab;
    ItemsPage page(&tab, *model, Data(), history);
    benchmark::DoNotOptimize(&page);
  }
}
BENCHMARK(BM_BuildItemsPage)->Unit(benchmark::kMicrosecond);

// Each measurement against its baseline and goal.
void PrintGoals(const bench::GoalReporter& times) {
  const double grid = times.Real("BM_SwitchGridToStorage");
  const double naive_grid = times.Real("BM_NaiveLabelGridSwitchToStorage");
  std::printf("switch to storage: %.0f us, naive / ours %.0f (goal: under 2000 us, at least 50)\n",
              grid, bench::GoalReporter::Ratio(naive_grid, grid));
  std::printf("hover / one naive refill: %.3f (goal: under 0.25)\n",
              bench::GoalReporter::Ratio(times.Real("BM_HoverToNextCell"),
                                         times.Real("BM_NaiveRefillByClearAndAddItems")));
  std::printf(
      "one typed letter searched and listed / one naive refill, timed in turn: %.3f (goal: under "
      "0.25)\n",
      times.Counter("BM_TypedLetterBesideNaiveRefill", "ratio"));
  std::printf("  timed apart: %.3f\n",
              bench::GoalReporter::Ratio(times.Real("BM_SearchOneTypedLetter"),
                                         times.Real("BM_NaiveRefillByClearAndAddItems")));
  std::printf("  with the list drawn: %.3f (the refill draws nothing)\n",
              bench::GoalReporter::Ratio(times.Real("BM_SearchOneTypedLetterAndDraw"),
                                         times.Real("BM_NaiveRefillByClearAndAddItems")));
  std::printf("paint a full grid: %.0f us (goal: under 1000 us)\n", times.Real("BM_PaintFullGrid"));
  std::printf("build the page: %.0f us\n", times.Real("BM_BuildItemsPage"));
  times.PrintAgainst("open the storage window and draw it", "BM_OpenStorageWindow/iterations:30",
                     "its parts around an empty scroll box",
                     "BM_OpenEmptyContainerWindow/iterations:30", "under 16 ms");
}

}  // namespace
}  // namespace zq8::gui

int main(int argc, char** argv) {
  return zq8::bench::RunWidgetBenchmarks(argc, argv, zq8::gui::PrintGoals);
}
