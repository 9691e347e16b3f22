// Reading an edits document event by event down the model's paths.
#include "cli/model_edits.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/model_json.h"

namespace zq8 {
namespace {

using Json = nlohmann::ordered_json;

static_assert(EDITS_TEXT_ROOM >= simdjson::SIMDJSON_PADDING);

bool IsIndexKey(std::string_view key) {
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNameKey(std::string_view key) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return !key.empty() && letter(key.front()) && std::all_of(key.begin(), key.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9');
  });
}

enum class PathKind { Value, Part, ShownName, Unknown };

// The index an index key names, written as paths write it: "0", or digits without a leading zero.
std::optional<std::size_t> IndexOfKey(std::string_view key) {
  if (!IsIndexKey(key) || key.size() > 9 || (key.size() > 1 && key.front() == '0')) {
    return std::nullopt;
  }
  std::size_t index = 0;
  for (const char digit : key) index = index * 10 + static_cast<std::size_t>(digit - '0');
  return index;
}

// "ItemName" beside a slot's "ItemId", or "Name" in a villager record, as dump --names adds them.
bool IsShownName(const FieldPlace& record, std::string_view key) {
  if (record.kind != FieldPlace::Kind::Record) return false;
  return (key == ITEM_NAME_KEY && record.id.group == FieldGroup::Container) ||
         (key == PERSON_NAME_KEY && record.id.group == FieldGroup::People);
}

void AppendIndex(std::string& path, std::string_view index) {
  path += '[';
  path += index;
  path += ']';
}

// An index key goes in brackets, a name after a dot; any other key, quoted, matches no path.
void AppendKey(std::string& path, std::string_view key) {
  if (IsIndexKey(key) && !path.empty()) return AppendIndex(path, key);
  if (!path.empty()) path += '.';
  if (IsNameKey(key)) {
    path += key;
  } else {
    path.append(1, '"').append(key).append(1, '"');
  }
}

// What the member `key` of an object at `parent` names (`root`: the document's object, which
// takes index keys as names), and its place.
PathKind ClassifyKey(const FieldPlace& parent, bool root, std::string_view key, FieldPlace& place) {
  if (root || !IsIndexKey(key)) {
    place = IsNameKey(key) ? StepByName(parent, key) : FieldPlace{FieldPlace::Kind::None};
  } else {
    const std::optional<std::size_t> index = IndexOfKey(key);
    place = index ? StepByIndex(parent, *index) : FieldPlace{FieldPlace::Kind::None};
  }
  switch (place.kind) {
    case FieldPlace::Kind::Field:
      return PathKind::Value;
    case FieldPlace::Kind::None:
      return IsShownName(parent, key) ? PathKind::ShownName : PathKind::Unknown;
    default:
      return PathKind::Part;
  }
}

// What element `index` of an array at `parent` names, and its place.
PathKind ClassifyIndex(const FieldPlace& parent, std::size_t index, FieldPlace& place) {
  place = StepByIndex(parent, index);
  if (place.kind == FieldPlace::Kind::Field) return PathKind::Value;
  return place.kind == FieldPlace::Kind::None ? PathKind::Unknown : PathKind::Part;
}

// Follows the parser's events with the path of the current value; refusals are thrown at once.
class EditReader final : public nlohmann::json_sax<Json> {
 public:
  EditReader(const std::string& source, const EditSink& sink) : m_source(source), m_sink(sink) {}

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
      m_key = key;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    throw CommandError(m_source + ": not JSON: " + error.what());
  }

 private:
  // An open object or array: the length of its path, the place it stands for and the index of
  // its next element.
  struct Open {
    std::size_t length = 0;
    bool array = false;
    FieldPlace place;
    std::size_t next = 0;
  };

  // The place of the next element: in an array by its index, in an object by the key that key()
  // has read; the path follows for the messages.
  PathKind EnterElement(FieldPlace& place) {
    Open& open = m_open.back();
    PathKind kind = PathKind::Unknown;
    if (open.array) {
      m_path.resize(open.length);
      AppendIndex(m_path, std::to_string(open.next));
      kind = ClassifyIndex(open.place, open.next++, place);
    } else {
      kind = ClassifyKey(open.place, open.length == 0, m_key, place);
    }
    if (kind == PathKind::Unknown) throw CommandError(m_path + ": unknown path");
    return kind;
  }

  bool Value(Json value) {
    if (m_skipped_depth > 0) return true;
    if (m_open.empty()) throw CommandError("the edits must be a JSON object, as dump prints it");
    FieldPlace place;
    const PathKind kind = EnterElement(place);
    if (kind == PathKind::Part) {
      throw CommandError(m_path + ": refused, an object is needed here");
    }
    if (kind == PathKind::Value) m_sink(place.id, value);
    return true;
  }

