// The item editor's apply as an operation on numbers: a slot and the values given for it in, the
// new slot and a note or a refusal out. Texts are read into these values once, at the edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/items/item_rules.h"
#include "core/save/save_model.h"

namespace zq8 {

/// One box's value: its number, or (with no number) why the text typed gives none, in the
/// words of the box's range: "\"3a\" is not a whole number (1 to 9)".
struct BoxNumber {
  std::optional<uint32_t> number{};
  std::string refusal{};

  /// A box that holds `value`.
  static BoxNumber Of(uint32_t value) { return {value, {}}; }
};

/// Typed levels, one per item of the amount: the numbers read in order up to the first piece
/// that gives none, and why that piece gives none (empty when every piece gave a number).
struct LevelNumbers {
  std::vector<uint32_t> levels;
  std::string refusal{};
};

/// The values an apply gives a full slot: the item (0 is the empty item), the amount, quality
/// and rarity, the levels when the user typed them, and the "Max"/"Min" preset.
struct ItemSlotValues {
  uint16_t ItemId = 0;
  BoxNumber Amount{};
  BoxNumber Quality{};
  BoxNumber Rarity{};
  std::optional<LevelNumbers> Levels{};
  LevelPreset Preset = LevelPreset::None;
};

/// The values an apply gives a two-byte slot: the item, its level, the preset.
struct CompactSlotValues {
  uint16_t ItemId = 0;
  BoxNumber Level{};
  LevelPreset Preset = LevelPreset::None;
};

/// The slot after an apply, and what the user is told: a refusal (the slot is then returned
/// unchanged) or a note that a number was held at its limit.
template <typename Slot>
struct SlotEditResult {
  Slot slot{};
  std::optional<SlotNote> note;
  bool Refused() const { return note && note->refused; }
};

/// Applies `values` to a full slot. Refused: a box the rule reads that holds no number, an
/// amount given for the empty item other than the slot's own, typed levels out of 1..10 or not
/// one per item. Otherwise the empty item changes nothing but the id; a stackable item clears the
/// crafted flag and takes the amount held at 1..9; any other item has amount 1 and, when crafted,
/// takes quality and rarity held at 150 and 200; typed levels are taken; then the preset and the
/// limits 1..10 apply to the levels in use. A held number gives a note.
SlotEditResult<ItemSlot> EditItemSlot(const ItemSlot& slot, const ItemSlotValues& values);

/// Applies `values` to a two-byte slot: anything but a spell (or an unknown id the slot already
/// holds) empties it; a spell put into an empty slot, or over a level outside 1..10, gets level
/// 1, otherwise the level given, which must be 1..10 (else refused). The preset applies last,
/// to an emptied slot as well.
SlotEditResult<CompactSlot> EditCompactSlot(const CompactSlot& slot,
                                            const CompactSlotValues& values);

/// As EditItemSlot without the refusals, for values known to be numbers: a box with no number
/// keeps its field and typed levels that do not fit are not taken.
void StoreItemSlotValues(ItemSlot& slot, const ItemSlotValues& values);
void StoreCompactSlotValues(CompactSlot& slot, const CompactSlotValues& values);
/// The note or refusal EditItemSlot and EditCompactSlot give, alone.
std::optional<SlotNote> CheckItemSlotValues(const ItemSlot& slot, const ItemSlotValues& values);
std::optional<SlotNote> CheckCompactSlotValues(const CompactSlot& slot,
                                               const CompactSlotValues& values);

/// Reads one box's text by the number rules, its refusal naming the box's range.
BoxNumber ReadBoxNumber(std::string_view text, SlotBox box);
/// Reads "1,5,10" as levels, a piece at a time.
LevelNumbers ReadLevelNumbers(std::string_view text);
/// The editor's texts as the values of a full slot (levels only when typed) or a two-byte slot
/// (the level box read as one number).
ItemSlotValues ReadItemSlotValues(const SlotEdit& texts);
CompactSlotValues ReadCompactSlotValues(const SlotEdit& texts);

}  // namespace zq8
