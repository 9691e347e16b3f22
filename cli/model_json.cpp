// Building the model's JSON document from its fields, names beside item ids and villagers.
#include "cli/model_json.h"

namespace zq8 {

std::string ShownNames::ItemName(uint32_t item_id) const {
  // Only the low 16 bits of the id select the name.
  return m_items.NameOf(static_cast<uint16_t>(item_id));
}

std::string ShownNames::PersonName(std::size_t index) const {
  // Records count from 0 and the fallback names from 1: record 2 beyond the list is "Villager 3".
  return index < m_people.size() ? m_people[index] : "Villager " + std::to_string(index + 1);
}

nlohmann::ordered_json::json_pointer PointerOf(const std::string& path) {
  std::string pointer = "/";
  for (const char c : path) {
    if (c == '.' || c == '[') {
      pointer += '/';
    } else if (c != ']') {
      pointer += c;
    }
  }
  return nlohmann::ordered_json::json_pointer(pointer);
}

bool IsItemIdField(FieldId id) {
  return id.group == FieldGroup::Container && MemberPath(id) == "ItemId";
}

nlohmann::ordered_json ModelJson(const SaveModel& model, bool system_save_loaded,
                                 const ShownNames* names) {
  nlohmann::ordered_json json;
  std::optional<std::size_t> named_person;
  ForEachField([&](FieldId id) {
    const nlohmann::ordered_json value = FieldJson(model, id, system_save_loaded);
    const bool person = names && id.group == FieldGroup::People;
    // The empty optional differs from every index, so record 0 gets its name too. The name goes in
    // before the record's first value because ordered_json keeps the order of insertion.
    if (person && named_person != id.index) {
      json[PointerOf(RecordPath(id)) / std::string(PERSON_NAME_KEY)] = names->PersonName(id.index);
      named_person = id.index;
    }
    const auto pointer = PointerOf(FieldPath(id));
    // Assigning through a pointer creates the missing parents: an array where the next token is an
    // index, otherwise an object.
    json[pointer] = value;
    if (names && IsItemIdField(id)) {
      // Swaps the last token, so "/Backpack/5/ItemId" leads to "/Backpack/5/ItemName".
      json[pointer.parent_pointer() / std::string(ITEM_NAME_KEY)] =
          names->ItemName(value.get<uint32_t>());
    }
  });
  return json;
}

}  // namespace zq8
