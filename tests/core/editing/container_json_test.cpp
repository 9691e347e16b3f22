// Item sets: a container written as dump prints it, read back all or nothing under the slot rules,
// and the files that hold them.
#include "core/editing/container_json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "core/save/backups.h"
#include "core/save/save_layout.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

// Takes containers of a save model through their JSON form and back, then through files.
// ContainerJson writes a container as text, and ImportContainerJson either stores such a text in a
// chosen container or returns a refusal and leaves the model as it was. ItemSet and FullLine build
// the texts to import, and SamePacked tells whether a model changed in anything a save keeps. The
// models start either empty, for exact expectations, or unpacked from random images, so that a
// stray write shows. The last tests cover ReadItemSetFile and WriteItemSetFile, which handle the
// text only.
constexpr uint16_t TURNIP = 5;
constexpr uint16_t SPEAR = 400;
constexpr uint16_t SPELL = 1030;
constexpr uint16_t UNKNOWN = 1500;

// The exact spelling matters, spaces included: the export test compares it as text, while the
// import tests use it as a valid slot. Its three levels match its amount of 3.
constexpr const char* TURNIP_LINE =
    R"({"ItemId": 5, "Amount": 3, "Levels": [1, 5, 10, 0, 0, 0, 0, 0, 0], "Crafted": 0, "Quality": 0, "Rarity": 0})";
constexpr const char* EMPTY_LINE =
    R"({"ItemId": 0, "Amount": 0, "Levels": [0, 0, 0, 0, 0, 0, 0, 0, 0], "Crafted": 0, "Quality": 0, "Rarity": 0})";

// Whether two models give the same main save: every value a save keeps is equal.
bool SamePacked(const SaveModel& a, const SaveModel& b) {
  // Both images start from the same bytes, so whatever packing leaves untouched is equal in both
  // and a difference can only come from the models.
  SaveImages first = test::RandomImages(3);
  SaveImages second = first;
  SaveModel a_copy = a;
  SaveModel b_copy = b;
  TransferSaveModel(first, a_copy, Direction::Pack);
  TransferSaveModel(second, b_copy, Direction::Pack);
  // Values that packing drops do not count, such as a level beyond the amount; two models may
  // differ in memory and still be the same here.
  return first.SaveImage == second.SaveImage;
}

// "{"Backpack": [LINE, LINE, ...]}" from the given lines.
std::string ItemSet(const std::string& container, const std::vector<std::string>& lines) {
  std::string text = "{\"" + container + "\": [";
  // The separator goes before each line but the first, so two lines a and b give [a, b] and an
  // empty list gives [].
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ", " : "") + lines[i];
  return text + "]}";
}

TEST(ContainerJsonTest, ExportIsTheContainerAsDumpPrintsIt) {
  auto model = std::make_unique<SaveModel>();
  // With an amount of 3 only levels 0 to 2 are in use, so the 7 at index 3 is written as 0; the
  // quality of 50 is written as 0 because the item is not crafted. The result is exactly
  // TURNIP_LINE.
  model->ShopBox[0] = {TURNIP, 3, {1, 5, 10, 7}, 0, 50, 0};  // a level and a quality not kept
  // A crafted item keeps one level, so {7, 3} comes out as 7 and eight zeros, while quality and
  // rarity are kept. It sits in the last slot, which lets the end of the text be checked.
  model->ShopBox[14] = {SPEAR, 1, {7, 3}, 1, 150, 200};
  model->Spellpack[1] = {SPELL, 4};
  const std::string shop = ContainerJson(*model, SHOP_BOX);
  EXPECT_TRUE(shop.starts_with("{\n  \"ShopBox\": [\n    " + std::string(TURNIP_LINE) + ",\n    " +
                               EMPTY_LINE + ",\n"))
      << shop;
  EXPECT_TRUE(shop.ends_with(
      ",\n    {\"ItemId\": 400, \"Amount\": 1, \"Levels\": [7, 0, 0, 0, 0, 0, 0, 0, 0], "
      "\"Crafted\": 1, \"Quality\": 150, \"Rarity\": 200}\n  ]\n}\n"))
      << shop;
  // One line for each of the 15 slots, plus two lines that open the object and the array and two
  // that close them.
  EXPECT_EQ(std::count(shop.begin(), shop.end(), '\n'), 15 + 4);
  EXPECT_TRUE(ContainerJson(*model, SPELLPACK)
                  .starts_with("{\n  \"Spellpack\": [\n    {\"ItemId\": 0, \"Level\": 0},\n    "
                               "{\"ItemId\": 1030, \"Level\": 4},\n"));
}

