// The rules of the item properties editor: which items stack, how the typed values are applied
// to a full or a two-byte slot within every limit, and how a slot is shown as texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/number_text.h"
#include "core/save/save_model.h"

namespace zq8 {

constexpr uint16_t FIRST_SPELL_ID = 1024;  // spells are 1024..1082
constexpr int MAX_AMOUNT = 9;              // a full slot holds nine levels
constexpr int MAX_LEVEL = 10;
constexpr int MAX_QUALITY = 150;
constexpr int MAX_RARITY = 200;

constexpr NumberRange AMOUNT_RANGE{1, MAX_AMOUNT};
constexpr NumberRange LEVEL_RANGE{1, MAX_LEVEL};
constexpr NumberRange QUALITY_RANGE{0, MAX_QUALITY};
constexpr NumberRange RARITY_RANGE{0, MAX_RARITY};

/// The amounts an edit may give a full slot holding `item_id`, as the item editor gives them: 1 to
/// 9 for an item that stacks, 1 for any other item, and 0 to 9 in an empty slot (which the editor
/// leaves as it is).
NumberRange AmountRangeOf(uint16_t item_id);
/// That rule as refusals quote it.
constexpr std::string_view AMOUNT_RULE =
    "1 to 9 for an item that stacks, 1 for any other item, 0 to 9 in an empty slot";

/// What the "Max" and "Min" buttons ask of the next apply.
enum class LevelPreset : uint8_t { None = 0, Max = 1, Min = 2 };

/// True for the empty item and the items that stack: ids 0..327 and 753..1023.
bool IsStackable(uint16_t item_id);
/// True for the spells, 1024..1082: the only items a two-byte slot takes.
bool IsSpell(uint16_t item_id);
/// True for an id the catalogue knows (0..1082); a file may hold up to 2047.
bool IsKnownItem(uint16_t item_id);

/// The editor's values at the moment of an apply: the item chosen (already resolved from the
/// name shown) and the texts of the four boxes as typed. A full slot reads its levels only when
/// the user typed them (LevelsTyped): one level per item of the amount, as "1,5,10".
struct SlotEdit {
  uint16_t ItemId = 0;
  std::string_view Amount{};
  std::string_view Levels{};
  std::string_view Quality{};
  std::string_view Rarity{};
  LevelPreset Preset = LevelPreset::None;
  bool LevelsTyped = false;
};

/// Writes the edit into a two-byte slot: anything but a spell (or an unknown id the slot already
/// holds) empties it; a spell put into an empty slot gets level 1, otherwise the typed level,
/// where 0, above 10 or no number gives 1. The preset applies last, to an emptied slot as well.
void ApplyCompactSlot(CompactSlot& slot, const SlotEdit& edit);

/// The boxes of the properties editor that an apply reads.
enum class SlotBox : uint8_t { Amount, Levels, Quality, Rarity };

/// The caption of a box ("Level(s)") and its rule, for the box's tool-tip.
std::string_view SlotBoxCaption(SlotBox box);
std::string SlotBoxRule(SlotBox box);

/// What an apply would do with a text the user typed: refuse the whole edit (nothing is stored),
/// or store the number held at its limit. The text names the box, the value and the rule:
/// "Quality: 151 is out of range (0 to 150); stored as 150".
struct SlotNote {
  SlotBox box = SlotBox::Amount;
  bool refused = false;
  std::string text;
};

/// What the editor shows for a slot.
struct SlotView {
  uint16_t ItemId = 0;
  std::string Amount;
  std::string Levels;
  bool AmountEditable = false;
  bool LevelsEditable = false;
  bool Crafted = false;  // "crafted item", "Quality" and "Rarity" are shown
  std::string Quality;
  std::string Rarity;
};

/// A full slot: a stackable item shows up to nine levels in use, as "1,5,10"; any other item its
/// first level. Only a stackable item's amount is editable; the levels are, unless the slot holds
/// the empty item.
SlotView ViewItemSlot(const ItemSlot& slot);
/// A two-byte slot: amount "1" or "0" (read-only) and its level, editable when it holds an item.
SlotView ViewCompactSlot(const CompactSlot& slot);

}  // namespace zq8