  bool Start(bool array) {
    if (m_skipped_depth > 0) {
      ++m_skipped_depth;
      return true;
    }
    if (m_open.empty()) {
      if (array) throw CommandError("the edits must be a JSON object, as dump prints it");
      m_open.push_back({0, false, {FieldPlace::Kind::Model}});
      return true;
    }
    FieldPlace place;
    const PathKind kind = EnterElement(place);
    if (kind == PathKind::Value) {
      throw CommandError(m_path + ": refused, a single value is needed here");
    }
    if (kind == PathKind::ShownName) {
      m_skipped_depth = 1;
    } else {
      m_open.push_back({m_path.size(), array, place});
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
  std::string m_key;  // the key of the next member of an object
  std::vector<Open> m_open;
  std::size_t m_skipped_depth = 0;  // inside a shown name's value, which is passed over
  const EditSink& m_sink;
};

// Walks a document simdjson has read, in document order, as EditReader follows the events of
// one nlohmann reads: the same edits, the same refusals. The path of a value is made only for a
// message.
class DocumentWalker {
 public:
  explicit DocumentWalker(const EditSink& sink) : m_sink(sink) {}

  void Walk(simdjson::dom::element root) {
    if (!root.is_object()) throw CommandError("the edits must be a JSON object, as dump prints it");
    Object(root.get_object().value_unsafe(), {FieldPlace::Kind::Model}, true);
  }

 private:
  // A step down the document: an object's key or an array's index.
  struct Step {
    std::string_view key;
    std::size_t index = 0;
    bool array = false;
  };

  // A member name of a record as ClassifyKey has read it once: the records of a group (or of a
  // container) share their names, so each name is looked up in the field table once.
  struct KnownKey {
    FieldGroup group;
    uint8_t container;
    std::string_view key;
    PathKind kind;
    FieldPlace place;
  };

  void Object(simdjson::dom::object object, const FieldPlace& place, bool root) {
    for (const simdjson::dom::key_value_pair member : object) {
      m_steps.push_back({member.key, 0, false});
      FieldPlace child;
      Element(member.value, Classify(place, root, member.key, child), child);
      m_steps.pop_back();
    }
  }

  // ClassifyKey, remembering the answers for a record's names. Records list their members in the
  // same order, so the name after the last one found is tried first.
  PathKind Classify(const FieldPlace& parent, bool root, std::string_view key, FieldPlace& place) {
    if (root || parent.kind != FieldPlace::Kind::Record) {
      return ClassifyKey(parent, root, key, place);
    }
    const auto matches = [&](const KnownKey& known) {
      return known.group == parent.id.group && known.container == parent.id.container &&
             known.key == key;
    };
    std::size_t found =
        m_hint < m_known.size() && matches(m_known[m_hint]) ? m_hint : m_known.size();
    if (found == m_known.size()) {
      found = static_cast<std::size_t>(std::find_if(m_known.begin(), m_known.end(), matches) -
                                       m_known.begin());
    }
    if (found == m_known.size()) {
      const PathKind kind = ClassifyKey(parent, root, key, place);
      m_known.push_back({parent.id.group, parent.id.container, key, kind, place});
    }
    m_hint = found + 1;
    const KnownKey& known = m_known[found];
    place = known.place;
    if (place.kind != FieldPlace::Kind::None) place.id.index = parent.id.index;
    return known.kind;
  }

  void Array(simdjson::dom::array array, const FieldPlace& place) {
    std::size_t index = 0;
    for (const simdjson::dom::element element : array) {
      m_steps.push_back({{}, index, true});
      FieldPlace child;
      Element(element, ClassifyIndex(place, index++, child), child);
      m_steps.pop_back();
    }
  }

  void Element(simdjson::dom::element element, PathKind kind, const FieldPlace& place) {
    if (kind == PathKind::Unknown) throw CommandError(Path() + ": unknown path");
    if (kind == PathKind::ShownName) return;  // passed over, whatever it holds
    const bool object = element.is_object();
    if (object || element.is_array()) {
      if (kind == PathKind::Value) {
        throw CommandError(Path() + ": refused, a single value is needed here");
      }
      if (object) return Object(element.get_object().value_unsafe(), place, false);
      return Array(element.get_array().value_unsafe(), place);
    }
    if (kind == PathKind::Part) throw CommandError(Path() + ": refused, an object is needed here");
    m_sink(place.id, ValueOf(element));
  }

  // The value as nlohmann reads it: a non-negative integer is unsigned, a negative one signed.
  static Json ValueOf(simdjson::dom::element element) {
    switch (element.type()) {
      case simdjson::dom::element_type::INT64: {
        const int64_t number = element.get_int64().value_unsafe();
        if (number >= 0) return static_cast<uint64_t>(number);
        return number;
      }
      case simdjson::dom::element_type::UINT64:
        return element.get_uint64().value_unsafe();
      case simdjson::dom::element_type::DOUBLE:
        return element.get_double().value_unsafe();
      case simdjson::dom::element_type::STRING:
        return std::string(element.get_string().value_unsafe());
      case simdjson::dom::element_type::BOOL:
        return element.get_bool().value_unsafe();
      default:
        return nullptr;
    }
  }

  std::string Path() const {
    std::string path;
    for (const Step& step : m_steps) {
      if (step.array) {
        AppendIndex(path, std::to_string(step.index));
      } else {
        AppendKey(path, step.key);
      }
    }
    return path;
  }

  std::vector<Step> m_steps;
  std::vector<KnownKey> m_known;  // keys are views into the document, which outlives the walk
  std::size_t m_hint = 0;
  const EditSink& m_sink;
};

}  // namespace

void ReadEdits(std::string_view edits, std::size_t room, const std::string& source,
               const EditSink& sink) {
  // simdjson reads a valid document many times faster. A document it refuses, or one with a
  // \u escape (where the two parsers might differ over a lone surrogate), is read by nlohmann,
  // whose messages say what is wrong.
  if (edits.find("\\u") == std::string_view::npos) {
    simdjson::dom::parser parser;
    simdjson::padded_string copy;
    simdjson::padded_string_view text(edits.data(), edits.size(), edits.size() + room);
    if (room < simdjson::SIMDJSON_PADDING) {
      copy = simdjson::padded_string(edits);
      text = copy;
    }
    simdjson::dom::element root;
    if (!parser.parse(text).get(root)) return DocumentWalker(sink).Walk(root);
  }
  EditReader reader(source, sink);
  Json::sax_parse(edits.begin(), edits.end(), &reader);
}

}  // namespace zq8