// Exported and imported again, every container of any save comes back byte for byte, even slots
// the editor could not make (they are the ones the slots hold).
TEST(ContainerJsonTest, ExportThenImportIsTheIdentity) {
  for (const uint32_t seed : {1u, 2u, 3u}) {
    SaveImages images = test::RandomImages(seed);
    auto model = std::make_unique<SaveModel>();
    TransferSaveModel(images, *model, Direction::Unpack);
    for (int container = 0; container < CONTAINER_COUNT; ++container) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::string(CONTAINER_NAMES[container].path));
      // The import goes into a copy that already holds the same slots. Random slots can break the
      // slot rules, and they are accepted here only because each equals the one it replaces.
      auto imported = std::make_unique<SaveModel>(*model);
      const ContainerImport result =
          ImportContainerJson(*imported, container, ContainerJson(*model, container));
      EXPECT_EQ(result.refusal, "");
      EXPECT_EQ(result.file_container, container);
      // The table holds the last index, not the count: the shop box ends at 14 and therefore
      // reports 15 slots.
      EXPECT_EQ(result.slot_count, ContainerLastIndex[container] + 1);
      EXPECT_TRUE(SamePacked(*model, *imported));
    }
  }
}

// A set the editor made goes into another save's container whole, and into a larger container of
// the same kind from its first slot on.
TEST(ContainerJsonTest, AnItemSetGoesIntoAnotherSaveAndALargerContainer) {
  auto source = std::make_unique<SaveModel>();
  source->Backpack[0] = {TURNIP, 3, {1, 5, 10}};
  // Index 59 is the last of the 60 backpack slots, so the set is checked at both of its ends.
  source->Backpack[59] = {SPEAR, 1, {7}, 1, 150, 200};
  const std::string set = ContainerJson(*source, BACKPACK);

  SaveImages images = test::RandomImages(9);
  auto target = std::make_unique<SaveModel>();
  TransferSaveModel(images, *target, Direction::Unpack);
  // Kept from before the imports, to show below that the storage slots past the set are untouched.
  const SaveModel before = *target;
  EXPECT_EQ(ImportContainerJson(*target, BACKPACK, set).refusal, "");
  // The exported text matches as a whole, so the random contents of all 60 slots were replaced,
  // the empty ones included.
  EXPECT_EQ(ContainerJson(*target, BACKPACK), set);

  // Containers with the same kind of slot may exchange sets if the target is large enough. The 60
  // slots land in storage slots 0 to 59, and index 59 carries the spear's quality of 150.
  EXPECT_EQ(ImportContainerJson(*target, STORAGE, set).refusal, "");
  EXPECT_EQ(target->Storage[59].Quality, 150);
  for (std::size_t i = 60; i < target->Storage.size(); ++i) {
    ASSERT_EQ(target->Storage[i].ItemId, before.Storage[i].ItemId) << i;
    ASSERT_EQ(target->Storage[i].Amount, before.Storage[i].Amount) << i;
  }
  // The names dump --names adds are passed over.
  const std::string named = ItemSet(
      "Equipment",
      {R"({"ItemId": 5, "ItemName": "Turnip", "Amount": 2, "Levels": [3, 4, 0, 0, 0, 0, 0, 0, 0], "Crafted": 0, "Quality": 0, "Rarity": 0})"});
  // file_container reports the container named in the text, here the equipment, and not the
  // backpack the slots went into. The single slot given lands in the first one, so its second
  // level, 4, is found there.
  const ContainerImport result = ImportContainerJson(*target, BACKPACK, named);
  EXPECT_EQ(result.refusal, "");
  EXPECT_EQ(result.file_container, EQUIPMENT);
  EXPECT_EQ(target->Backpack[0].Levels[1], 4);
}

