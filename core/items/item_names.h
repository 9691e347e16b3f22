// Item names both ways: the name an id is shown with, and the id a shown name stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/gamedata/game_data_types.h"

namespace zq8 {

/// Looks names up with letter case ignored (ASCII letters; other characters must match exactly).
/// Several ids may share a name; an id above 1082 has no name of its own and is shown as
/// "Unknown item N".
class ItemNameIndex {
 public:
  explicit ItemNameIndex(const NameList& item_names);

  /// The name an id is shown with: its entry of the name list for 0..1082, else "Unknown item N".
  std::string NameOf(uint16_t item_id) const;
  /// The lowest id 0..1082 whose name equals `name`, letter case ignored.
  std::optional<uint16_t> FirstIdOf(std::string_view name) const;

  /// The id an apply stores when the "Item" list shows `shown` for a slot holding `current`:
  /// the slot's own id whenever `shown` is its name (a shared name or an unknown id is kept),
  /// else the lowest id of that name; nothing when no item has that name.
  std::optional<uint16_t> ResolvePick(std::string_view shown, uint16_t current) const;

  /// The row of the first entry of `list_ids` that shows `name`, if any.
  std::optional<int> RowOf(std::span<const uint16_t> list_ids, std::string_view name) const;

 private:
  std::vector<std::string> m_names;       // ids 0..1082 (fewer if the list is short)
  std::vector<uint16_t> m_first_of_name;  // per id, the lowest id of the same name
  std::unordered_map<std::string, uint16_t> m_id_of_folded;  // folded name -> lowest id
};

/// True when the two texts are equal with ASCII letter case ignored.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zq8
