// Unsaved edits: only the edited bytes are kept, they come back exactly over the same files and
// never over others, and a recovery text is read back whole or refused.
#include "core/editing/unsaved_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/save/save_layout.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

// Images that an unpack and a pack leave as they are, and the model they hold.
struct LoadedSave {
  LoadedSave() : model(std::make_unique<SaveModel>()) {
    base.SaveImage = test::AfterRoundTrip(base.SaveImage);
    TransferSaveModel(base, *model, Direction::Unpack);
  }
  SaveImages base = test::RandomImages(5);
  std::unique_ptr<SaveModel> model;
};

// The images a save of `model` over `base` would write (checksums aside).
SaveImages Packed(const SaveImages& base, const SaveModel& model) {
  SaveImages images = base;
  auto copy = std::make_unique<SaveModel>(model);
  TransferSaveModel(images, *copy, Direction::Pack);
  return images;
}

TEST(UnsavedEditsTest, KeepOnlyTheEditedBytesAndBringThemBack) {
  const struct {
    const char* name;
    void (*edit)(SaveModel&);
    std::vector<uint32_t> main_offsets;  // where the kept runs start
    std::size_t system_runs;
  } CASES[] = {
      {"nothing", [](SaveModel&) {}, {}, 0},
      {"money", [](SaveModel& m) { m.Money ^= 0x01000001; }, {76}, 0},
      {"extra orders", [](SaveModel& m) { m.ExtraOrders ^= 1; }, {}, 1},
      {"far apart",
       [](SaveModel& m) {
         m.Money ^= 1;
         m.PrincePoints ^= 0x100;
         m.ExtraOrders ^= 1;
       },
       {76, 132757},
       1},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    LoadedSave save;
    SaveModel& edited = *save.model;
    c.edit(edited);
    UnsavedEdits edits = FindUnsavedEdits(save.base, edited);
    std::vector<uint32_t> offsets;
    for (const ByteRun& run : edits.Main) offsets.push_back(run.Offset);
    EXPECT_EQ(offsets, c.main_offsets);
    EXPECT_EQ(edits.System.size(), c.system_runs);
    EXPECT_EQ(edits.Empty(), c.main_offsets.empty() && c.system_runs == 0);
    for (const ByteRun& run : edits.Main) EXPECT_LE(run.Bytes.size(), 4u);

    // Through the text and back onto a fresh load of the same files.
    edits.SavePath = "/saves/slot a/zq8a.sav";
    edits.Time = 1800000000;
    const UnsavedEdits read = ParseUnsavedEdits(FormatUnsavedEdits(edits));
    EXPECT_EQ(read, edits);
    LoadedSave again;
    ApplyUnsavedEdits(read, again.base, *again.model);
    EXPECT_EQ(Packed(again.base, *again.model).SaveImage, Packed(save.base, edited).SaveImage);
    EXPECT_EQ(again.model->ExtraOrders, edited.ExtraOrders);
  }
}

TEST(UnsavedEditsTest, AreRefusedOverOtherFiles) {
  LoadedSave save;
  save.model->Money += 1;
  const UnsavedEdits edits = FindUnsavedEdits(save.base, *save.model);
  const struct {
    const char* name;
    void (*change)(SaveImages&);
  } CHANGES[] = {
      {"a byte of the main save", [](SaveImages& i) { i.SaveImage[140000] ^= 1; }},
      {"a longer main save", [](SaveImages& i) { i.SaveImage.push_back(0); }},
      {"a byte of the system save", [](SaveImages& i) { i.SystemImage[0] ^= 1; }},
      {"no system save", [](SaveImages& i) { i.SystemSaveLoaded = false; }},
  };
  for (const auto& c : CHANGES) {
    SCOPED_TRACE(c.name);
    LoadedSave other;
    c.change(other.base);
    EXPECT_FALSE(EditsFit(edits, other.base));
    const SaveModel before = *other.model;
    EXPECT_THROW(ApplyUnsavedEdits(edits, other.base, *other.model), std::invalid_argument);
    EXPECT_EQ(other.model->Money, before.Money);
  }

  // A run beyond the end of its file (a hand-made text) changes nothing either.
  UnsavedEdits beyond = edits;
  beyond.Main.push_back({MAIN_SAVE_MIN_SIZE - 1, {1, 2}});
  LoadedSave other;
  EXPECT_THROW(ApplyUnsavedEdits(beyond, other.base, *other.model), std::invalid_argument);
  EXPECT_NE(other.model->Money, save.model->Money);
}

TEST(UnsavedEditsTest, TextKeepsAnyPathAndRefusesAnythingButAWholeText) {
  UnsavedEdits edits;
  edits.SavePath = "/home/a b/100%/new\nline/\xC3\xA9t\xC3\xA9.sav";
  edits.Time = -1;
  edits.MainBase = {140064, 0xDEADBEEF};
  edits.Main = {{0, {0xFF}}, {76, {1, 2, 3, 4}}};
  edits.HasSystem = true;
  edits.SystemBase = {508, 7};
  edits.System = {{9, {0x10}}};
  const std::string text = FormatUnsavedEdits(edits);
  EXPECT_EQ(ParseUnsavedEdits(text), edits);

  // Every shorter text is refused: a recovery file cut short is never half applied.
  for (std::size_t size = 0; size < text.size(); ++size) {
    EXPECT_THROW(ParseUnsavedEdits(text.substr(0, size)), std::invalid_argument) << size;
  }
  const struct {
    const char* from;
    const char* to;
  } DAMAGE[] = {
      {"zq8-unsaved-edits 1", "zq8-unsaved-edits 2"},
      {"main-run 76 01020304", "main-run 76 0102030"},
      {"main-run 76 01020304", "main-run 76 01020g04"},
      {"main-run 76", "main-run -76"},
      {"main-run 76", "main-run 76 "},
      {"system 508", "system x508"},
      {"end\n", "end\nend\n"},
  };
  for (const auto& d : DAMAGE) {
    SCOPED_TRACE(d.to);
    std::string damaged = text;
    damaged.replace(damaged.find(d.from), std::string(d.from).size(), d.to);
    EXPECT_THROW(ParseUnsavedEdits(damaged), std::invalid_argument);
  }
  // Edits of a system save that was not loaded.
  edits.HasSystem = false;
  std::string orphan = FormatUnsavedEdits(edits);
  EXPECT_THROW(ParseUnsavedEdits(orphan), std::invalid_argument);
}

}  // namespace
}  // namespace zq8