// The arguments are pasted into the JSON unquoted, which lets a case pass 2.5, -1 or a quoted "3"
// as the amount. With 5, 3 and the levels 1, 5, 10 followed by six zeros, the result equals
// TURNIP_LINE.
std::string FullLine(const std::string& item, const std::string& amount, const std::string& levels,
                     const std::string& crafted = "0", const std::string& quality = "0") {
  return R"({"ItemId": )" + item + R"(, "Amount": )" + amount + R"(, "Levels": [)" + levels +
         R"(], "Crafted": )" + crafted + R"(, "Quality": )" + quality + R"(, "Rarity": 0})";
}

// Each refusal names the slot and the rule, and nothing is imported: not even the slots before it.
TEST(ContainerJsonTest, ARefusedImportNamesSlotAndRuleAndChangesNothing) {
  // A refusal gives the slot twice: counted from 1 for the reader, and as a path counted from 0.
  const std::string first = "Backpack slot 1 (Backpack[0]): ";
  const std::string second = "Backpack slot 2 (Backpack[1]): ";
  const std::string levels = "1, 5, 10, 0, 0, 0, 0, 0, 0";
  const struct {
    const char* name;
    // The container imported into; the one the set was taken from is named inside the text. The
    // two differ in the cases about slot kinds and slot counts.
    int container;
    std::string text;
    std::string refusal;
  } CASES[] = {
      {"two containers", BACKPACK, R"({"Backpack": [], "Fridge": []})",
       "an item set holds one container, as {\"Backpack\": [...]}"},
      {"no container", BACKPACK, "[]", "an item set holds one container, as {\"Backpack\": [...]}"},
      {"an unknown container", BACKPACK, R"({"Pocket": []})",
       "\"Pocket\" is no container (Backpack, Spellpack, Storage, Fridge, Bookshelf, ShippingBox, "
       "ShopBox, WeaponBox, ToolBox, Wardrobe, Equipment)"},
      {"two-byte slots into full ones", BACKPACK, R"({"Spellpack": []})",
       "the file holds two-byte slots (Spellpack); the Backpack holds full slots"},
      {"full slots into two-byte ones", BOOKSHELF, R"({"ShopBox": []})",
       "the file holds full slots (Shop box); the Bookshelf holds two-byte slots"},
      {"more slots than the container", BACKPACK,
       ItemSet("Storage", std::vector<std::string>(61, EMPTY_LINE)),
       "the file holds 61 slots (Storage), more than the 60 of the Backpack"},
      {"slots by index", BACKPACK, R"({"Backpack": {"0": {}}})",
       "Backpack: expected an array of slots"},
      {"no slot", BACKPACK, ItemSet("Backpack", {TURNIP_LINE, "5"}),
       second + "expected a slot, as {\"ItemId\": 5, ...}, not 5"},
      {"a value missing", BACKPACK,
       ItemSet(
           "Backpack",
           {R"({"ItemId": 5, "Levels": [1, 0, 0, 0, 0, 0, 0, 0, 0], "Crafted": 0, "Quality": 0, "Rarity": 0})"}),
       first + "\"Amount\" is missing"},
      {"a value of no slot", BACKPACK, ItemSet("Backpack", {R"({"ItemId": 5, "Colour": 2})"}),
       first + "\"Colour\" is no value of a slot"},
      {"eight levels", BACKPACK,
       ItemSet("Backpack", {FullLine("5", "3", "1, 5, 10, 0, 0, 0, 0, 0")}),
       first + "Levels must hold 9 levels, as [1, 5, 10, 0, 0, 0, 0, 0, 0]"},
      {"text for a number", BACKPACK, ItemSet("Backpack", {FullLine("5", "\"3\"", levels)}),
       first + "Amount \"3\" is not a whole number"},
      {"a fraction", BACKPACK, ItemSet("Backpack", {FullLine("5", "2.5", levels)}),
       first + "Amount 2.5 is not a whole number"},
      {"a negative number", BACKPACK, ItemSet("Backpack", {FullLine("5", "-1", levels)}),
       first + "Amount -1 refused (1 to 9 for an item that stacks, 1 for any other item, 0 to 9 in "
               "an empty slot)"},
      {"an amount above 9", BACKPACK,
       ItemSet("Backpack", {TURNIP_LINE, FullLine("5", "12", levels)}),
       second + "Amount 12 refused (1 to 9 for an item that stacks, 1 for any other item, 0 to 9 "
                "in an empty slot)"},
      {"an item that does not stack, three of it", BACKPACK,
       ItemSet("Backpack", {FullLine("400", "3", levels)}),
       first + "Amount 3 refused (1 to 9 for an item that stacks, 1 for any other item, 0 to 9 in "
               "an empty slot)"},
      {"a level beyond the amount", BACKPACK,
       ItemSet("Backpack", {FullLine("5", "3", "1, 5, 10, 3, 0, 0, 0, 0, 0")}),
       first + "Levels[3] 3 refused (a level of 1 to 10 for each item of the amount (one for a "
               "crafted item), 0 for the rest)"},
      {"a level 0 in use", BACKPACK,
       ItemSet("Backpack", {FullLine("5", "3", "0, 5, 10, 0, 0, 0, 0, 0, 0")}),
       first + "Levels[0] 0 refused (a level of 1 to 10 for each item of the amount (one for a "
               "crafted item), 0 for the rest)"},
      {"a level above 10", BACKPACK,
       ItemSet("Backpack", {FullLine("5", "1", "11, 0, 0, 0, 0, 0, 0, 0, 0")}),
       first + "Levels[0] 11 refused (a level of 1 to 10 for each item of the amount (one for a "
               "crafted item), 0 for the rest)"},
      {"a stack crafted", BACKPACK, ItemSet("Backpack", {FullLine("5", "3", levels, "1")}),
       first + "Crafted 1 refused (0 or 1, and 0 for an item that stacks)"},
      {"a quality of a plain slot", BACKPACK,
       ItemSet("Backpack", {FullLine("5", "3", levels, "0", "50")}),
       first + "Quality 50 refused (0 to 150 for a crafted item, else 0)"},
      {"a quality above 150", BACKPACK,
       ItemSet("Backpack", {FullLine("400", "1", "1, 0, 0, 0, 0, 0, 0, 0, 0", "1", "151")}),
       first + "Quality 151 refused (0 to 150 for a crafted item, else 0)"},
      {"an id the catalogue does not know", BACKPACK,
       ItemSet("Backpack", {FullLine("1500", "1", "1, 0, 0, 0, 0, 0, 0, 0, 0")}),
       first + "ItemId 1500 refused (an item of the catalogue, 0 to 1082)"},
      {"no spell into a two-byte slot", SPELLPACK, R"({"Bookshelf": [{"ItemId": 5, "Level": 1}]})",
       "Bookshelf slot 1 (Bookshelf[0]): ItemId 5 refused (0 or a spell, 1024 to 1082: only "
       "spells go into the spellpack and the bookshelf)"},
      {"a spell at level 0", SPELLPACK, R"({"Spellpack": [{"ItemId": 1030, "Level": 0}]})",
       "Spellpack slot 1 (Spellpack[0]): Level 0 refused (1 to 10 for a spell, 0 in an empty "
       "slot)"},
      {"a level in an empty two-byte slot", SPELLPACK,
       R"({"Spellpack": [{"ItemId": 0, "Level": 3}]})",
       "Spellpack slot 1 (Spellpack[0]): Level 3 refused (1 to 10 for a spell, 0 in an empty "
       "slot)"},
      {"a value of no two-byte slot", SPELLPACK, R"({"Spellpack": [{"ItemId": 0, "Amount": 1}]})",
       "Spellpack slot 1 (Spellpack[0]): \"Amount\" is no value of a two-byte slot"},
  };
  // Random contents make a partial import visible; in an empty model, storing an empty slot would
  // go unnoticed.
  SaveImages images = test::RandomImages(4);
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  const SaveModel before = *model;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ImportContainerJson(*model, c.container, c.text).refusal, c.refusal);
    // Checked after each case, since all of them share this model. Where the second slot is the
    // bad one, the valid turnip before it must not have been stored either.
    EXPECT_TRUE(SamePacked(*model, before));
  }
  // Only the start is compared, as the rest is the parser's own wording. The text has 14
  // characters, so column 15 is just past its end, where the array breaks off.
  const std::string not_json = ImportContainerJson(*model, BACKPACK, "{\"Backpack\": [").refusal;
  EXPECT_TRUE(not_json.starts_with("not JSON: parse error at line 1, column 15")) << not_json;
}

