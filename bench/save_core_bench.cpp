// The save core against its baselines: layout transfer, CRC-32 beside zlib's, and a whole load
// and save beside plain file reads and writes of the same bytes with the same durability.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_report.h"
#include "core/save/save_files.h"
#include "core/save/save_layout.h"

namespace zq8 {
namespace {

std::vector<uint8_t> RandomBytes(std::size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

SaveImages RandomImages() {
  return {RandomBytes(MAIN_SAVE_MIN_SIZE, 1), RandomBytes(SYSTEM_SAVE_MIN_SIZE, 2), true, {}};
}

// A save in which every slot holds an item (stacks of 1 to 9, one in eight crafted) and every
// record and plot a value: the most a real save asks of the layout.
SaveImages FullImages() {
  std::mt19937 random(4);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  auto model = std::make_unique<SaveModel>();
  for (int k = 0; k < CONTAINER_COUNT; ++k) {
    const ContainerSlots slots = LocateContainerSlots(*model, k);
    for (ItemSlot& slot : slots.full) {
      slot.ItemId = static_cast<uint16_t>(pick(1, 1082));
      slot.Amount = static_cast<uint8_t>(pick(1, 9));
      slot.Crafted = pick(0, 7) == 0;
      for (uint8_t& level : slot.Levels) level = static_cast<uint8_t>(pick(1, 10));
      slot.Quality = static_cast<uint8_t>(pick(0, 150));
      slot.Rarity = static_cast<uint8_t>(pick(0, 200));
    }
    for (CompactSlot& slot : slots.compact) {
      slot = {static_cast<uint16_t>(pick(1, 1082)), static_cast<uint8_t>(pick(1, 10))};
    }
  }
  for (FieldPlot& plot : model->FieldPlots) {
    plot = {255, 63, {1.5f, 3.25f, 7.0f, 12.5f, 16.9f}, 4.0f, -1.5f, 0.75f, -2.0f};
  }
  SaveImages images = RandomImages();
  TransferSaveModel(images, *model, Direction::Pack);
  return images;
}

// A folder with a main save and a system save of random bytes, and the backups made of them,
// removed at exit.
struct BenchFolder {
  BenchFolder() {
    folder = std::filesystem::temp_directory_path() / ("zq8-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    const SaveImages images = RandomImages();
    WritePlain(main_path(), images.SaveImage);
    WritePlain(system_path(), images.SystemImage);
  }
  ~BenchFolder() { std::filesystem::remove_all(folder); }
  std::string main_path() const { return (folder / "main.sav").string(); }
  std::string system_path() const { return (folder / SYSTEM_SAVE_NAME).string(); }

  // The baseline write: a temporary file, written, flushed, renamed over the target, and the
  // folder flushed, as the save does.
  void WritePlain(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
  }
  std::vector<uint8_t> ReadPlain(const std::string& path) const {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    if (::read(fd, bytes.data(), bytes.size()) != info.st_size) std::abort();
    ::close(fd);
    return bytes;
  }

  std::filesystem::path folder;
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

void Unpack(benchmark::State& state, SaveImages images) {
  auto model = std::make_unique<SaveModel>();
  for (auto _ : state) {
    TransferSaveModel(images, *model, Direction::Unpack);
    benchmark::DoNotOptimize(model.get());
  }
}
void Pack(benchmark::State& state, SaveImages images) {
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  for (auto _ : state) {
    TransferSaveModel(images, *model, Direction::Pack);
    benchmark::DoNotOptimize(images.SaveImage.data());
  }
}
BENCHMARK_CAPTURE(Unpack, FullSave, FullImages())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Pack, FullSave, FullImages())->Unit(benchmark::kMicrosecond);
// Random bytes: stacks up to 31, half the slots crafted; no branch can be foreseen.
BENCHMARK_CAPTURE(Unpack, RandomBytes, RandomImages())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Pack, RandomBytes, RandomImages())->Unit(benchmark::kMicrosecond);

constexpr std::size_t CHECKSUMMED = MAIN_SAVE_MIN_SIZE - 4;  // 140,060 bytes

void BM_Crc32(benchmark::State& state) {
  const std::vector<uint8_t> bytes = RandomBytes(CHECKSUMMED, 3);
  for (auto _ : state) benchmark::DoNotOptimize(Crc32(bytes.data(), bytes.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMicrosecond);

void BM_ZlibCrc32(benchmark::State& state) {
  const std::vector<uint8_t> bytes = RandomBytes(CHECKSUMMED, 3);
  for (auto _ : state) {
    benchmark::DoNotOptimize(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  auto model = std::make_unique<SaveModel>();
  for (auto _ : state) {
    SaveImages images = ReadSaveFiles(Folder().main_path());
    TransferSaveModel(images, *model, Direction::Unpack);
    benchmark::DoNotOptimize(model.get());
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveFiles(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadSaveFiles(Folder().main_path()));
}
BENCHMARK(BM_ReadSaveFiles)->Unit(benchmark::kMicrosecond);

void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Folder().ReadPlain(Folder().main_path()).data());
    benchmark::DoNotOptimize(Folder().ReadPlain(Folder().system_path()).data());
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);

// A save as the editor makes it: pack, then both files written, optionally after backing up the
// files they replace (the backup folders hold their 50 copies after the first iterations).
void Save(benchmark::State& state, bool backup) {
  SaveImages images = ReadSaveFiles(Folder().main_path());
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  for (auto _ : state) {
    TransferSaveModel(images, *model, Direction::Pack);
    WriteSaveFiles(images, Folder().main_path(), {.Backup = backup});
  }
}
BENCHMARK_CAPTURE(Save, NoBackup, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Save, WithBackup, true)->Unit(benchmark::kMicrosecond);

void BM_PlainWrite(benchmark::State& state) {
  const SaveImages images = RandomImages();
  for (auto _ : state) {
    Folder().WritePlain(Folder().main_path(), images.SaveImage);
    Folder().WritePlain(Folder().system_path(), images.SystemImage);
  }
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMicrosecond);

// Real and CPU time against the goals. File writes wait for the disk, which CPU time leaves out;
// the shared machine's load inflates real time.
struct Pair {
  double real, cpu;
};

void PrintGoals(const bench::GoalReporter& times) {
  const auto sum = [&](const char* a, const char* b) {
    return Pair{times.Real(a) + times.Real(b), times.Cpu(a) + times.Cpu(b)};
  };
  const auto ratio = [&](const char* a, const char* b) {
    return Pair{bench::GoalReporter::Ratio(times.Real(a), times.Real(b)),
                bench::GoalReporter::Ratio(times.Cpu(a), times.Cpu(b))};
  };
  const auto line = [](const char* what, Pair value, const char* goal) {
    std::printf("%-40s %10.2f %10.2f %s\n", what, value.real, value.cpu, goal);
  };
  std::printf("\n%-40s %10s %10s %s\n", "", "real", "CPU", "goal");
  line("Unpack + Pack, full save (us)", sum("Unpack/FullSave", "Pack/FullSave"), "under 50");
  line("Unpack + Pack, random bytes (us)", sum("Unpack/RandomBytes", "Pack/RandomBytes"), "");
  line("Crc32 / zlib crc32", ratio("BM_Crc32", "BM_ZlibCrc32"), "at most 1");
  line("Load / plain read", ratio("BM_Load", "BM_PlainRead"), "at most 1.5");
  line("ReadSaveFiles / plain read", ratio("BM_ReadSaveFiles", "BM_PlainRead"), "");
  line("Save / plain write", ratio("Save/NoBackup", "BM_PlainWrite"), "at most 1.5");
  line("Save with backup / plain write", ratio("Save/WithBackup", "BM_PlainWrite"), "at most 2.5");
}

}  // namespace
}  // namespace zq8

int main(int argc, char** argv) {
  const zq8::bench::PrivateHome home;
  return zq8::bench::RunWithGoals(argc, argv, zq8::PrintGoals);
}
