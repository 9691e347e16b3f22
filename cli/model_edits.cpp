// Reading an edits document event by event down the model's paths.
#include "cli/model_edits.h"

#include <algorithm>
#include <optional>
#include <string_view>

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

enum class PathKind { Value, Part, ShownName, Unknown };

// "ItemName" beside an "ItemId", or "Name" in a villager record, as dump --names adds them.
bool IsShownName(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string_view parent = std::string_view(path).substr(0, dot);
  const std::string_view key = std::string_view(path).substr(dot + 1);
  if (key == ITEM_NAME_KEY) return FindField(std::string(parent) + ".ItemId").has_value();
  return key == PERSON_NAME_KEY && PersonIndexOf(path) && IsFieldPart(parent);
}

// What `path` names; for a value, its field.
PathKind Classify(const std::string& path, FieldId& field) {
  if (const std::optional<FieldId> found = FindField(path)) {
    field = *found;
    return PathKind::Value;
  }
  if (IsFieldPart(path)) return PathKind::Part;
  return IsShownName(path) ? PathKind::ShownName : PathKind::Unknown;
}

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
  explicit EditReader(const std::string& source) : m_source(source) {}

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
  PathKind EnterElement(FieldId& field) {
    Open& open = m_open.back();
    if (open.array) {
      m_path.resize(open.length);
      AppendIndex(m_path, std::to_string(open.next++));
    }
    const PathKind kind = Classify(m_path, field);
    if (kind == PathKind::Unknown) throw CommandError(m_path + ": unknown path");
    return kind;
  }

  bool Value(Json value) {
    if (m_skipped_depth > 0) return true;
    if (m_open.empty()) throw CommandError("the edits must be a JSON object, as dump prints it");
    FieldId field;
    const PathKind kind = EnterElement(field);
    if (kind == PathKind::Part) {
      throw CommandError(m_path + ": refused, an object is needed here");
    }
    if (kind == PathKind::Value) m_edits.push_back({field, std::move(value)});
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
    FieldId field;
    const PathKind kind = EnterElement(field);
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

  const std::string& m_source;
  std::string m_path;
  std::vector<Open> m_open;
  std::size_t m_skipped_depth = 0;  // inside a shown name's value, which is passed over
  std::vector<FieldEdit> m_edits;
};

}  // namespace

std::vector<FieldEdit> MatchEdits(std::string_view edits, const std::string& source) {
  EditReader reader(source);
  Json::sax_parse(edits.begin(), edits.end(), &reader);
  return reader.Take();
}

}  // namespace zq8