// A slot the editor could not make is taken only where the target slot holds it already.
TEST(ContainerJsonTest, AnOddSlotIsTakenOnlyWhereItIsHeld) {
  auto model = std::make_unique<SaveModel>();
  // Odd in two ways: the id is beyond the last catalogue item, 1082, and the amount is above 9.
  model->Wardrobe[0] = {UNKNOWN, 12, {1, 1, 1, 1, 1, 1, 1, 1, 1}};  // as a load reads it
  const std::string odd = FullLine("1500", "12", "1, 1, 1, 1, 1, 1, 1, 1, 1");
  EXPECT_EQ(ImportContainerJson(*model, WARDROBE, ItemSet("Wardrobe", {odd})).refusal, "");
  // The same line is now meant for slot 2, which does not hold it, and is refused. The empty line
  // before it is valid and would have cleared slot 1, so the check that follows shows that nothing
  // was stored.
  EXPECT_EQ(ImportContainerJson(*model, WARDROBE, ItemSet("Wardrobe", {EMPTY_LINE, odd})).refusal,
            "Wardrobe slot 2 (Wardrobe[1]): ItemId 1500 refused (an item of the catalogue, 0 to "
            "1082)");
  EXPECT_EQ(model->Wardrobe[0].ItemId, UNKNOWN);
}

class ItemSetFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees the files of another. Declared
  // before the folder, this member is also destroyed after it.
  test::ScopedDataHome m_data_home;
  test::TempFolder m_folder;
};

TEST_F(ItemSetFileTest, AReplacedFileIsKeptAsABackup) {
  const std::string path = m_folder / "set.json";
  WriteItemSetFile(path, "first\n");
  EXPECT_EQ(ReadItemSetFile(path), "first\n");
  // The first write found nothing to replace and this one replaces "first", so exactly one backup
  // is expected, holding the old text and not the new.
  WriteItemSetFile(path, "second\n");
  EXPECT_EQ(ReadItemSetFile(path), "second\n");
  const std::vector<std::string> backups = test::Names(BackupFolderOf(path));
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(test::ReadBytes(BackupFolderOf(path) + "/" + backups[0]),
            (std::vector<uint8_t>{'f', 'i', 'r', 's', 't', '\n'}));
  // No temporary file is left beside it.
  EXPECT_EQ(test::Names(m_folder.Path()), std::vector<std::string>{"set.json"});
}

// A FIFO is refused without blocking, for reading and for writing; so is a file too large.
TEST_F(ItemSetFileTest, OnlyRegularFilesOfABoundedSize) {
  const std::string fifo = m_folder / "fifo.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO normally waits until the other end is opened, which nobody does here. The call
  // therefore runs in a child, apart from the test process; the same holds for the write below.
  EXPECT_EQ(test::RunInChild(
                [&] { return test::RefusalCode([&] { ReadItemSetFile(fifo); }, "fifo.json"); }),
            0);
  EXPECT_EQ(test::RunInChild([&] {
              return test::RefusalCode([&] { WriteItemSetFile(fifo, "x"); }, "fifo.json");
            }),
            0);
  const std::string large = m_folder / "large.json";
  // One byte over the limit, the smallest size that has to be refused.
  test::WriteBytes(large, std::vector<uint8_t>(MAX_ITEM_SET_FILE_SIZE + 1, ' '));
  EXPECT_EQ(test::RefusalCode([&] { ReadItemSetFile(large); }, "large.json"), 0);
  EXPECT_EQ(test::RefusalCode([&] { ReadItemSetFile(m_folder / "missing.json"); }, "missing.json"),
            0);
}

}  // namespace
}  // namespace zq8
