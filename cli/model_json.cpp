// Building the model's JSON document from its fields, names beside item ids and villagers.
#include "cli/model_json.h"

#include <charconv>

namespace zq8 {

std::string ShownNames::ItemName(uint32_t item_id) const {
  return m_items.NameOf(static_cast<uint16_t>(item_id));
}

std::string ShownNames::PersonName(std::size_t index) const {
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

std::optional<std::size_t> PersonIndexOf(std::string_view path) {
  constexpr std::string_view PREFIX = "People[";
  if (!path.starts_with(PREFIX)) return std::nullopt;
  path.remove_prefix(PREFIX.size());
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), index);
  if (error != std::errc() || end == path.data() + path.size() || *end != ']') return std::nullopt;
  return index;
}

bool IsItemIdPath(std::string_view path) {
  return path.ends_with(".ItemId");
}

nlohmann::ordered_json ModelJson(const std::vector<ModelField>& fields, const ShownNames* names) {
  nlohmann::ordered_json model;
  std::optional<std::size_t> named_person;
  for (const ModelField& field : fields) {
    const nlohmann::ordered_json value = FieldJson(field);
    const std::optional<std::size_t> person = names ? PersonIndexOf(field.path) : std::nullopt;
    if (person && person != named_person) {
      model[PointerOf("People[" + std::to_string(*person) + "]") / std::string(PERSON_NAME_KEY)] =
          names->PersonName(*person);
      named_person = person;
    }
    const auto pointer = PointerOf(field.path);
    model[pointer] = value;
    if (names && IsItemIdPath(field.path)) {
      model[pointer.parent_pointer() / std::string(ITEM_NAME_KEY)] =
          names->ItemName(value.get<uint32_t>());
    }
  }
  return model;
}

bool IsModelPart(const std::vector<ModelField>& fields, std::string_view path) {
  for (const ModelField& field : fields) {
    const std::string_view inner(field.path);
    if (inner.size() > path.size() && inner.starts_with(path) &&
        (inner[path.size()] == '.' || inner[path.size()] == '[')) {
      return true;
    }
  }
  return false;
}

}  // namespace zq8
