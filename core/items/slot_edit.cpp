// The rules of an apply, on numbers: what a slot takes, what is held at a limit, what is refused.
#include "core/items/slot_edit.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/common/number_text.h"

namespace zq8 {

namespace {

NumberRange RangeOf(SlotBox box) {
  switch (box) {
    case SlotBox::Amount:
      return AMOUNT_RANGE;
    case SlotBox::Levels:
      return LEVEL_RANGE;
    case SlotBox::Quality:
      return QUALITY_RANGE;
    case SlotBox::Rarity:
      return RARITY_RANGE;
  }
  return LONG_WORD_RANGE;
}

// The sentence for a number outside `range`: "12 is out of range (1 to 9)".
std::string OutOfRange(uint32_t number, NumberRange range) {
  return ReadNumber(std::to_string(number), range).refusal;
}

SlotNote Refusal(SlotBox box, const std::string& text) {
  return {box, true, std::string(SlotBoxCaption(box)) + ": " + text};
}

// Stores a given number held at `limit`; a box with no number keeps the field.
void TakeNumber(const BoxNumber& box, uint32_t limit, uint8_t& field) {
  if (box.number) field = static_cast<uint8_t>(std::min(*box.number, limit));
}

uint8_t PresetLevel(uint8_t level, LevelPreset preset) {
  if (preset == LevelPreset::Max) return MAX_LEVEL;
  if (preset == LevelPreset::Min) return 1;
  return std::clamp<uint8_t>(level, 1, MAX_LEVEL);
}

// A number the apply holds at `range`'s ends: a refusal when there is none, a note when held.
std::optional<SlotNote> CheckHeldNumber(SlotBox box, const BoxNumber& value, NumberRange range) {
  if (!value.number) return Refusal(box, value.refusal);
  if (range.Contains(*value.number)) return std::nullopt;
  const uint32_t held = std::clamp(*value.number, range.min, range.max);
  SlotNote note =
      Refusal(box, OutOfRange(*value.number, range) + "; stored as " + std::to_string(held));
  note.refused = false;
  return note;
}

// The amount that an apply of `values` stores into a slot holding `amount` now.
uint8_t AmountAfter(uint8_t amount, const ItemSlotValues& values) {
  if (!IsStackable(values.ItemId)) return 1;
  const uint32_t given = values.Amount.number.value_or(amount);
  return static_cast<uint8_t>(std::clamp<uint32_t>(given, 1, MAX_AMOUNT));
}

// Puts `count` levels of 1..10 into `levels`; returns why not, or nothing.
std::string TakeLevels(const LevelNumbers& given, uint8_t count, std::array<uint8_t, 9>& levels) {
  for (std::size_t i = 0; i < given.levels.size(); ++i) {
    if (!LEVEL_RANGE.Contains(given.levels[i])) return OutOfRange(given.levels[i], LEVEL_RANGE);
    if (i < levels.size()) levels[i] = static_cast<uint8_t>(given.levels[i]);
  }
  if (!given.refusal.empty()) return given.refusal;
  if (given.levels.size() == count) return {};
  const std::string amount = std::to_string(count);
  return "an amount of " + amount + " takes " + amount + (count == 1 ? " level, " : " levels, ") +
         RangeText(LEVEL_RANGE);
}

// The first refusal of the checks, else the first note.
std::optional<SlotNote> FirstOf(std::initializer_list<std::optional<SlotNote>> notes) {
  std::optional<SlotNote> first;
  for (const std::optional<SlotNote>& note : notes) {
    if (!note) continue;
    if (note->refused) return note;
    if (!first) first = note;
  }
  return first;
}

// An unknown id is kept only while the slot already holds it: the user did not pick it.
bool TakesItem(const CompactSlot& slot, uint16_t item_id) {
  return IsSpell(item_id) || (!IsKnownItem(item_id) && item_id == slot.ItemId);
}

template <typename Slot, typename Values, typename Check, typename Store>
SlotEditResult<Slot> Edit(const Slot& slot, const Values& values, Check check, Store store) {
  SlotEditResult<Slot> result{slot, check(slot, values)};
  if (!result.Refused()) store(result.slot, values);
  return result;
}

}  // namespace

std::optional<SlotNote> CheckItemSlotValues(const ItemSlot& slot, const ItemSlotValues& values) {
  if (values.ItemId == 0) {
    // The empty item keeps every other value: a given amount would silently go nowhere.
    if (values.Amount.number == slot.Amount) return std::nullopt;
    return Refusal(SlotBox::Amount, "an empty slot holds no amount; pick an item first");
  }
  std::optional<SlotNote> levels;
  if (values.Levels && values.Preset == LevelPreset::None) {
    std::array<uint8_t, 9> read{};
    const std::string refusal = TakeLevels(*values.Levels, AmountAfter(slot.Amount, values), read);
    if (!refusal.empty()) levels = Refusal(SlotBox::Levels, refusal);
  }
  if (IsStackable(values.ItemId))
    return FirstOf({CheckHeldNumber(SlotBox::Amount, values.Amount, AMOUNT_RANGE), levels});
  if (slot.Crafted != 1) return levels;
  return FirstOf({CheckHeldNumber(SlotBox::Quality, values.Quality, QUALITY_RANGE),
                  CheckHeldNumber(SlotBox::Rarity, values.Rarity, RARITY_RANGE), levels});
}

std::optional<SlotNote> CheckCompactSlotValues(const CompactSlot& slot,
                                               const CompactSlotValues& values) {
  // Only a slot that keeps a spell with a level in range reads the given level.
  if (!TakesItem(slot, values.ItemId)) return std::nullopt;
  if (slot.Level == 0 || slot.Level > MAX_LEVEL || values.Preset != LevelPreset::None)
    return std::nullopt;
  if (!values.Level.number) return Refusal(SlotBox::Levels, values.Level.refusal);
  if (LEVEL_RANGE.Contains(*values.Level.number)) return std::nullopt;
  return Refusal(SlotBox::Levels, OutOfRange(*values.Level.number, LEVEL_RANGE));
}

void StoreItemSlotValues(ItemSlot& slot, const ItemSlotValues& values) {
  slot.ItemId = values.ItemId;
  if (values.ItemId == 0) return;
  if (IsStackable(values.ItemId)) {
    slot.Crafted = 0;
    TakeNumber(values.Amount, MAX_AMOUNT, slot.Amount);
    slot.Amount = std::clamp<uint8_t>(slot.Amount, 1, MAX_AMOUNT);
  } else {
    slot.Amount = 1;
    if (slot.Crafted == 1) {
      TakeNumber(values.Quality, MAX_QUALITY, slot.Quality);
      TakeNumber(values.Rarity, MAX_RARITY, slot.Rarity);
    }
  }
  if (values.Levels) {
    std::array<uint8_t, 9> typed = slot.Levels;
    if (TakeLevels(*values.Levels, slot.Amount, typed).empty()) slot.Levels = typed;
  }
  for (int i = 0; i < slot.Amount; ++i) slot.Levels[i] = PresetLevel(slot.Levels[i], values.Preset);
}

void StoreCompactSlotValues(CompactSlot& slot, const CompactSlotValues& values) {
  const uint8_t level_before = slot.Level;
  const bool takes = TakesItem(slot, values.ItemId);
  slot.ItemId = values.ItemId;
  if (!takes) {
    slot = {0, 0};
  } else if (level_before == 0 || level_before > MAX_LEVEL) {
    slot.Level = 1;
  } else {
    const uint32_t given = values.Level.number.value_or(0);
    slot.Level = LEVEL_RANGE.Contains(given) ? static_cast<uint8_t>(given) : 1;
  }
  if (values.Preset == LevelPreset::Max) slot.Level = MAX_LEVEL;
  if (values.Preset == LevelPreset::Min) slot.Level = 1;
}

SlotEditResult<ItemSlot> EditItemSlot(const ItemSlot& slot, const ItemSlotValues& values) {
  return Edit(slot, values, CheckItemSlotValues, StoreItemSlotValues);
}

SlotEditResult<CompactSlot> EditCompactSlot(const CompactSlot& slot,
                                            const CompactSlotValues& values) {
  return Edit(slot, values, CheckCompactSlotValues, StoreCompactSlotValues);
}

BoxNumber ReadBoxNumber(std::string_view text, SlotBox box) {
  const NumberReading reading = ReadNumber(text, LONG_WORD_RANGE);
  if (reading.number) return {reading.number, {}};
  return {std::nullopt, ReadNumber(text, RangeOf(box)).refusal};
}

LevelNumbers ReadLevelNumbers(std::string_view text) {
  LevelNumbers read;
  while (true) {
    const std::size_t comma = text.find(',');
    const BoxNumber piece = ReadBoxNumber(text.substr(0, comma), SlotBox::Levels);
    if (!piece.number) {
      read.refusal = piece.refusal;
      return read;
    }
    read.levels.push_back(*piece.number);
    if (comma == std::string_view::npos) return read;
    text.remove_prefix(comma + 1);
  }
}

ItemSlotValues ReadItemSlotValues(const SlotEdit& texts) {
  ItemSlotValues values{texts.ItemId,
                        ReadBoxNumber(texts.Amount, SlotBox::Amount),
                        ReadBoxNumber(texts.Quality, SlotBox::Quality),
                        ReadBoxNumber(texts.Rarity, SlotBox::Rarity),
                        std::nullopt,
                        texts.Preset};
  if (texts.LevelsTyped) values.Levels = ReadLevelNumbers(texts.Levels);
  return values;
}

CompactSlotValues ReadCompactSlotValues(const SlotEdit& texts) {
  return {texts.ItemId, ReadBoxNumber(texts.Levels, SlotBox::Levels), texts.Preset};
}

}  // namespace zq8
