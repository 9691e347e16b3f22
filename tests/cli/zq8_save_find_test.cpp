// zq8-save find, and item sets from the editor applied with zq8-save apply.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/editing/container_json.h"
#include "core/save/save_files.h"
#include "core/save/save_layout.h"
#include "tests/cli/tool_runner.h"
#include "tests/core/items/item_save_support.h"

namespace zq8::testing {
namespace {

using Json = nlohmann::ordered_json;

// Runs zq8-save on save pairs built in the test's own folder and compares exit status, output and
// error text. MakeSave turns a random pair into one with known items, and Save gives the fixed set
// of filled slots that the find and set tests rely on. The apply test builds its own target
// instead, takes its item set from ContainerJson and reads the result back through the get
// command. Expected texts depend on the exact slots in Save, so changing an item there means
// changing the tables below.
class FindTest : public ToolTest {
 protected:
  // A save pair of random bytes whose containers are empty but for what `fill` puts there; their
  // checksums are right.
  std::string MakeSave(const std::string& name, uint32_t seed,
                       const std::function<void(SaveModel&)>& fill) const {
    const std::string path = MakeRandom(name, seed);
    WriteBytes(path, test::ImageWithItems(ReadBytes(path), fill));
    SaveImages images;
    const std::filesystem::path system = Path(name + "/zq8s.sav");
    // ImageWithItems above rewrites only the main file. The system file keeps its random content,
    // so its checksum is stored here: the image must be loaded before StoreChecksum and written
    // back after it.
    images.SystemImage = ReadBytes(system);
    StoreChecksum(images, ImageKind::System);
    WriteBytes(system, images.SystemImage);
    return path;
  }
  std::string Save() const {
    return MakeSave("save", 3, [](SaveModel& model) {
      // One level is given per unit of the amount, five for 5. Indexes count from 0 and captions
      // from 1, so Backpack[1] is printed as "Backpack slot 2".
      model.Backpack[1] = {986, 5, {1, 2, 3, 4, 5}};  // "Fish 2"
      model.Storage[500] = {986, 9, {2, 2, 2, 2, 2, 2, 2, 2, 2}};
      model.Spellpack[2] = {1030, 3};  // "Spell 7"
      // Equipment[8] is captioned "Spells 1" by find, not by its index in Equipment.
      model.Equipment[8] = {1030, 1, {4}};
      model.Fridge[0] = {5, 2, {1, 1}};  // "Vegetable 5"
    });
  }
};

TEST_F(FindTest, PrintsTheSlotsOfEveryMatchingItem) {
  const std::string save = Save();
  const struct {
    const char* text;
    int status;
    const char* out;
  } CASES[] = {
      {"fish 2", 0,
       "Backpack slot 2 \u2014 Fish 2 \u00D75\nStorage slot 501 \u2014 Fish 2 \u00D79\n"},
      {"SPELL", 0, "Spellpack slot 3 \u2014 Spell 7\nSpells 1 \u2014 Spell 7\n"},
      {"", 0,
       "Backpack slot 2 \u2014 Fish 2 \u00D75\nSpellpack slot 3 \u2014 Spell 7\n"
       "Storage slot 501 \u2014 Fish 2 \u00D79\nFridge slot 1 \u2014 Vegetable 5 \u00D72\n"
       "Spells 1 \u2014 Spell 7\n"},
      {"no such item", 1, ""},
  };
  // "SPELL" finds "Spell 7", so case is ignored and a part of the name is enough. Slots come out
  // by container, not in the order Save fills them: Spellpack is listed before Storage. Finding
  // nothing gives status 1 with no message.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    const RunResult result = Run({"find", save, c.text});
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(FindTest, JsonNamesEachSlotByItsPath) {
  const RunResult result = Run({"find", Save(), "fish", "--json"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Json is an ordered_json, whose objects compare as sequences, so this checks the order of the
  // keys too.
  EXPECT_EQ(Json::parse(result.out), Json::parse(R"([
              {"Path": "Backpack[1]", "Caption": "Backpack slot 2", "ItemId": 986,
               "ItemName": "Fish 2", "Amount": 5},
              {"Path": "Storage[500]", "Caption": "Storage slot 501", "ItemId": 986,
               "ItemName": "Fish 2", "Amount": 9}])"));
  EXPECT_EQ(Run({"find", Save(), "nothing", "--json"}).out, "[]\n");
  // A file that cannot be read gives 2, which keeps it apart from the 1 for no match.
  const RunResult missing = Run({"find", Path("missing.sav").string(), "fish"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
}

// An item set the editor exports is applied by zq8-save apply as the editor imports it: into a
// save whose slots hold other items, unused levels included.
TEST_F(FindTest, AnExportedItemSetIsAppliedAsTheEditorImportsIt) {
  auto source = std::make_unique<SaveModel>();
  // Backpack[0] shrinks from 9 units in the target to 3, so its last six levels must go.
  // Backpack[1], Backpack[59] and Spellpack[3] are empty here but filled in the target, so
  // applying the set must clear them.
  source->Backpack[0] = {5, 3, {1, 5, 10}};
  source->Backpack[2] = {400, 1, {7}, 1, 150, 200};
  source->Spellpack[1] = {1030, 4};
  const std::string target = MakeSave("target", 5, [](SaveModel& model) {
    model.Backpack[0] = {986, 9, {3, 3, 3, 3, 3, 3, 3, 3, 3}};
    model.Backpack[1] = {400, 1, {2}, 1, 9, 9};
    model.Backpack[59] = {6, 2, {4, 4}};
    model.Spellpack[1] = {1031, 8};
    model.Spellpack[3] = {1032, 2};
  });
  for (const int container : {BACKPACK, SPELLPACK}) {
    SCOPED_TRACE(container);
    const std::string set = ContainerJson(*source, container);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before apply reads it.
    std::ofstream(Path("set.json"), std::ios::binary) << set;
    const RunResult apply = Run({"apply", target, Path("set.json").string(), "--no-backup"});
    ASSERT_EQ(apply.status, 0) << apply.err;
    const std::string name(CONTAINER_NAMES[container].path);
    // The whole container is compared, so an item left over in any slot fails the test.
    EXPECT_EQ(Json::parse(Run({"get", target, name}).out), Json::parse(set)[name]);
  }
}

// A level of 0 stands only for a level the slot does not use.
TEST_F(FindTest, ALevelOfZeroIsRefusedWhereTheSlotUsesIt) {
  const std::string save = Save();
  // A null refusal means the command must succeed. Backpack[1] holds 5 units, so Levels[4], the
  // fifth, is in use and cannot be 0; once Amount=4 is set in the same command, only Levels[0] to
  // Levels[3] are used and the 0 is accepted.
  const struct {
    std::vector<std::string> assignments;
    const char* refusal;
  } CASES[] = {
      {{"Backpack[1].Levels[4]=0"}, "Backpack[1].Levels[4]=0: refused, out of range (1 to 10)"},
      {{"Spellpack[2].Level=0"}, "Spellpack[2].Level=0: refused, out of range (1 to 10)"},
      // A spell put into an empty slot gets level 1, as in the editor: its 0 is the one held.
      {{"Spellpack[0].ItemId=1030", "Spellpack[0].Level=0"}, nullptr},
      {{"Backpack[1].Amount=4", "Backpack[1].Levels[4]=0"}, nullptr},
      {{"Spellpack[2].ItemId=0", "Spellpack[2].Level=0"}, nullptr},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(::testing::PrintToString(c.assignments));
    // Output goes to out.sav, so the input must stay the same whether the command succeeds or not,
    // and each case starts from the same slots.
    const Bytes before = ReadBytes(save);
    std::vector<std::string> args = {"set", save, "-o", Path("out.sav").string(), "--no-backup"};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const RunResult result = Run(args);
    EXPECT_EQ(result.status, c.refusal ? 2 : 0);
    if (c.refusal) {
      EXPECT_EQ(result.err, "zq8-save: " + std::string(c.refusal) + "\n");
    }
    EXPECT_EQ(ReadBytes(save), before);
  }
}

}  // namespace
}  // namespace zq8::testing
