// Applying the editor's values to a slot, and the texts a slot is shown with.
#include "core/items/item_rules.h"

#include <algorithm>

#include "core/editing/number_text.h"
#include "core/items/item_catalogue.h"

namespace zq8 {

namespace {

constexpr uint16_t FIRST_WEAPON_ID = 328;  // weapons, tools and clothing: 328..752
constexpr uint16_t FIRST_SEED_ID = 753;    // stackable again up to the last farm item

// Stores the typed number held at `limit`; a text that is not a number keeps the field.
void TakeNumber(std::string_view text, uint32_t limit, uint8_t& field) {
  if (const auto number = ParseLongWord(text))
    field = static_cast<uint8_t>(std::min(*number, limit));
}

uint8_t PresetLevel(uint8_t level, LevelPreset preset) {
  if (preset == LevelPreset::Max) return MAX_LEVEL;
  if (preset == LevelPreset::Min) return 1;
  return std::clamp<uint8_t>(level, 1, MAX_LEVEL);
}

std::string Prefixed(SlotBox box, const std::string& text) {
  return std::string(SlotBoxCaption(box)) + ": " + text;
}

// A typed number for a field held at `range`'s ends by the apply: a refusal when it is no
// number, a note when the apply will hold it.
std::optional<SlotNote> CheckHeldNumber(SlotBox box, std::string_view text, NumberRange range) {
  const NumberReading reading = ReadNumber(text, LONG_WORD_RANGE);
  if (!reading.number) {
    return SlotNote{box, true, Prefixed(box, ReadNumber(text, range).refusal)};
  }
  if (range.Contains(*reading.number)) return std::nullopt;
  const uint32_t held = std::clamp(*reading.number, range.min, range.max);
  return SlotNote{
      box, false,
      Prefixed(box, ReadNumber(text, range).refusal + "; stored as " + std::to_string(held))};
}

// The amount that an apply of `edit` stores into a slot holding `amount` now.
uint8_t AmountAfter(uint8_t amount, const SlotEdit& edit) {
  if (!IsStackable(edit.ItemId)) return 1;
  const uint32_t typed = ParseLongWord(edit.Amount).value_or(amount);
  return static_cast<uint8_t>(std::clamp<uint32_t>(typed, 1, MAX_AMOUNT));
}

// Reads "1,5,10" as `count` levels of 1..10 into `levels`; returns why not, or nothing.
std::string ReadLevels(std::string_view text, uint8_t count, std::array<uint8_t, 9>& levels) {
  std::size_t read = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const NumberReading reading = ReadNumber(text.substr(0, comma), LEVEL_RANGE);
    if (!reading.number) return reading.refusal;
    if (read < levels.size()) levels[read] = static_cast<uint8_t>(*reading.number);
    ++read;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (read == count) return {};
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

}  // namespace

std::string_view SlotBoxCaption(SlotBox box) {
  switch (box) {
    case SlotBox::Amount:
      return "Amount";
    case SlotBox::Levels:
      return "Level(s)";
    case SlotBox::Quality:
      return "Quality";
    case SlotBox::Rarity:
      return "Rarity";
  }
  return {};
}

std::string SlotBoxRule(SlotBox box) {
  const std::string caption(SlotBoxCaption(box));
  switch (box) {
    case SlotBox::Amount:
      return caption + ": " + RangeText(AMOUNT_RANGE) +
             " for an item that stacks; any other item is one";
    case SlotBox::Levels:
      return caption + ": one level per item of the amount, " + RangeText(LEVEL_RANGE) +
             ", as 1,5,10";
    case SlotBox::Quality:
      return caption + ": " + RangeText(QUALITY_RANGE) + ", for a crafted item";
    case SlotBox::Rarity:
      return caption + ": " + RangeText(RARITY_RANGE) + ", for a crafted item";
  }
  return caption;
}

std::optional<SlotNote> CheckItemSlotEdit(const ItemSlot& slot, const SlotEdit& edit) {
  if (edit.ItemId == 0) {
    // The empty item keeps every other value: a typed amount would silently go nowhere.
    const std::optional<uint32_t> amount = ParseLongWord(edit.Amount);
    if (amount == slot.Amount) return std::nullopt;
    return SlotNote{SlotBox::Amount, true,
                    Prefixed(SlotBox::Amount, "an empty slot holds no amount; pick an item first")};
  }
  std::optional<SlotNote> levels;
  if (edit.LevelsTyped && edit.Preset == LevelPreset::None) {
    std::array<uint8_t, 9> read{};
    const std::string refusal = ReadLevels(edit.Levels, AmountAfter(slot.Amount, edit), read);
    if (!refusal.empty())
      levels = SlotNote{SlotBox::Levels, true, Prefixed(SlotBox::Levels, refusal)};
  }
  if (IsStackable(edit.ItemId))
    return FirstOf({CheckHeldNumber(SlotBox::Amount, edit.Amount, AMOUNT_RANGE), levels});
  if (slot.Crafted != 1) return levels;
  return FirstOf({CheckHeldNumber(SlotBox::Quality, edit.Quality, QUALITY_RANGE),
                  CheckHeldNumber(SlotBox::Rarity, edit.Rarity, RARITY_RANGE), levels});
}

std::optional<SlotNote> CheckCompactSlotEdit(const CompactSlot& slot, const SlotEdit& edit) {
  // Only a slot that keeps a spell with a level in range reads the typed level.
  const bool kept_unknown = !IsKnownItem(edit.ItemId) && edit.ItemId == slot.ItemId;
  if (!IsSpell(edit.ItemId) && !kept_unknown) return std::nullopt;
  if (slot.Level == 0 || slot.Level > MAX_LEVEL || edit.Preset != LevelPreset::None)
    return std::nullopt;
  const NumberReading reading = ReadNumber(edit.Levels, LEVEL_RANGE);
  if (reading.number) return std::nullopt;
  return SlotNote{SlotBox::Levels, true, Prefixed(SlotBox::Levels, reading.refusal)};
}

bool IsStackable(uint16_t item_id) {
  return item_id < FIRST_WEAPON_ID || (item_id >= FIRST_SEED_ID && item_id < FIRST_SPELL_ID);
}

bool IsSpell(uint16_t item_id) {
  return item_id >= FIRST_SPELL_ID && IsKnownItem(item_id);
}

bool IsKnownItem(uint16_t item_id) {
  return item_id < ITEM_ID_COUNT;
}

void ApplyItemSlot(ItemSlot& slot, const SlotEdit& edit) {
  slot.ItemId = edit.ItemId;
  if (edit.ItemId == 0) return;
  if (IsStackable(edit.ItemId)) {
    slot.Crafted = 0;
    TakeNumber(edit.Amount, MAX_AMOUNT, slot.Amount);
    slot.Amount = std::clamp<uint8_t>(slot.Amount, 1, MAX_AMOUNT);
  } else {
    slot.Amount = 1;
    if (slot.Crafted == 1) {
      TakeNumber(edit.Quality, MAX_QUALITY, slot.Quality);
      TakeNumber(edit.Rarity, MAX_RARITY, slot.Rarity);
    }
  }
  if (edit.LevelsTyped) {
    std::array<uint8_t, 9> typed = slot.Levels;
    if (ReadLevels(edit.Levels, slot.Amount, typed).empty()) slot.Levels = typed;
  }
  for (int i = 0; i < slot.Amount; ++i) slot.Levels[i] = PresetLevel(slot.Levels[i], edit.Preset);
}

void ApplyCompactSlot(CompactSlot& slot, const SlotEdit& edit) {
  // An unknown id is kept only while the slot already holds it: the user did not pick it.
  const bool kept_unknown = !IsKnownItem(edit.ItemId) && edit.ItemId == slot.ItemId;
  const uint8_t level_before = slot.Level;
  slot.ItemId = edit.ItemId;
  if (!IsSpell(edit.ItemId) && !kept_unknown) {
    slot.ItemId = 0;
    slot.Level = 0;
  } else if (level_before == 0 || level_before > MAX_LEVEL) {
    slot.Level = 1;
  } else {
    const uint32_t typed = ParseLongWord(edit.Levels).value_or(0);
    slot.Level = typed == 0 || typed > MAX_LEVEL ? 1 : static_cast<uint8_t>(typed);
  }
  if (edit.Preset == LevelPreset::Max) slot.Level = MAX_LEVEL;
  if (edit.Preset == LevelPreset::Min) slot.Level = 1;
}

SlotView ViewItemSlot(const ItemSlot& slot) {
  SlotView view;
  view.ItemId = slot.ItemId;
  view.Amount = std::to_string(slot.Amount);
  view.AmountEditable = IsStackable(slot.ItemId);
  view.LevelsEditable = slot.ItemId != 0;
  view.Levels = std::to_string(slot.Levels[0]);
  if (view.AmountEditable) {
    const int shown = std::min<int>(slot.Amount, MAX_AMOUNT);
    for (int i = 1; i < shown; ++i) view.Levels += ',' + std::to_string(slot.Levels[i]);
  }
  view.Crafted = slot.Crafted == 1;
  if (view.Crafted) {
    view.Quality = std::to_string(slot.Quality);
    view.Rarity = std::to_string(slot.Rarity);
  }
  return view;
}

SlotView ViewCompactSlot(const CompactSlot& slot) {
  SlotView view;
  view.ItemId = slot.ItemId;
  view.Amount = std::to_string(slot.ItemId > 0 ? 1 : 0);
  view.Levels = std::to_string(slot.Level);
  view.LevelsEditable = slot.ItemId > 0;
  return view;
}

}  // namespace zq8
