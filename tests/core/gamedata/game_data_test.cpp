// LoadGameData: the built-in names and icons, and a `gamedata` folder that replaces some of them.
#include "core/gamedata/game_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/game_data_files.h"
#include "core/gamedata/icon_decoder.h"
#include "core/gamedata/name_list.h"
#include "core/items/item_catalogue.h"
#include "tests/core/gamedata/icon_fixtures.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;

// A picture counts as empty when all its pixels have the background colour, whatever its size.
bool HasContent(const IconBitmap& icon) {
  return std::any_of(icon.pixels.begin(), icon.pixels.end(),
                     [](uint32_t pixel) { return pixel != IconBackground; });
}

TEST(BuiltInIcons, EveryItemHasAnUprightSquareIconAndEverySizeOccurs) {
  const std::vector<SharedIcon> icons = LoadItemIcons();
  // The loop below indexes by item id, so a wrong count has to end the test here.
  ASSERT_EQ(icons.size(), std::size_t{ITEM_ID_COUNT});
  EXPECT_FALSE(HasContent(*icons[0]));  // the empty item
  std::set<std::pair<uint32_t, uint32_t>> sizes;
  // Items share an icon exactly when their built-in files hold the same bytes.
  std::map<std::string, int> first_with_bytes;
  std::set<const IconBitmap*> distinct_icons;
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    SCOPED_TRACE(id);
    const auto bytes = EmbeddedResource("item" + std::to_string(id));
    const IconTexture texture = FindIconTexture(bytes);
    sizes.insert({texture.width, texture.height});
    // The square's side is the longer side of the texture: a 32 x 8 texture becomes a 32 x 32
    // icon.
    EXPECT_EQ(icons[id]->width, int(std::max(texture.width, texture.height)));
    EXPECT_EQ(icons[id]->height, icons[id]->width);
    if (id > 0) {
      EXPECT_TRUE(HasContent(*icons[id]));
    }
    // try_emplace leaves an existing entry alone, so `first` is the lowest id with these bytes.
    // For bytes not met before it is `id` itself, and the comparison below holds trivially.
    const int first = first_with_bytes.try_emplace({bytes.begin(), bytes.end()}, id).first->second;
    EXPECT_EQ(icons[id], icons[first]);
    // Addresses are collected, so two equal pictures decoded separately would count as two icons.
    distinct_icons.insert(icons[id].get());
  }
  // The loop showed that equal bytes give one icon. Equal counts add the reverse: different bytes
  // never share one.
  EXPECT_EQ(distinct_icons.size(), first_with_bytes.size());
  EXPECT_LT(distinct_icons.size(), std::size_t{ITEM_ID_COUNT});  // some items do share
  // Pairs of width and height. Comparing whole sets fails both on a size outside this list and on
  // a listed size that no item has.
  const std::set<std::pair<uint32_t, uint32_t>> GAME_SIZES = {
      {32, 32}, {32, 16}, {16, 32}, {16, 16}, {8, 8}, {32, 8}, {8, 16}, {16, 8}};
  EXPECT_EQ(sizes, GAME_SIZES);
}

