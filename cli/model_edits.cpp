// Reading an edits document event by event down the model's paths.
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

enum class PathKind { Value, Part, ShownName, Unknown };

// Finds the field of each path. An edits document in the model's order (a dump) is matched by
// looking at the field after the last one found; any other order falls back to tables of every
// path, made when first needed.
class EditMatcher {
 public:
  explicit EditMatcher(const std::vector<ModelField>& fields) : m_fields(fields) {}

  /// What `path` names; for a value, its field's position. A value found moves the quick look
  /// on to the field after it.
  PathKind Classify(const std::string& path, std::size_t& position) {
    if (m_next < m_fields.size() && IsPartOf(path, m_fields[m_next].path)) return PathKind::Part;
    if (const std::optional<std::size_t> found = FindValue(path)) {
      position = *found;
      m_next = *found + 1;
      return PathKind::Value;
    }
    if (IsPart(path)) return PathKind::Part;
    return IsShownName(path) ? PathKind::ShownName : PathKind::Unknown;
  }

 private:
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

void AppendIndex(std::string& path, std::string_view index) {
  path += '[';
  path += index;
  path += ']';
}

// An index key goes in brackets, a name after a dot; any other key, quoted, matches no path.
void AppendKey(std::string& path, const std::string& key) {
  if (IsIndexKey(key) && !path.empty()) return AppendIndex(path, key);
  if (!path.empty()) path += '.';
  path += IsNameKey(key) ? key : "\"" + key + "\"";
}

// Follows the parser's events with the path of the current value; refusals are thrown at once.
class EditReader final : public nlohmann::json_sax<Json> {
 public:
  EditReader(const std::vector<ModelField>& fields, const std::string& source)
      : m_matcher(fields), m_source(source) {}

  std::vector<FieldEdit> Take() { return std::move(m_edits); }

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  bool number_integer(number_integer_t value) override { return Value(value); }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t value, const string_t&) override { return Value(value); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t&) override { return Value(nullptr); }
  bool start_object(std::size_t) override { return Start(false); }
  bool start_array(std::size_t) override { return Start(true); }
  bool end_object() override { return End(); }
  bool end_array() override { return End(); }
  bool key(string_t& key) override {
    if (m_skipped_depth == 0) {
      m_path.resize(m_open.back().length);
      AppendKey(m_path, key);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    throw CommandError(m_source + ": not JSON: " + error.what());
  }

 private:
  // An open object or array: the length of its path, and the index of its next element.
  struct Open {
    std::size_t length = 0;
    bool array = false;
    std::size_t next = 0;
  };

  // In an array, the path of the next element; in an object, key() has set it.
  PathKind EnterElement(std::size_t& position) {
    Open& open = m_open.back();
    if (open.array) {
      m_path.resize(open.length);
      AppendIndex(m_path, std::to_string(open.next++));
    }
    const PathKind kind = m_matcher.Classify(m_path, position);
    if (kind == PathKind::Unknown) throw CommandError(m_path + ": unknown path");
    return kind;
  }

  bool Value(Json value) {
    if (m_skipped_depth > 0) return true;
    if (m_open.empty()) throw CommandError("the edits must be a JSON object, as dump prints it");
    std::size_t position = 0;
    const PathKind kind = EnterElement(position);
    if (kind == PathKind::Part) {
      throw CommandError(m_path + ": refused, an object is needed here");
    }
    if (kind == PathKind::Value) m_edits.push_back({position, std::move(value)});
    return true;
  }

  bool Start(bool array) {
    if (m_skipped_depth > 0) {
      ++m_skipped_depth;
      return true;
    }
    if (m_open.empty()) {
      if (array) throw CommandError("the edits must be a JSON object, as dump prints it");
      m_open.push_back({0, false});
      return true;
    }
    std::size_t position = 0;
    const PathKind kind = EnterElement(position);
    if (kind == PathKind::Value) {
      throw CommandError(m_path + ": refused, a single value is needed here");
    }
    if (kind == PathKind::ShownName) {
      m_skipped_depth = 1;
    } else {
      m_open.push_back({m_path.size(), array});
    }
    return true;
  }

  bool End() {
    if (m_skipped_depth > 0) {
      --m_skipped_depth;
    } else {
      m_open.pop_back();
    }
    return true;
  }

  EditMatcher m_matcher;
  const std::string& m_source;
  std::string m_path;
  std::vector<Open> m_open;
  std::size_t m_skipped_depth = 0;  // inside a shown name's value, which is passed over
  std::vector<FieldEdit> m_edits;
};

}  // namespace

std::vector<FieldEdit> MatchEdits(const std::vector<ModelField>& fields, std::string_view edits,
                                  const std::string& source) {
  EditReader reader(fields, source);
  Json::sax_parse(edits.begin(), edits.end(), &reader);
  return reader.Take();
}

}  // namespace zq8
