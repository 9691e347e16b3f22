// The item tools on a full save: one typed letter searched over every container and listed, and
// the sort of the largest container with its redraw, each against a naive way in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "bench/bench_report.h"
#include "bench/widget_bench_main.h"
#include "core/items/container_actions.h"
#include "core/items/find_items.h"
#include "core/items/item_names.h"
#include "gui/editors/edit_history.h"
#include "gui/items/container_commands.h"
#include "gui/items/find_item_window.h"
#include "gui/items/item_list.h"
#include "gui/items/items_page.h"

namespace zq8::gui {
namespace {

const GameData& Data() {
  static const GameData data = LoadGameData({});
  return data;
}

// A model with an item in every slot of every container, as many stacks as not.
std::unique_ptr<SaveModel> FullModel() {
  auto model = std::make_unique<SaveModel>();
  std::mt19937 random(5);
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ContainerSlots in_container = LocateContainerSlots(*model, container);
    for (ItemSlot& slot : in_container.full) {
      const auto id = static_cast<uint16_t>(1 + random() % 1082);
      slot = {id,
              static_cast<uint8_t>(IsStackable(id) ? 1 + random() % 9 : 1),
              {3, 3, 3, 3, 3, 3, 3, 3, 3}};
    }
    for (CompactSlot& slot : in_container.compact)
      slot = {static_cast<uint16_t>(1024 + random() % 59), 2};
  }
  return model;
}

constexpr char LETTER = 'e';  // found in most names: the longest list

void TypeLetter(QWidget* edit) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QString(QChar(LETTER)));
  QApplication::sendEvent(edit, &press);
}

void BM_FindOneTypedLetter(benchmark::State& state) {
  const auto model = FullModel();
  QWidget parent;
  FindItemWindow window(*model, Data(), &parent);
  window.Open();
  auto* edit = window.findChild<QLineEdit*>(QStringLiteral("findItemEdit"));
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    edit->clear();
    QApplication::processEvents();
    state.ResumeTiming();
    TypeLetter(edit);
    QApplication::processEvents();  // the list drawn
  }
}
BENCHMARK(BM_FindOneTypedLetter)->Unit(benchmark::kMicrosecond);

// The naive way: every found slot's text and icon put into a list widget at each letter.
void BM_NaiveFindIntoListWidget(benchmark::State& state) {
  const auto model = FullModel();
  const ItemNameIndex names(Data().ItemNames);
  std::vector<QIcon> icons;
  for (const SharedIcon& icon : Data().ItemIcons)
    icons.emplace_back(QPixmap::fromImage(IconImage(*icon)));
  QListWidget list;
  list.resize(380, 400);
  list.show();
  QApplication::processEvents();
  for (auto _ : state) {
    list.clear();
    for (const FoundSlot& found : FindSlots(*model, [&](uint16_t id) {
           return NameContains(names.NameOf(id), std::string(1, LETTER));
         })) {
      list.addItem(new QListWidgetItem(
          icons[std::min<std::size_t>(found.ItemId, icons.size() - 1)],
          QString::fromStdString(FoundSlotText(found, names.NameOf(found.ItemId)))));
    }
    QApplication::processEvents();
  }
}
BENCHMARK(BM_NaiveFindIntoListWidget)->Unit(benchmark::kMicrosecond);

// The storage, full and unsorted, in the left grid of a shown Items page.
struct SortingPage {
  SortingPage() : model(FullModel()), history(*model, nullptr) {
    tab.resize(750, 480);
    page = new ItemsPage(&tab, *model, Data(), history);
    page->RefreshAfterLoad();
    commands = new ContainerCommands(history, *model, Data().ItemNames, &tab);
    QObject::connect(commands, &ContainerCommands::ContainerChanged, page, &ItemsPage::ShowModel);
    page->ShowSlot({STORAGE, 0});
    tab.show();
    QApplication::processEvents();
  }
  std::unique_ptr<SaveModel> model;
  EditHistory history;
  QWidget tab;
  ItemsPage* page = nullptr;
  ContainerCommands* commands = nullptr;
};

void BM_SortStorageAndRedraw(benchmark::State& state) {
  SortingPage sorting;
  sorting.commands->Sort(STORAGE);  // the item order is made once, at the first sort
  for (auto _ : state) {
    state.PauseTiming();
    sorting.history.Stack().undo();
    QApplication::processEvents();
    state.ResumeTiming();
    sorting.commands->Sort(STORAGE);
    QApplication::processEvents();
  }
  if (sorting.history.Stack().count() != 1) state.SkipWithError("the sort was no single step");
}
BENCHMARK(BM_SortStorageAndRedraw)->Unit(benchmark::kMicrosecond);

// The sort alone in the core, without its step and redraw.
void BM_SortStorageInTheCore(benchmark::State& state) {
  const auto unsorted = FullModel();
  auto model = std::make_unique<SaveModel>(*unsorted);
  const ItemOrder order(Data().ItemNames);
  for (auto _ : state) {
    state.PauseTiming();
    model->Storage = unsorted->Storage;
    state.ResumeTiming();
    benchmark::DoNotOptimize(SortContainer(*model, STORAGE, order));
  }
}
BENCHMARK(BM_SortStorageInTheCore)->Unit(benchmark::kMicrosecond);

void PrintGoals(const bench::GoalReporter& times) {
  const double find = times.Real("BM_FindOneTypedLetter");
  std::printf(
      "find one typed letter over a full save, listed and drawn: %.0f us (goal: under 2000 "
      "us); naive list widget / ours %.1f\n",
      find, bench::GoalReporter::Ratio(times.Real("BM_NaiveFindIntoListWidget"), find));
  const double sort = times.Real("BM_SortStorageAndRedraw");
  std::printf(
      "sort the storage (990 slots) as one step, with its redraw: %.0f us (goal: under "
      "5000 us); the core's sort alone is %.0f%% of it\n",
      sort, 100 * bench::GoalReporter::Ratio(times.Real("BM_SortStorageInTheCore"), sort));
}

}  // namespace
}  // namespace zq8::gui

int main(int argc, char** argv) {
  return zq8::bench::RunWidgetBenchmarks(argc, argv, zq8::gui::PrintGoals);
}
