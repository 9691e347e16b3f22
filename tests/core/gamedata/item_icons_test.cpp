// ItemIconList: built-in icons decoded when asked for, shared between items and copies, and
// changes that reach only the list they were made on.
#include "core/gamedata/item_icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/game_data_types.h"
#include "core/gamedata/icon_decoder.h"

namespace zq8 {
namespace {

SharedIcon Plain(uint32_t colour) {
  return std::make_shared<const IconBitmap>(IconBitmap{8, 8, std::vector<uint32_t>(64, colour)});
}

IconBitmap DecodedNow(int id) {
  return SquareIcon(DecodeIcon(EmbeddedResource("item" + std::to_string(id)), IconBackground));
}

TEST(ItemIconList, EachBuiltInIconIsItsFileDecodedAndSquaredOnceForAllItsItems) {
  const ItemIconList icons = ItemIconList::BuiltIn();
  ASSERT_EQ(icons.size(), std::size_t{ITEM_ID_COUNT});
  // Asked in an order unlike the ids, so that an icon first reached through another item of the
  // same file is the one handed out.
  std::map<const uint8_t*, SharedIcon> by_file;
  for (const int id : {ITEM_ID_COUNT - 1, 1, 0, 563, 2, 400, 1030, 5}) {
    SCOPED_TRACE(id);
    const SharedIcon icon = icons[static_cast<std::size_t>(id)];
    ASSERT_NE(icon, nullptr);
    const IconBitmap expected = DecodedNow(id);
    EXPECT_EQ(icon->width, expected.width);
    EXPECT_EQ(icon->pixels, expected.pixels);
    EXPECT_EQ(icons[static_cast<std::size_t>(id)], icon);  // kept, not decoded again
    by_file.emplace(EmbeddedResource("item" + std::to_string(id)).data(), icon);
  }
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    const auto same_file = by_file.find(EmbeddedResource("item" + std::to_string(id)).data());
    if (same_file != by_file.end()) {
      EXPECT_EQ(icons[static_cast<std::size_t>(id)], same_file->second) << id;
    }
  }
}

TEST(ItemIconList, IteratingGivesEveryIconInIdOrder) {
  const ItemIconList icons = ItemIconList::BuiltIn();
  EXPECT_EQ(icons.end() - icons.begin(), ITEM_ID_COUNT);
  std::size_t id = 0;
  for (const SharedIcon& icon : icons) {
    if (id % 97 == 0) {
      EXPECT_EQ(icon, icons[id]) << id;
    }
    ++id;
  }
  EXPECT_EQ(id, std::size_t{ITEM_ID_COUNT});
  // The first item with the same icon as item 7 is at most item 7.
  const auto found = std::find(icons.begin(), icons.end(), icons[7]);
  EXPECT_LE(found - icons.begin(), 7);
  EXPECT_EQ(*found, icons[7]);
}

TEST(ItemIconList, ChangesReachOnlyTheListTheyAreMadeOn) {
  const ItemIconList original = ItemIconList::BuiltIn();
  const SharedIcon built_in = original[3];
  const SharedIcon red = Plain(0xFFFF0000);

  ItemIconList replaced = original;
  EXPECT_EQ(replaced[3], built_in);  // a copy shares what was decoded
  replaced.Replace(3, red);
  EXPECT_EQ(replaced[3], red);
  EXPECT_EQ(original[3], built_in);

  // The other way round: the list copied from keeps its own icon.
  ItemIconList copy = replaced;
  replaced.Replace(3, built_in);
  EXPECT_EQ(copy[3], red);
  EXPECT_EQ(replaced[3], built_in);

  ItemIconList grown = original;
  grown.push_back(red);
  EXPECT_EQ(grown.size(), original.size() + 1);
  EXPECT_EQ(grown[original.size()], red);
  EXPECT_EQ(original.size(), std::size_t{ITEM_ID_COUNT});
}

TEST(ItemIconList, AListOfGivenIconsNeedsNoBuiltInFile) {
  ItemIconList icons;
  EXPECT_TRUE(icons.empty());
  EXPECT_EQ(icons.begin(), icons.end());
  const SharedIcon blue = Plain(0xFF0000FF);
  const SharedIcon green = Plain(0xFF00FF00);
  icons.push_back(blue);
  icons.push_back(green);
  icons.Replace(0, green);
  EXPECT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0], green);
  EXPECT_EQ(icons[1], green);
}

}  // namespace
}  // namespace zq8
