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

}  // namespace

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
