// Sort, compact, fill and clear over whole containers of either slot kind.
#include "core/items/container_actions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "core/items/item_rules.h"

namespace zq8 {
namespace {

// Within the potatoes, spears, fish and spells the lower id has the name that sorts later
// (POTATO_10 is 7, POTATO_9 is 8), so an order by id instead of by name would fail the sort tests.
constexpr uint16_t TURNIP = 5;  // vegetables: item type 17
constexpr uint16_t ONION = 6;
constexpr uint16_t POTATO_10 = 7;
constexpr uint16_t POTATO_9 = 8;
constexpr uint16_t DAGGER = 330;  // short swords: item type 0
constexpr uint16_t SPEAR = 400;   // spears: item type 2
constexpr uint16_t LANCE = 401;
constexpr uint16_t SEED = 753;     // seeds stack
constexpr uint16_t FISH_10 = 986;  // fish: item type 24
constexpr uint16_t FISH_2 = 987;
constexpr uint16_t ZAP = 1030;  // spells
constexpr uint16_t BOLT = 1031;
constexpr uint16_t UNKNOWN = 1500;

// Every id below 1108 gets a name, so UNKNOWN (1500) has none. "onion" is in lower case on
// purpose: compared byte by byte it would come after "Turnip", without regard to case it comes
// before.
NameList Names() {
  NameList names;
  for (int id = 0; id < 1108; ++id) names.push_back("Item " + std::to_string(id));
  const std::map<uint16_t, const char*> NAMED = {
      {TURNIP, "Turnip"}, {ONION, "onion"}, {POTATO_10, "Potato 10"}, {POTATO_9, "Potato 9"},
      {DAGGER, "Dagger"}, {SPEAR, "Spear"}, {LANCE, "Lance"},         {FISH_10, "Fish 10"},
      {FISH_2, "Fish 2"}, {ZAP, "Zap"},     {BOLT, "Bolt"},
  };
  for (const auto& [id, name] : NAMED) names[id] = name;
  return names;
}

// The values a slot is saved with: its item, amount, levels in use and the crafted extras.
std::string Describe(const ItemSlot& slot) {
  // Whatever amount or levels an empty slot still holds are left out, so two empty slots compare
  // equal.
  if (slot.ItemId == 0) return "empty";
  std::string text = std::to_string(slot.ItemId) + " x" + std::to_string(slot.Amount) + " [";
  // The cap keeps the loop within MAX_AMOUNT levels even when the amount is larger. A crafted item
  // shows one level whatever its amount.
  const int levels = slot.Crafted == 1 ? 1 : std::min<int>(slot.Amount, MAX_AMOUNT);
  for (int i = 0; i < levels; ++i) text += (i ? "," : "") + std::to_string(slot.Levels[i]);
  text += "]";
  if (slot.Crafted == 1)
    text += " crafted " + std::to_string(slot.Quality) + "/" + std::to_string(slot.Rarity);
  return text;
}

std::string Describe(const CompactSlot& slot) {
  return slot.ItemId == 0 ? "empty"
                          : std::to_string(slot.ItemId) + " L" + std::to_string(slot.Level);
}

// Slots are compared as text so that a failed check prints readable contents. `count` must not
// exceed N, as the array is indexed without a check.
template <typename Slot, std::size_t N>
std::vector<std::string> Contents(const std::array<Slot, N>& slots, std::size_t count) {
  std::vector<std::string> contents;
  for (std::size_t i = 0; i < count; ++i) contents.push_back(Describe(slots[i]));
  return contents;
}

// Looks at the item ids alone, so an amount or level left in an empty slot does not count. With
// `first` equal to N there is nothing to look at and the result is true.
template <typename Slot, std::size_t N>
bool EmptyFrom(const std::array<Slot, N>& slots, std::size_t first) {
  for (std::size_t i = first; i < N; ++i) {
    if (slots[i].ItemId != 0) return false;
  }
  return true;
}

class ContainerActionsTest : public ::testing::Test {
 protected:
  NameList m_names = Names();
  // Built from m_names, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  ItemOrder m_order{m_names};
  // The fixture is made anew for each test, but cases looped over inside one test share this model
  // unless they replace it.
  std::unique_ptr<SaveModel> m_model = std::make_unique<SaveModel>();
};

TEST_F(ContainerActionsTest, SortFullSlots) {
  // In the merging case 5 and 7 turnips make 12, laid out as 9 and 3: the levels are joined in
  // slot order (1 to 5, six 6s, 8) and cut after the ninth. In the last case amount 0 is held at 1
  // and 12 at 9, level 0 at 1 and 11 at 10, which gives ten seeds in stacks of 9 and 1.
  const struct {
    const char* name;
    std::vector<ItemSlot> before;
    std::vector<ItemSlot> after;
  } CASES[] = {
      {"by item type in the order of the type list",
       {{FISH_2, 1, {1}}, {TURNIP, 2, {1, 1}}, {DAGGER, 1, {4}, 1, 9, 9}},
       {{DAGGER, 1, {4}, 1, 9, 9}, {TURNIP, 2, {1, 1}}, {FISH_2, 1, {1}}}},
      {"then by name, without case, numbers by value",
       {{POTATO_10, 1, {1}},
        {TURNIP, 1, {1}},
        {POTATO_9, 1, {1}},
        {ONION, 1, {1}},
        {FISH_10, 1, {1}},
        {FISH_2, 1, {1}}},
       {{ONION, 1, {1}},
        {POTATO_9, 1, {1}},
        {POTATO_10, 1, {1}},
        {TURNIP, 1, {1}},
        {FISH_2, 1, {1}},
        {FISH_10, 1, {1}}}},
      {"stacks of one item merge, each item keeping its level",
       {{TURNIP, 5, {1, 2, 3, 4, 5}}, {ONION, 1, {7}}, {TURNIP, 7, {6, 6, 6, 6, 6, 6, 8}}},
       {{ONION, 1, {7}}, {TURNIP, 9, {1, 2, 3, 4, 5, 6, 6, 6, 6}}, {TURNIP, 3, {6, 6, 8}}}},
      {"items that do not stack stay apart, crafted or not, in their order",
       {{SPEAR, 1, {2}, 1, 100, 7}, {SPEAR, 1, {3}}, {SPEAR, 1, {4}, 1, 5, 0}, {LANCE, 1, {1}}},
       {{LANCE, 1, {1}}, {SPEAR, 1, {2}, 1, 100, 7}, {SPEAR, 1, {3}}, {SPEAR, 1, {4}, 1, 5, 0}}},
      {"empty slots go last, whatever they hold",
       {{0, 4, {}}, {TURNIP, 1, {2}}, {0, 0, {}}, {ONION, 2, {3, 4}}},
       {{ONION, 2, {3, 4}}, {TURNIP, 1, {2}}}},
      {"an id the catalogue does not know goes after every known item",
       {{UNKNOWN, 1, {3}}, {FISH_10, 1, {1}}},
       {{FISH_10, 1, {1}}, {UNKNOWN, 1, {3}}}},
      {"a slot outside the editor's limits is held in them, as a moved slot is",
       {{SEED, 0, {0}}, {SEED, 12, {11, 1, 1, 1, 1, 1, 1, 1, 1}}},
       {{SEED, 9, {1, 10, 1, 1, 1, 1, 1, 1, 1}}, {SEED, 1, {1}}}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // A new model for each case, because the copy below overwrites only as many slots as the case
    // lists; items of a longer case before it would otherwise remain.
    m_model = std::make_unique<SaveModel>();
    std::copy(c.before.begin(), c.before.end(), m_model->Backpack.begin());
    EXPECT_EQ(SortContainer(*m_model, BACKPACK, m_order), std::nullopt);
    // Value-initialised, so the slots past the listed ones are empty. All 60 are compared, and an
    // item left behind by the sort would show up.
    std::array<ItemSlot, 60> expected{};
    std::copy(c.after.begin(), c.after.end(), expected.begin());
    EXPECT_EQ(Contents(m_model->Backpack, 60), Contents(expected, 60));
  }
}

// Bolt comes before Zap by name although its id is higher. Slots with the same spell are not
// merged and keep their order: level 3 from slot 2, then the one from slot 6.
TEST_F(ContainerActionsTest, SortTwoByteSlots) {
  m_model->Spellpack[1] = {ZAP, 2};
  m_model->Spellpack[2] = {BOLT, 3};
  m_model->Spellpack[4] = {ZAP, 9};
  m_model->Spellpack[6] = {BOLT, 0};  // a level outside 1..10 becomes 1
  EXPECT_EQ(SortContainer(*m_model, SPELLPACK, m_order), std::nullopt);
  EXPECT_EQ(Contents(m_model->Spellpack, 5),
            (std::vector<std::string>{"1031 L3", "1031 L1", "1030 L2", "1030 L9", "empty"}));
  EXPECT_TRUE(EmptyFrom(m_model->Spellpack, 4));
}

// A two-byte slot holding anything but a spell cannot be moved: the whole action is refused.
TEST_F(ContainerActionsTest, ATwoByteSlotHoldingNoSpellRefusesSortAndCompact) {
  m_model->Bookshelf[0] = {ZAP, 2};
  m_model->Bookshelf[7] = {TURNIP, 1};
  // Kept for comparison after each action. Since a refusal must leave the container as it was,
  // both actions can run on the same model.
  const SaveModel before = *m_model;
  for (int action = 0; action < 2; ++action) {
    SCOPED_TRACE(action == 0 ? "sort" : "compact");
    const std::optional<SlotRefusal> refusal = action == 0
                                                   ? SortContainer(*m_model, BOOKSHELF, m_order)
                                                   : CompactContainer(*m_model, BOOKSHELF);
    // The refusal is dereferenced below, so the test has to stop here if there is none.
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->ItemId, TURNIP);
    // Addresses count slots from 0 and the text counts from 1: index 7 is "slot 8".
    EXPECT_EQ(refusal->Slot, (SlotAddress{BOOKSHELF, 7}));
    EXPECT_EQ(ContainerRefusalText(*refusal),
              "Bookshelf slot 8: only spells go into the spellpack and the bookshelf");
    EXPECT_EQ(Contents(m_model->Bookshelf, 90), Contents(before.Bookshelf, 90));
  }
}

// The filled slots 1, 4, 5 and 14 end up at 0 to 3, crafted values included. The spellpack part
// repeats the check for two-byte slots.
TEST_F(ContainerActionsTest, CompactKeepsTheOrderAndMovesGapsToTheEnd) {
  m_model->ShopBox[1] = {FISH_2, 3, {1, 2, 3}};
  m_model->ShopBox[4] = {TURNIP, 9, {5, 5, 5, 5, 5, 5, 5, 5, 5}};
  m_model->ShopBox[5] = {TURNIP, 2, {1, 1}};  // not merged: compacting only closes gaps
  m_model->ShopBox[14] = {SPEAR, 1, {2}, 1, 150, 200};
  EXPECT_EQ(CompactContainer(*m_model, SHOP_BOX), std::nullopt);
  EXPECT_EQ(Contents(m_model->ShopBox, 5),
            (std::vector<std::string>{"987 x3 [1,2,3]", "5 x9 [5,5,5,5,5,5,5,5,5]", "5 x2 [1,1]",
                                      "400 x1 [2] crafted 150/200", "empty"}));
  EXPECT_TRUE(EmptyFrom(m_model->ShopBox, 4));

  m_model->Spellpack[3] = {BOLT, 4};
  EXPECT_EQ(CompactContainer(*m_model, SPELLPACK), std::nullopt);
  EXPECT_EQ(Describe(m_model->Spellpack[0]), "1031 L4");
}

// The turnip stack goes from 3 to 9 by adding six items of level 4, its first level; the levels
// already there, 5 and 10, stay. The seed slot with amount 0 and level 0 first becomes one item of
// level 1, then gets eight more like it.
TEST_F(ContainerActionsTest, FillStacksRaisesEveryStackToNine) {
  const struct {
    const char* name;
    ItemSlot before;
    std::string after;
  } CASES[] = {
      {"a stack: the items added take its first level",
       {TURNIP, 3, {4, 5, 10}},
       "5 x9 [4,5,10,4,4,4,4,4,4]"},
      {"a full stack stays", {SEED, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, "753 x9 [1,2,3,4,5,6,7,8,9]"},
      {"an amount and level outside the limits are held first",
       {SEED, 0, {0}},
       "753 x9 [1,1,1,1,1,1,1,1,1]"},
      {"an item that does not stack keeps its one item",
       {SPEAR, 1, {2}, 1, 9, 8},
       "400 x1 [2] crafted 9/8"},
      {"an unknown id is left alone", {UNKNOWN, 3, {1, 1, 1}}, "1500 x3 [1,1,1]"},
      {"an empty slot stays empty", {0, 3, {}}, "empty"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // Each case replaces the whole slot, so nothing carries over from the one before.
    m_model->Fridge[500] = c.before;
    FillStacks(*m_model, FRIDGE);
    EXPECT_EQ(Describe(m_model->Fridge[500]), c.after);
  }
  EXPECT_TRUE(HasStacks(BACKPACK) && HasStacks(EQUIPMENT));
  EXPECT_FALSE(HasStacks(SPELLPACK) || HasStacks(BOOKSHELF));
}

TEST_F(ContainerActionsTest, ClearEmptiesEverySlotAsPickingTheEmptyItemDoes) {
  m_model->WeaponBox[0] = {SPEAR, 1, {4}, 1, 10, 20};
  m_model->WeaponBox[119] = {TURNIP, 2, {1, 1}};
  m_model->Bookshelf[89] = {ZAP, 7};
  ClearContainer(*m_model, WEAPON_BOX);
  ClearContainer(*m_model, BOOKSHELF);
  EXPECT_TRUE(EmptyFrom(m_model->WeaponBox, 0));
  EXPECT_EQ(m_model->WeaponBox[0].Amount, 1);  // the empty item changes nothing else
  // A cleared two-byte slot loses its level too (7 becomes 0), whereas a full slot keeps its
  // amount.
  EXPECT_EQ(m_model->Bookshelf[89].Level, 0);
}

// Whatever a container holds, a sort keeps every item with its level, puts the items in order,
// leaves at most one stack of each item that is not full, and puts every empty slot last.
TEST_F(ContainerActionsTest, SortKeepsEveryItemInOrder) {
  // The fixed seed gives the same containers on every run, so a failing round can be repeated.
  // Plain remainders are used because the standard leaves the results of its distributions to each
  // library.
  std::mt19937 random(17);
  const uint16_t ITEMS[] = {TURNIP, ONION, SEED, SPEAR, LANCE, DAGGER, FISH_2, UNKNOWN};
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    m_model = std::make_unique<SaveModel>();
    // One entry for each single item, not for each stack: merging and splitting stacks leaves the
    // set unchanged, while a lost, doubled or relevelled item alters it.
    std::multiset<std::pair<uint16_t, int>> items_before;
    for (ItemSlot& slot : m_model->Backpack) {
      if (random() % 3 == 0) continue;
      const uint16_t id = ITEMS[random() % std::size(ITEMS)];
      const bool stacks = IsStackable(id);
      slot = {id, static_cast<uint8_t>(stacks ? 1 + random() % 9 : 1), {}};
      // Only known items that do not stack are ever marked as crafted here.
      slot.Crafted = !stacks && id != UNKNOWN && random() % 2 == 0;
      for (int i = 0; i < slot.Amount; ++i) {
        // Amounts of 1 to 9 and levels of 1 to 10 are within the limits a sort enforces. Values
        // outside them would be changed by the sort, and the comparison of items before and after
        // would fail.
        slot.Levels[i] = static_cast<uint8_t>(1 + random() % 10);
        items_before.insert({id, slot.Levels[i]});
      }
    }
    ASSERT_EQ(SortContainer(*m_model, BACKPACK, m_order), std::nullopt);
    std::multiset<std::pair<uint16_t, int>> items_after;
    std::map<uint16_t, int> partial_stacks;
    bool empty_seen = false;
    for (std::size_t i = 0; i < m_model->Backpack.size(); ++i) {
      const ItemSlot& slot = m_model->Backpack[i];
      if (slot.ItemId == 0) {
        empty_seen = true;
        continue;
      }
      EXPECT_FALSE(empty_seen) << "slot " << i << " after an empty one";
      // Only two filled neighbours are ranked. Equal ranks are allowed, since one item may fill
      // several slots in a row.
      if (i > 0 && m_model->Backpack[i - 1].ItemId != 0) {
        EXPECT_LE(m_order.RankOf(m_model->Backpack[i - 1].ItemId), m_order.RankOf(slot.ItemId));
      }
      for (int k = 0; k < slot.Amount; ++k) items_after.insert({slot.ItemId, slot.Levels[k]});
      if (IsStackable(slot.ItemId) && slot.Amount < MAX_AMOUNT) ++partial_stacks[slot.ItemId];
    }
    EXPECT_EQ(items_after, items_before);
    // An id gets an entry only once a stack of it is found not full, so a count of 1 here means
    // "at most one": 10 turnips leave one such stack, 18 leave none.
    for (const auto& [id, count] : partial_stacks) EXPECT_EQ(count, 1) << id;
  }
}

}  // namespace
}  // namespace zq8
