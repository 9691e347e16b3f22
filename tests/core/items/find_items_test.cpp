// The search over every container: which slots it finds, in which order, and how they are listed.
#include "core/items/find_items.h"

#include <gtest/gtest.h>

#include <memory>

namespace zq8 {
namespace {

constexpr uint16_t TURNIP = 5;
constexpr uint16_t SPEAR = 400;
constexpr uint16_t FISH = 986;
constexpr uint16_t SPELL = 1030;
constexpr uint16_t UNKNOWN = 1500;

// The rule of both finds, the command line's and the editor's, as a table.
TEST(FindItemsTest, NamesContainTextWithLetterCaseIgnored) {
  const struct {
    const char* name;
    const char* text;
    bool contains;
  } CASES[] = {
      {"Fish 2", "fish", true},
      {"Fish 2", "SH 2", true},
      {"Fish 2", "Fish 2", true},
      {"Fish 2", "Fish 23", false},
      {"Fish 2", "x", false},
      {"Fish 2", "", true},
      {"", "", true},
      {"", "a", false},
      {"Turnip", "TURNIP", true},
      // Names from a name list of the user's may be written in any script.
      {"Épée de feu", "épée", true},
      {"Épée de feu", "ÉPÉE DE", true},
      {"épée", "EPEE", false},
      {"Straße", "STRASSE", false},
      {"Straße", "STRAẞE", true},
      {"Пшеница", "пшени", true},
      {"ΟΔΟΣ", "οδος", true},
      {"Ångström", "åNGSTRÖ", true},
      {"Fish", "ﬁsh", false},
      // A stray byte matches only itself, never a character it could begin.
      {"Fish\xC3", "\xC3", true},
      {"Fish\xC3", "h\xC3", true},
      {"Fish \xC3\x89", "\xC3", false},
      {"Fish \xC3", "\xC3\xA9", false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.text);
    EXPECT_EQ(NameContains(c.name, c.text), c.contains);
  }
}

// Every container is searched, the equipment last; empty slots never count, whatever the search.
TEST(FindItemsTest, FindsEverySlotContainerByContainer) {
  auto model = std::make_unique<SaveModel>();
  model->Equipment[0] = {FISH, 1, {3}};
  model->Backpack[59] = {FISH, 5, {1, 1, 1, 1, 1}};
  model->Backpack[2] = {TURNIP, 2, {1, 1}};
  model->Spellpack[29] = {SPELL, 4};
  model->Storage[989] = {FISH, 9, {2}};
  model->Bookshelf[0] = {UNKNOWN, 3};
  model->ShopBox[14] = {SPEAR, 1, {1}, 1, 5, 5};
  model->Fridge[0].Amount = 7;  // an empty slot with an amount left in it

  const std::vector<FoundSlot> everything = FindSlots(*model, [](uint16_t) { return true; });
  const std::vector<FoundSlot> expected = {
      {{BACKPACK, 2}, TURNIP, 2}, {{BACKPACK, 59}, FISH, 5},    {{SPELLPACK, 29}, SPELL, 1},
      {{STORAGE, 989}, FISH, 9},  {{BOOKSHELF, 0}, UNKNOWN, 1}, {{SHOP_BOX, 14}, SPEAR, 1},
      {{EQUIPMENT, 0}, FISH, 1},
  };
  EXPECT_EQ(everything, expected);

  int asked = 0;
  const std::vector<FoundSlot> fish = FindSlots(*model, [&](uint16_t id) {
    ++asked;
    return id == FISH;
  });
  ASSERT_EQ(fish.size(), 3u);
  EXPECT_EQ(fish[0].place, (SlotAddress{BACKPACK, 59}));
  EXPECT_EQ(fish[2].place, (SlotAddress{EQUIPMENT, 0}));
  EXPECT_EQ(asked, 7);  // once per filled slot
}

TEST(FindItemsTest, AFoundSlotIsListedByItsCaptionItemAndAmount) {
  const struct {
    FoundSlot found;
    const char* name;
    const char* text;
  } CASES[] = {
      {{{STORAGE, 11}, FISH, 5}, "Fish 2", "Storage slot 12 \u2014 Fish 2 \u00D75"},
      {{{BACKPACK, 0}, TURNIP, 1}, "Turnip", "Backpack slot 1 \u2014 Turnip \u00D71"},
      // An item that does not stack, a spell of a two-byte slot, an unknown id: no amount.
      {{{SHIPPING_BOX, 299}, SPEAR, 1}, "Spear 5", "Shipping box slot 300 \u2014 Spear 5"},
      {{{SPELLPACK, 3}, SPELL, 1}, "Spell 7", "Spellpack slot 4 \u2014 Spell 7"},
      {{{WARDROBE, 0}, UNKNOWN, 3},
       "Unknown item 1500",
       "Wardrobe slot 1 \u2014 Unknown item 1500"},
      {{{EQUIPMENT, 0}, SPEAR, 1}, "Spear 5", "Hand \u2014 Spear 5"},
      {{{EQUIPMENT, 8}, SPELL, 1}, "Spell 7", "Spells 1 \u2014 Spell 7"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FoundSlotText(c.found, c.name), c.text);
  }
  EXPECT_EQ(SlotPath({STORAGE, 11}), "Storage[11]");
  EXPECT_EQ(SlotPath({SHIPPING_BOX, 0}), "ShippingBox[0]");
  EXPECT_EQ(SlotPath({EQUIPMENT, 10}), "Equipment[10]");
}

}  // namespace
}  // namespace zq8
