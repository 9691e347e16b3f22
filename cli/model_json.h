// The model as one JSON document in the shape of its paths, with item and villager names beside
// the values when asked for, and the parts of it that a path names.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/model_fields.h"
#include "core/editing/field_table.h"
#include "core/gamedata/game_data.h"
#include "core/items/item_names.h"

namespace zq8 {

/// The names shown beside item ids and villager records.
class ShownNames {
 public:
  explicit ShownNames(const GameData& data) : m_items(data.ItemNames), m_people(data.PeopleNames) {}

  std::string ItemName(uint32_t item_id) const;
  /// The name of the villager of record `index`.
  std::string PersonName(std::size_t index) const;

 private:
  ItemNameIndex m_items;
  NameList m_people;
};

/// The member that names the item beside "ItemId", and the one that names a villager record.
constexpr std::string_view ITEM_NAME_KEY = "ItemName";
constexpr std::string_view PERSON_NAME_KEY = "Name";

/// "Backpack[5].Levels[2]" as the JSON pointer "/Backpack/5/Levels/2".
nlohmann::ordered_json::json_pointer PointerOf(const std::string& path);

/// Whether the field is the "ItemId" of a slot.
bool IsItemIdField(FieldId id);

/// Every value as one object; with `names`, each "ItemId" is followed by "ItemName" and each
/// villager record starts with "Name".
nlohmann::ordered_json ModelJson(const SaveModel& model, bool system_save_loaded,
                                 const ShownNames* names);

}  // namespace zq8
