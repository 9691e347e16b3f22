// Walking an edits document down the model's paths.
#include "cli/model_edits.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "cli/model_json.h"

namespace zq8 {
namespace {

using Json = nlohmann::ordered_json;

bool IsIndexKey(const std::string& key) {
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNameKey(const std::string& key) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return !key.empty() && letter(key.front()) && std::all_of(key.begin(), key.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9');
  });
}

// Whether `path` names the part of the model that holds the value at `inner`.
bool IsPartOf(std::string_view path, std::string_view inner) {
  return inner.size() > path.size() && inner.starts_with(path) &&
         (inner[path.size()] == '.' || inner[path.size()] == '[');
}

// Finds the field of each path. An edits document in the model's order (a dump) is matched by
// looking at the field after the last one found; any other order falls back to tables of every
// path, made when first needed.
class EditMatcher {
 public:
  explicit EditMatcher(const std::vector<ModelField>& fields) : m_fields(fields) {}

  /// Matches the values under `node`, whose path is `path`; `path` is extended for each child
  /// and comes back as it was.
  void Walk(const Json& node, std::string& path, std::vector<FieldEdit>& edits) {
    const bool part =
        path.empty() || (m_next < m_fields.size() && IsPartOf(path, m_fields[m_next].path));
    if (const std::optional<std::size_t> found = part ? std::nullopt : FindValue(path)) {
      if (node.is_structured()) {
        throw CommandError(path + ": refused, a single value is needed here");
      }
      edits.push_back({*found, &node});
      m_next = *found + 1;
      return;
    }
    if (!part && !IsPart(path)) {
      if (IsShownName(path)) return;
      throw CommandError(path + ": unknown path");
    }
    const std::size_t length = path.size();
    if (node.is_array()) {
      for (std::size_t i = 0; i < node.size(); ++i) {
        AppendIndex(path, std::to_string(i));
        Walk(node[i], path, edits);
        path.resize(length);
      }
    } else if (node.is_object()) {
      for (auto it = node.begin(); it != node.end(); ++it) {
        AppendKey(path, it.key());
        Walk(it.value(), path, edits);
        path.resize(length);
      }
    } else {
      throw CommandError((path.empty() ? std::string("the edits") : path) +
                         ": refused, an object is needed here");
    }
  }

 private:
  static void AppendIndex(std::string& path, const std::string& index) {
    path += '[';
    path += index;
    path += ']';
  }

  // An index key goes in brackets, a name after a dot; any other key, quoted, matches no path.
  static void AppendKey(std::string& path, const std::string& key) {
    if (IsIndexKey(key) && !path.empty()) return AppendIndex(path, key);
    if (!path.empty()) path += '.';
    path += IsNameKey(key) ? key : "\"" + key + "\"";
  }

  // "ItemName" beside an "ItemId", or "Name" in a villager record, as dump --names adds them.
  bool IsShownName(const std::string& path) const {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string parent = path.substr(0, dot);
    const std::string_view key = std::string_view(path).substr(dot + 1);
    if (key == ITEM_NAME_KEY) return FindValue(parent + ".ItemId").has_value();
    return key == PERSON_NAME_KEY && PersonIndexOf(path) && IsPart(parent);
  }

  std::optional<std::size_t> FindValue(const std::string& path) const {
    if (m_next < m_fields.size() && m_fields[m_next].path == path) return m_next;
    MakeTables();
    return m_values->Position(path);
  }

  bool IsPart(const std::string& path) const {
    if (m_next < m_fields.size() && IsPartOf(path, m_fields[m_next].path)) return true;
    MakeTables();
    return m_parts.contains(path);
  }

  void MakeTables() const {
    if (m_values) return;
    m_values.emplace(m_fields);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
      const std::string& path = m_fields[i].path;
      for (std::size_t k = 1; k < path.size(); ++k) {
        if (path[k] == '.' || path[k] == '[') m_parts.emplace(path.substr(0, k));
      }
    }
  }

  const std::vector<ModelField>& m_fields;
  std::size_t m_next = 0;
  mutable std::optional<ModelFieldIndex> m_values;
  mutable std::unordered_set<std::string> m_parts;
};

}  // namespace

std::vector<FieldEdit> MatchEdits(const std::vector<ModelField>& fields, const Json& edits) {
  if (!edits.is_object()) {
    throw CommandError("the edits must be a JSON object, as dump prints it");
  }
  std::vector<FieldEdit> matched;
  std::string path;
  EditMatcher(fields).Walk(edits, path, matched);
  return matched;
}

}  // namespace zq8