// A folder of override files, removed after each test.
class GameDataFolder : public ::testing::Test {
 protected:
  // The test's name is part of the path, which keeps the tests of this fixture apart. What an
  // interrupted run left behind is removed first, because a stray file would count as an override.
  void SetUp() override {
    m_folder =
        fs::temp_directory_path() /
        ("zq8_gamedata_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Binary mode keeps "\r\n" and zero bytes as given. The temporary stream closes at the end of
  // the statement, so the file is complete before a load reads it.
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(m_folder / name, std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // The folder is read at the time of the call, so a test writes its files first.
  GameData Load() const { return LoadGameData({m_folder.string()}); }
  // A line of Skipped: the file's path in the folder, then the rest of `line`.
  std::string At(const std::string& line) const { return (m_folder / line).string(); }

  fs::path m_folder;
};

// `count` entries "<prefix> 0", "<prefix> 1", ..., each followed by `end`.
std::string Names(const std::string& prefix, std::size_t count, std::string_view end) {
  // The last entry gets its `end` too: count 2 with "\n" gives "Thing 0\nThing 1\n". A zero byte
  // has to be passed as std::string(1, '\0'), because the literal "\0" would become an empty view
  // and the names would run together.
  std::string text;
  for (std::size_t k = 0; k < count; ++k)
    text += prefix + " " + std::to_string(k) + std::string(end);
  return text;
}

// An 8 x 8 icon of one colour: base colours 15, 0, 0, modifier +2.
std::vector<uint8_t> RedIcon() {
  // Four 4 x 4 blocks fill the 8 x 8 tile. Base 15 expands to 255 and stays there after +2, base 0
  // becomes 2, so each pixel is 0xFFFF0202. Being one opaque colour, the icon looks the same after
  // it is centred and turned.
  std::vector<uint8_t> texels;
  for (int k = 0; k < 4; ++k) {
    test::AppendBlock(texels, test::ALL_OPAQUE, test::IndividualWord(15, 0, 0, 15, 0, 0));
  }
  return test::GameLikeContainer(8, 8, texels);
}

TEST_F(GameDataFolder, AMissingFolderLeavesTheBuiltInData) {
  // An empty folder list gives the built-in data alone, the baseline for the comparison.
  const GameData built_in = LoadGameData({});
  const GameData data = LoadGameData({(m_folder / "absent").string()});
  EXPECT_EQ(data.ItemNames, built_in.ItemNames);
  EXPECT_EQ(data.PeopleNames, LoadNameList("peoplenames"));
  ASSERT_EQ(data.ItemIcons.size(), std::size_t{ITEM_ID_COUNT});
  EXPECT_EQ(data.ItemIcons[5]->pixels, built_in.ItemIcons[5]->pixels);
  // A folder that does not exist is no error and is not reported either.
  EXPECT_TRUE(data.Skipped.empty());
}

TEST_F(GameDataFolder, FittingFilesReplaceTheBuiltInOnesWhateverTheirLetterCase) {
  // Lines may end in "\r\n"; a "\r" left on the name would fail the comparison with "Thing 1107",
  // the last of the 1108 names.
  Write("ItemNames.TXT", Names("Thing", ITEM_NAME_COUNT, "\r\n"));
  Write("peoplenames", std::string_view(Names("Person", PEOPLE_NAME_COUNT, std::string(1, '\0'))));
  Write("ITEM7", RedIcon());
  // A number beyond the editor's items is passed over silently, unlike an unusable file for a
  // known item, which would appear in Skipped.
  Write("item1083", "not an item of the editor");
  const GameData data = Load();
  EXPECT_EQ(data.ItemNames[1107], "Thing 1107");
  EXPECT_EQ(data.PeopleNames[24], "Person 24");
  EXPECT_EQ(data.ItemIcons[7]->width, 8);
  EXPECT_EQ(data.ItemIcons[7]->pixels, std::vector<uint32_t>(64, 0xFFFF0202));
  // The streamed part is evaluated only on failure, when Skipped has a front element.
  EXPECT_TRUE(data.Skipped.empty()) << data.Skipped.front();
}

TEST_F(GameDataFolder, ReplacingASharedIconLeavesTheOtherItemsOfThatIcon) {
  const GameData built_in = LoadGameData({});
  const auto& icons = built_in.ItemIcons;
  // The search starts at item 2, past the empty item and item 1 itself, so a hit is a different
  // item with the same icon.
  const auto other = std::find(icons.begin() + 2, icons.end(), icons[1]);  // item 1 shares its icon
  ASSERT_NE(other, icons.end());
  // A copy, taken before the second load, so the last check can tell whether that load painted
  // over the bitmap of the first.
  const std::vector<uint32_t> before = icons[1]->pixels;
  Write("item1", RedIcon());
  const GameData data = Load();
  EXPECT_EQ(data.ItemIcons[1]->pixels, std::vector<uint32_t>(64, 0xFFFF0202));
  EXPECT_EQ(data.ItemIcons[other - icons.begin()]->pixels, before);
  EXPECT_EQ(icons[1]->pixels, before);
}

TEST_F(GameDataFolder, FilesThatDoNotFitAreListedWithTheReasonAndNotUsed) {
  // One name short of the 25 needed; the item list below is one name too long. Both counts have to
  // match exactly.
  Write("peoplenames", std::string_view(Names("Person", 24, std::string(1, '\0'))));
  Write("itemnames", Names("Thing", ITEM_NAME_COUNT, "\n"));  // lines, not zero-terminated
  Write("itemnames.txt", Names("Thing", ITEM_NAME_COUNT + 1, "\n"));
  Write("item6", "no tags at all");
  // A fitting container in which only the width word is changed, so the size is the one possible
  // reason for refusal.
  std::vector<uint8_t> wide = RedIcon();
  Store32(&wide[test::GAME_TXOB_AT + 24], 512);
  Write("item9", wide);
  const GameData data = Load();
  const GameData built_in = LoadGameData({});
  EXPECT_EQ(data.ItemNames, built_in.ItemNames);
  EXPECT_EQ(data.PeopleNames, built_in.PeopleNames);
  EXPECT_EQ(data.ItemIcons[6]->pixels, built_in.ItemIcons[6]->pixels);
  EXPECT_EQ(data.ItemIcons[9]->pixels, built_in.ItemIcons[9]->pixels);
  // The order is part of the check: the name lists come first, then the icons by item number, not
  // in the order the files were written.
  const std::vector<std::string> SKIPPED = {
      At("itemnames: does not end with a zero byte"),
      At("itemnames.txt: holds 1109 names, 1108 needed"),
      At("peoplenames: holds 24 names, 25 needed"),
      At("item6: no \"TXOB\" tag"),
      At("item9: texture size 512 x 8 is not made of 8 x 8 tiles up to 256"),
  };
  EXPECT_EQ(data.Skipped, SKIPPED);
}

TEST_F(GameDataFolder, TheResourceFormatWinsOverTextLines) {
  // Both files fit, so the format alone decides, and the losing file is still reported.
  Write("itemnames", std::string_view(Names("Zero", ITEM_NAME_COUNT, std::string(1, '\0'))));
  Write("itemnames.txt", Names("Line", ITEM_NAME_COUNT, "\n"));
  const GameData data = Load();
  EXPECT_EQ(data.ItemNames[0], "Zero 0");
  EXPECT_EQ(data.Skipped,
            std::vector<std::string>{At("itemnames.txt: not used, itemnames is used instead")});
}

// Entries that are no file, files far larger than their format, and names that cannot be shown
// are each listed with the reason; none is read, and none stops the rest from loading.
TEST_F(GameDataFolder, UnfittingEntriesAreListedAndNothingBlocksOrIsReadWhole) {
  const std::string nul(1, '\0');
  fs::create_directory(m_folder / "item5");
  ASSERT_EQ(::mkfifo((m_folder / "item6").c_str(), 0600), 0);  // opened for reading it would wait
  fs::create_symlink(m_folder / "nowhere", m_folder / "item7");
  Write("item8", "");
  // 512 shifted left by 20 is 536870912, the length the message below has to give.
  fs::resize_file(m_folder / "item8", std::uintmax_t{512} << 20);  // sparse: costs no disk
  // One byte over the limit, so the boundary itself is tested.
  Write("peoplenames.txt", std::string(MAX_NAME_LIST_FILE_SIZE + 1, 'x'));
  std::string bad_utf8 = Names("Person", PEOPLE_NAME_COUNT, nul);
  // The first match is entry 3, as the list ends at 24. Only its "P" is replaced and no zero byte
  // is touched, so there are still 25 names and the encoding is the sole defect.
  bad_utf8.replace(bad_utf8.find("Person 3"), 1, "\xC0\xAF");  // an overlong '/'
  Write("peoplenames", std::string_view(bad_utf8));
  std::string empty_entry = Names("Thing", ITEM_NAME_COUNT, nul);
  // The nine bytes are the eight of "Thing 40" and its terminator. One zero byte takes their
  // place, so entry 40 is empty while the count stays 1108. The first match is index 40, well
  // before "Thing 400".
  empty_entry.replace(empty_entry.find("Thing 40"), 9, nul);
  Write("itemnames", std::string_view(empty_entry));
  Write("item9", RedIcon());                                    // still used
  fs::create_symlink(m_folder / "item9", m_folder / "item10");  // a link to a file is followed

  const GameData data = Load();
  const GameData built_in = LoadGameData({});
  // One bad entry rejects its whole list; the good names around it are not used.
  EXPECT_EQ(data.ItemNames, built_in.ItemNames);
  EXPECT_EQ(data.PeopleNames, built_in.PeopleNames);
  EXPECT_EQ(data.ItemIcons[5]->pixels, built_in.ItemIcons[5]->pixels);
  EXPECT_EQ(data.ItemIcons[9]->pixels, std::vector<uint32_t>(64, 0xFFFF0202));
  EXPECT_EQ(data.ItemIcons[10]->pixels, data.ItemIcons[9]->pixels);
  const std::vector<std::string> SKIPPED = {
      At("itemnames: the name at index 40 is empty"),
      At("peoplenames: the name at index 3 is not valid UTF-8"),
      At("peoplenames.txt: is 1048577 bytes long; at most 1048576 bytes fit this file"),
      At("item5: is a folder, not a file"),
      At("item6: is not a regular file"),
      At("item7: is a link to nothing"),
      At("item8: is 536870912 bytes long; at most 262144 bytes fit this file"),
  };
  EXPECT_EQ(data.Skipped, SKIPPED);
}

// The folder beside the program wins file by file; a file of it that does not fit gives way to
// the same file of the user's folder.
TEST_F(GameDataFolder, TheFirstFolderWinsFileByFileAndUnfittingFilesGiveWay) {
  const std::string nul(1, '\0');
  const fs::path program = m_folder / "program", user = m_folder / "user";
  fs::create_directories(program);
  fs::create_directories(user);
  const auto write = [](const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  };
  // Folder order outranks format here: the program's text file beats the user's zero-terminated
  // one, although within one folder the latter would win. The user's file is not listed as
  // skipped.
  write(program / "itemnames.txt", Names("Program", ITEM_NAME_COUNT, "\n"));
  write(user / "itemnames", Names("User", ITEM_NAME_COUNT, nul));
  // Three names do not fit, so the people names come from the user's folder and this file is
  // reported.
  write(program / "peoplenames", Names("Short", 3, nul));
  write(user / "peoplenames.txt", Names("User", PEOPLE_NAME_COUNT, "\n"));
  const std::vector<uint8_t> red = RedIcon();
  write(user / "item4", std::string_view(reinterpret_cast<const char*>(red.data()), red.size()));

  // Both loaders have to choose the same names and report the same skipped file; the names-only
  // one leaves the icons empty.
  for (const bool names_only : {false, true}) {
    SCOPED_TRACE(names_only);
    const std::vector<std::string> folders = {program.string(), user.string()};
    const GameData data = names_only ? LoadGameNames(folders) : LoadGameData(folders);
    EXPECT_EQ(data.ItemNames[7], "Program 7");
    EXPECT_EQ(data.PeopleNames[7], "User 7");
    EXPECT_EQ(data.Skipped, std::vector<std::string>{(program / "peoplenames").string() +
                                                     ": holds 3 names, 25 needed"});
    if (names_only) {
      EXPECT_TRUE(data.ItemIcons.empty());
    } else {
      EXPECT_EQ(data.ItemIcons[4]->pixels, std::vector<uint32_t>(64, 0xFFFF0202));
    }
  }
}

TEST(GameDataFolders, BesideTheProgramFirstThenTheUsersDataFolder) {
  const char* saved_data_home = std::getenv("XDG_DATA_HOME");
  const char* saved_home = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. Afterwards the two
  // pointers serve only to tell unset from set.
  const std::string data_home = saved_data_home ? saved_data_home : "";
  const std::string home = saved_home ? saved_home : "";
  // An unset, empty or relative data home falls back to .local/share under the home folder.
  // Without a home that entry is dropped, and an empty program folder adds none.
  const struct {
    const char* data_home;  // nullptr: unset
    const char* home;
    const char* program;
    std::vector<std::string> folders;
  } CASES[] = {
      {"/data", "/home/u", "/opt/zq8", {"/opt/zq8/gamedata", "/data/zq8-save-editor/gamedata"}},
      {nullptr,
       "/home/u",
       "/opt/zq8",
       {"/opt/zq8/gamedata", "/home/u/.local/share/zq8-save-editor/gamedata"}},
      {"", "/home/u", "", {"/home/u/.local/share/zq8-save-editor/gamedata"}},
      {"relative",
       "/home/u",
       "/p",
       {"/p/gamedata", "/home/u/.local/share/zq8-save-editor/gamedata"}},
      {nullptr, nullptr, "/p", {"/p/gamedata"}},
      {"/d", nullptr, "/d/zq8-save-editor", {"/d/zq8-save-editor/gamedata"}},  // listed once
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.data_home ? c.data_home : "(unset)") + " " + c.program);
    c.data_home ? ::setenv("XDG_DATA_HOME", c.data_home, 1) : ::unsetenv("XDG_DATA_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(GameDataFolders(c.program), c.folders);
  }
  // The environment belongs to the whole process, so later tests need it back as it was; a
  // variable that was unset is unset again, not left empty. The EXPECT checks above do not return
  // early, so a mismatch still reaches this point.
  saved_data_home ? ::setenv("XDG_DATA_HOME", data_home.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  saved_home ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace zq8
