// The typed slot operations: values in, the new slot and a note or refusal out; and the moves of
// whole slots on a model, with the reason a slot refuses an item.
#include "core/items/slot_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/editing/model_patch.h"
#include "core/items/slot_transfer.h"

namespace zq8 {
namespace {

// Tests slot edits on numbers already read, then the moves of whole slots on a model. EditItemSlot
// and EditCompactSlot take the old slot and the values and return a new slot with an optional
// note; a refusal hands back the old slot unchanged. ReadBoxNumber and ReadLevelNumbers supply
// those numbers, or the reason there are none. The moves return an empty optional on success and a
// SlotRefusal otherwise, and ModelPatch is used to show that a refused move left the model as it
// was.
constexpr uint16_t TURNIP = 5;  // stackable
constexpr uint16_t SPEAR = 400;
constexpr uint16_t SPELL = 1030;
constexpr uint16_t UNKNOWN = 1500;

// A box that was read as a number, whether or not it is in range; the limits are applied later by
// the edit.
BoxNumber N(uint32_t value) {
  return BoxNumber::Of(value);
}
// A box without a number carries its reason instead. The rules put the name of the box in front,
// so "x is wrong" in the amount box would come out as "Amount: x is wrong".
BoxNumber NoNumber(const char* why) {
  return {std::nullopt, why};
}
// Holds the numbers read before the first bad piece and the refusal of that piece. An empty
// refusal means that every piece was a number.
LevelNumbers Levels(std::vector<uint32_t> levels, std::string refusal = {}) {
  return {std::move(levels), std::move(refusal)};
}

// The fields are given by position: id, amount, levels, crafted flag, quality, rarity. The last
// three are plain numbers, so swapping them would still compile.
ItemSlot Stack(uint16_t id, uint8_t amount, std::array<uint8_t, 9> levels) {
  return {id, amount, levels, 0, 0, 0};
}
// One item with level 4 in use. The 7s behind it are unused and must come through each edit
// untouched, also when the weapon becomes a stack of 2 and the second one comes into use.
ItemSlot Crafted(uint16_t id, uint8_t quality, uint8_t rarity) {
  return {id, 1, {4, 7, 7, 7, 7, 7, 7, 7, 7}, 1, quality, rarity};
}

// Covers all six fields, so a case also fails when an edit disturbs something it had no business
// with.
bool SameSlot(const ItemSlot& a, const ItemSlot& b) {
  return a.ItemId == b.ItemId && a.Amount == b.Amount && a.Levels == b.Levels &&
         a.Crafted == b.Crafted && a.Quality == b.Quality && a.Rarity == b.Rarity;
}

// Each rule of a full slot, each limit and each refusal: a refused edit returns the slot as it
// was; the note names the box and says what was held or why nothing was stored.
TEST(EditItemSlot, EachRuleLimitAndRefusal) {
  // Three levels are in use and the six 2s behind them are not. Lowering the amount to 2 leaves
  // the third level, 10, where it is; raising it to 9 brings the 2s into use without changing
  // them.
  const ItemSlot stack = Stack(TURNIP, 3, {1, 5, 10, 2, 2, 2, 2, 2, 2});
  const struct {
    const char* name;
    // An edit that is refused in one box stores none of the others: a bad rarity beside quality
    // 151 leaves the quality at 10 instead of raising it to 150.
    ItemSlot before;
    // Members not named keep their defaults; without Levels the stored levels stay. The amount
    // 4000000000 fits an unsigned 32-bit number but not a signed one, where it would turn negative
    // and end at 1 instead of 9.
    ItemSlotValues values;
    ItemSlot after;
    // Only one note is returned even if two numbers were held: quality 151 and rarity 999 are both
    // cut, but just the quality is named. A bad amount is reported before bad levels, and a level
    // out of range before a later piece that is no number. A weapon given amount 5 becomes 1
    // without a note.
    const char* note;  // "" for none
    // Kept apart from the note, because a held number also has a note yet is stored.
    bool refused;
  } CASES[] = {
      {"a stack takes its amount",
       stack,
       {.ItemId = TURNIP, .Amount = N(2)},
       Stack(TURNIP, 2, {1, 5, 10, 2, 2, 2, 2, 2, 2}),
       "",
       false},
      {"amount 0 is held at 1",
       stack,
       {.ItemId = TURNIP, .Amount = N(0)},
       Stack(TURNIP, 1, {1, 5, 10, 2, 2, 2, 2, 2, 2}),
       "Amount: 0 is out of range (1 to 9); stored as 1",
       false},
      {"amount 4000000000 is held at 9",
       stack,
       {.ItemId = TURNIP, .Amount = N(4000000000u)},
       Stack(TURNIP, 9, {1, 5, 10, 2, 2, 2, 2, 2, 2}),
       "Amount: 4000000000 is out of range (1 to 9); stored as 9",
       false},
      {"an amount box without a number is refused",
       stack,
       {.ItemId = TURNIP, .Amount = NoNumber("\"3a\" is not a whole number (1 to 9)")},
       stack,
       "Amount: \"3a\" is not a whole number (1 to 9)",
       true},
      {"the empty item with the slot's own amount keeps the rest",
       stack,
       {.ItemId = 0, .Amount = N(3)},
       Stack(0, 3, {1, 5, 10, 2, 2, 2, 2, 2, 2}),
       "",
       false},
      {"the empty item with another amount is refused",
       stack,
       {.ItemId = 0, .Amount = N(4)},
       stack,
       "Amount: an empty slot holds no amount; pick an item first",
       true},
      {"levels, one per item",
       stack,
       {.ItemId = TURNIP, .Amount = N(2), .Levels = Levels({9, 8})},
       Stack(TURNIP, 2, {9, 8, 10, 2, 2, 2, 2, 2, 2}),
       "",
       false},
      {"levels fewer than the amount are refused",
       stack,
       {.ItemId = TURNIP, .Amount = N(3), .Levels = Levels({9, 8})},
       stack,
       "Level(s): an amount of 3 takes 3 levels, 1 to 10",
       true},
      {"a level out of 1..10 is refused before a later piece that is no number",
       stack,
       {.ItemId = TURNIP,
        .Amount = N(3),
        .Levels = Levels({11}, "\"x\" is not a whole number (1 to 10)")},
       stack,
       "Level(s): 11 is out of range (1 to 10)",
       true},
      {"a piece that is no number is refused",
       stack,
       {.ItemId = TURNIP,
        .Amount = N(3),
        .Levels = Levels({1, 2}, "\"x\" is not a whole number (1 to 10)")},
       stack,
       "Level(s): \"x\" is not a whole number (1 to 10)",
       true},
      {"a refused amount wins over refused levels",
       stack,
       {.ItemId = TURNIP,
        .Amount = NoNumber("\"\" is not a whole number (1 to 9)"),
        .Levels = Levels({1})},
       stack,
       "Amount: \"\" is not a whole number (1 to 9)",
       true},
      {"Max reads no typed levels",
       stack,
       {.ItemId = TURNIP, .Amount = N(3), .Levels = Levels({}, "no"), .Preset = LevelPreset::Max},
       Stack(TURNIP, 3, {10, 10, 10, 2, 2, 2, 2, 2, 2}),
       "",
       false},
      {"Min sets the levels in use to 1",
       stack,
       {.ItemId = TURNIP, .Amount = N(2), .Preset = LevelPreset::Min},
       Stack(TURNIP, 2, {1, 1, 10, 2, 2, 2, 2, 2, 2}),
       "",
       false},
      {"a weapon is one item and reads no quality when plain",
       stack,
       {.ItemId = SPEAR, .Amount = N(5), .Quality = NoNumber("x"), .Rarity = NoNumber("x")},
       Stack(SPEAR, 1, {1, 5, 10, 2, 2, 2, 2, 2, 2}),
       "",
       false},
      {"a crafted weapon holds quality at 150 and rarity at 200",
       Crafted(SPEAR, 10, 10),
       {.ItemId = SPEAR, .Amount = N(1), .Quality = N(151), .Rarity = N(999)},
       Crafted(SPEAR, 150, 200),
       "Quality: 151 is out of range (0 to 150); stored as 150",
       false},
      {"a crafted weapon refuses a rarity that is no number",
       Crafted(SPEAR, 10, 10),
       {.ItemId = SPEAR,
        .Amount = N(1),
        .Quality = N(151),
        .Rarity = NoNumber("\"lots\" is not a whole number (0 to 200)")},
       Crafted(SPEAR, 10, 10),
       "Rarity: \"lots\" is not a whole number (0 to 200)",
       true},
      {"a crafted weapon into a stack loses the flag",
       Crafted(SPEAR, 40, 50),
       {.ItemId = TURNIP, .Amount = N(2)},
       {TURNIP, 2, {4, 7, 7, 7, 7, 7, 7, 7, 7}, 0, 40, 50},
       "",
       false},
      {"an unknown id is one item",
       Stack(UNKNOWN, 4, {3, 3, 3, 3, 3, 3, 3, 3, 3}),
       {.ItemId = UNKNOWN, .Amount = N(4), .Preset = LevelPreset::Max},
       Stack(UNKNOWN, 1, {10, 3, 3, 3, 3, 3, 3, 3, 3}),
       "",
       false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // The edit works on a constant slot and returns its result, so the caller decides whether to
    // put it into a model.
    const SlotEditResult<ItemSlot> result = EditItemSlot(c.before, c.values);
    EXPECT_TRUE(SameSlot(result.slot, c.after))
        << result.slot.ItemId << " amount " << int(result.slot.Amount);
    EXPECT_EQ(result.note ? result.note->text : "", c.note);
    EXPECT_EQ(result.Refused(), c.refused);
  }
}

// A level out of range is refused here and the slot stays as it was, where a full slot would hold
// an amount at its limit. The level is checked only if it would be used: 9 for an empty slot gives
// level 1 without a note, and so does 5 for a stored level of 14.
TEST(EditCompactSlot, EachRuleLimitAndRefusal) {
  const struct {
    const char* name;
    CompactSlot before;
    // The order is id, level, preset. A preset replaces the level box, so even a box without a
    // number is accepted beside Min or Max.
    CompactSlotValues values;
    CompactSlot after;
    const char* note;
  } CASES[] = {
      {"a spell takes the level given", {SPELL, 3}, {SPELL, N(7)}, {SPELL, 7}, ""},
      {"a spell into an empty slot gets level 1", {0, 0}, {SPELL, N(9)}, {SPELL, 1}, ""},
      {"a level stored above 10 gives 1", {SPELL, 14}, {SPELL, N(5)}, {SPELL, 1}, ""},
      {"level 11 is refused",
       {SPELL, 3},
       {SPELL, N(11)},
       {SPELL, 3},
       "Level(s): 11 is out of range (1 to 10)"},
      {"level 0 is refused",
       {SPELL, 3},
       {SPELL, N(0)},
       {SPELL, 3},
       "Level(s): 0 is out of range (1 to 10)"},
      {"a level box without a number is refused",
       {SPELL, 3},
       {SPELL, NoNumber("\"1,2\" is not a whole number (1 to 10)")},
       {SPELL, 3},
       "Level(s): \"1,2\" is not a whole number (1 to 10)"},
      {"anything but a spell empties the slot", {SPELL, 3}, {TURNIP, N(3)}, {0, 0}, ""},
      {"Max after emptying leaves level 10",
       {SPELL, 3},
       {SPEAR, NoNumber("x"), LevelPreset::Max},
       {0, 10},
       ""},
      {"Min reads no level", {SPELL, 8}, {SPELL, NoNumber("x"), LevelPreset::Min}, {SPELL, 1}, ""},
      {"an unknown id the slot holds is kept", {UNKNOWN, 3}, {UNKNOWN, N(4)}, {UNKNOWN, 4}, ""},
      {"an unknown id the slot does not hold empties it", {SPELL, 3}, {UNKNOWN, N(4)}, {0, 0}, ""},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const SlotEditResult<CompactSlot> result = EditCompactSlot(c.before, c.values);
    EXPECT_EQ(result.slot.ItemId, c.after.ItemId);
    EXPECT_EQ(result.slot.Level, c.after.Level);
    EXPECT_EQ(result.note ? result.note->text : "", c.note);
    EXPECT_EQ(result.Refused(), result.note.has_value());  // a two-byte slot only refuses
  }
}

// The texts of the boxes become numbers, or the refusal in the words the rules pass on.
TEST(ReadSlotTexts, NumbersOrTheReasonThereAreNone) {
  const struct {
    const char* text;
    // The box supplies the limits quoted in a refusal. It does not bound the number itself: 12
    // passes for an amount of 1 to 9, while -1 is refused at once because the result is unsigned.
    SlotBox box;
    std::optional<uint32_t> number;
    const char* refusal;
  } CASES[] = {
      {" 7 ", SlotBox::Amount, 7, ""},
      {"0x10", SlotBox::Quality, 16, ""},
      {"12", SlotBox::Amount, 12, ""},  // out of range, but a number: the rules hold it
      {"3a", SlotBox::Amount, std::nullopt, "\"3a\" is not a whole number (1 to 9)"},
      {"-1", SlotBox::Rarity, std::nullopt, "-1 is out of range (0 to 200)"},
      {"", SlotBox::Levels, std::nullopt, "\"\" is not a whole number (1 to 10)"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    const BoxNumber read = ReadBoxNumber(c.text, c.box);
    EXPECT_EQ(read.number, c.number);
    EXPECT_EQ(read.refusal, c.refusal);
  }
  // Reading stops at the first bad piece, so the valid 4 after "x" is missing from the result.
  // Blanks around a piece and hexadecimal are accepted.
  const LevelNumbers levels = ReadLevelNumbers("1, 0x5,x,4");
  EXPECT_EQ(levels.levels, (std::vector<uint32_t>{1, 5}));
  EXPECT_EQ(levels.refusal, "\"x\" is not a whole number (1 to 10)");
  // The text "x" would be refused if it were read. Without the typed flag the levels stay unset,
  // which tells the edit to leave the stored ones alone.
  EXPECT_FALSE(ReadItemSlotValues({TURNIP, "1", "x"}).Levels.has_value());  // levels not typed
}

// Gives each test a fresh model with a stack, a crafted weapon and a spell in the backpack, and a
// different spell in the spellpack, so that every kind of move has a source and a swap of the two
// spells can be told from no move.
class SlotMovesTest : public ::testing::Test {
 protected:
  SlotMovesTest() {
    m_model->Backpack[0] = {TURNIP, 3, {1, 2, 3}, 0, 0, 0};
    m_model->Backpack[1] = Crafted(SPEAR, 90, 80);
    m_model->Backpack[2] = {SPELL, 1, {6}, 0, 0, 0};
    m_model->Spellpack[0] = {SPELL + 1, 4};
  }
  // Built before the constructor body runs, which is why the body can already fill its slots.
  std::unique_ptr<SaveModel> m_model = std::make_unique<SaveModel>();
};

// The refusal names the slot that cannot take the item, not the first or second argument: swapping
// stack and spellpack gives the same answer in both directions.
TEST_F(SlotMovesTest, RefusalsNameTheItemTheSlotAndTheReasonAndChangeNothing) {
  const SlotAddress stack{BACKPACK, 0};
  const SlotAddress spell{BACKPACK, 2};
  const SlotAddress spellpack{SPELLPACK, 0};
  const std::string only_spells = "only spells go into the spellpack and the bookshelf";
  const struct {
    const char* name;
    // The cases run one after another on the same model, which works because each of them must
    // leave it unchanged.
    std::function<std::optional<SlotRefusal>(SaveModel&)> move;
    uint16_t item;
    SlotAddress refusing;
  } CASES[] = {
      {"copy a stack into the spellpack",
       [&](SaveModel& m) { return CopySlot(m, stack, spellpack); }, TURNIP, spellpack},
      {"swap a stack with a spell of the spellpack",
       [&](SaveModel& m) { return SwapSlots(m, stack, spellpack); }, TURNIP, spellpack},
      {"swap the other way: the stack still refused, by the spellpack",
       [&](SaveModel& m) { return SwapSlots(m, spellpack, stack); }, TURNIP, spellpack},
      {"put a weapon into the spellpack",
       [&](SaveModel& m) {
         // CopyOf takes the item out of the model as a value first, so this covers putting a
         // copied item down, apart from CopySlot, which reads its source itself.
         return PutSlot(m, CopyOf(m, {BACKPACK, 1}), spellpack);
       },
       SPEAR, spellpack},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // A full copy taken before the move; an empty patch between the two models proves that not
    // even a part of a swap was done.
    const auto before_copy = std::make_unique<SaveModel>(*m_model);
    const SaveModel& before = *before_copy;
    const std::optional<SlotRefusal> refusal = c.move(*m_model);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->ItemId, c.item);
    EXPECT_EQ(refusal->Slot, c.refusing);
    EXPECT_EQ(refusal->Reason, only_spells);
    EXPECT_TRUE(ModelPatch::Between(before, *m_model).Empty());
  }
  // The same pair of containers accepts a swap when both items are spells. It comes after the loop
  // because it does change the model.
  EXPECT_FALSE(SwapSlots(*m_model, spell, spellpack).has_value());
}

TEST_F(SlotMovesTest, SwapCopyAndClearKeepTheKindRules) {
  // The two slots differ in kind, so the items are converted. The backpack spell keeps its level 6
  // in the spellpack; the one coming back gets amount 1, and its level 4 goes into the first of
  // the nine levels.
  ASSERT_FALSE(SwapSlots(*m_model, {BACKPACK, 2}, {SPELLPACK, 0}));
  EXPECT_EQ(m_model->Spellpack[0].ItemId, SPELL);
  EXPECT_EQ(m_model->Spellpack[0].Level, 6);
  EXPECT_EQ(m_model->Backpack[2].ItemId, SPELL + 1);
  EXPECT_EQ(m_model->Backpack[2].Amount, 1);
  EXPECT_EQ(m_model->Backpack[2].Levels[0], 4);

  // Between two full slots the whole slot is copied, with crafted flag, quality, rarity and the
  // unused levels.
  ASSERT_FALSE(CopySlot(*m_model, {BACKPACK, 1}, {STORAGE, 5}));
  EXPECT_TRUE(SameSlot(m_model->Storage[5], Crafted(SPEAR, 90, 80)));

  ClearSlot(*m_model, {BACKPACK, 0});
  EXPECT_EQ(m_model->Backpack[0].ItemId, 0);
  EXPECT_EQ(m_model->Backpack[0].Amount, 3);  // the rest stays, as picking the empty item does
  // A two-byte slot loses its level as well, unlike the full slot above, which keeps all but its
  // id.
  ClearSlot(*m_model, {SPELLPACK, 0});
  EXPECT_EQ(m_model->Spellpack[0].Level, 0);

  // Taken only now, after the moves above, so that the comparison covers nothing but the swap of a
  // slot with itself.
  const auto before_copy = std::make_unique<SaveModel>(*m_model);
  const SaveModel& before = *before_copy;
  EXPECT_FALSE(SwapSlots(*m_model, {BACKPACK, 1}, {BACKPACK, 1}));  // one slot: nothing moves
  EXPECT_TRUE(ModelPatch::Between(before, *m_model).Empty());
}

}  // namespace
}  // namespace zq8
