// Walking an edits document with simdjson's on-demand parser: no document is built, and each
// value reaches the sink as the walk passes it.
#include "cli/quick_edits.h"

#include <string>

#include "cli/edit_paths.h"

namespace zq8 {
namespace {

namespace ondemand = simdjson::ondemand;
using Json = nlohmann::ordered_json;
using JsonType = ondemand::json_type;

// The nesting the walk of a passed-over value follows, far more than a dump holds. With the few
// parts of the model above it, it stays within the nesting simdjson's parser is made for.
constexpr int MAX_CHECKED_DEPTH = 256;
static_assert(MAX_CHECKED_DEPTH + 16 < simdjson::DEFAULT_MAX_DEPTH);

// The key as written, or unescaped (and its escapes checked) where it holds one.
bool KeyOf(ondemand::field& field, std::string_view& key) {
  const char* start = reinterpret_cast<const char*>(field.key().raw());
  const char* end = start;
  while (*end != '"' && *end != '\\') ++end;  // the key's closing quote is known to be there
  if (*end == '"') {
    key = std::string_view(start, static_cast<std::size_t>(end - start));
    return true;
  }
  return !field.unescaped_key().get(key);
}

// A number, text, true, false or null as nlohmann reads it: a non-negative whole number is
// unsigned, a negative one signed. False when the scalar is not JSON.
bool ScalarOf(ondemand::value& value, JsonType type, Json& json) {
  switch (type) {
    case JsonType::number: {
      ondemand::number number;
      if (value.get_number().get(number)) return false;
      switch (number.get_number_type()) {
        case ondemand::number_type::signed_integer: {
          const int64_t whole = number.get_int64();
          json = whole >= 0 ? Json(static_cast<uint64_t>(whole)) : Json(whole);
          return true;
        }
        case ondemand::number_type::unsigned_integer:
          json = number.get_uint64();
          return true;
        default:
          json = number.get_double();
          return true;
      }
    }
    case JsonType::string: {
      std::string_view text;
      if (value.get_string().get(text)) return false;
      json = std::string(text);
      return true;
    }
    case JsonType::boolean: {
      bool truth = false;
      if (value.get_bool().get(truth)) return false;
      json = truth;
      return true;
    }
    default: {
      bool null = false;
      json = nullptr;
      return !value.is_null().get(null) && null;
    }
  }
}

class QuickReader {
 public:
  explicit QuickReader(EditSink& sink) : m_sink(sink) {}

  bool Read(simdjson::padded_string_view text) {
    ondemand::parser parser;
    ondemand::document document;
    ondemand::object root;
    if (parser.iterate(text).get(document) || document.get_object().get(root)) return false;
    if (!Object(root, {FieldPlace::Kind::Model}, true)) return false;
    // The walk must have ended at the end of the text: nothing may follow the object.
    const char* rest = nullptr;
    return document.current_location().get(rest) == simdjson::OUT_OF_BOUNDS;
  }

 private:
  bool Object(ondemand::object object, const FieldPlace& place, bool root) {
    for (auto member : object) {
      ondemand::field field;
      std::string_view key;
      if (std::move(member).get(field) || !KeyOf(field, key)) return false;
      FieldPlace child;
      if (!Element(field.value(), m_keys.Classify(place, root, key, child), child)) return false;
    }
    return true;
  }

  bool Array(ondemand::array array, const FieldPlace& place) {
    std::size_t index = 0;
    for (auto element : array) {
      ondemand::value value;
      if (std::move(element).get(value)) return false;
      FieldPlace child;
      if (!Element(value, ClassifyIndex(place, index++, child), child)) return false;
    }
    return true;
  }

  bool Element(ondemand::value value, PathKind kind, const FieldPlace& place) {
    JsonType type;
    if (value.type().get(type)) return false;
    if (kind == PathKind::ShownName) return Check(value, type);
    if (type == JsonType::object) {
      ondemand::object object;
      return kind == PathKind::Part && !value.get_object().get(object) &&
             Object(object, place, false);
    }
    if (type == JsonType::array) {
      ondemand::array array;
      return kind == PathKind::Part && !value.get_array().get(array) && Array(array, place);
    }
    if (kind != PathKind::Value) return false;
    if (type == JsonType::number) {
      // The usual value: a whole number within 63 bits written in digits, read without a detour
      // through JSON. Any other number goes as written ("-0", "5.0"), once simdjson has read it.
      std::string_view text = value.raw_json_token();
      while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
      int64_t whole = 0;
      if (text.front() != '-' && !value.get_int64().get(whole)) {
        m_sink.TakeWhole(place.id, static_cast<uint64_t>(whole));
        return true;
      }
      Json ignored;
      if (!ScalarOf(value, type, ignored)) return false;
      m_sink.TakeNumber(place.id, text);
      return true;
    }
    Json json;
    if (!ScalarOf(value, type, json)) return false;
    m_sink.Take(place.id, json);
    return true;
  }

  // Reads a passed-over value through, so that all of the text is known to be JSON. Values
  // nested deeper than MAX_CHECKED_DEPTH are left to the other reader, which keeps no stack.
  bool Check(ondemand::value value, JsonType type, int depth = 0) {
    if (depth > MAX_CHECKED_DEPTH) return false;
    if (type == JsonType::object) {
      ondemand::object object;
      if (value.get_object().get(object)) return false;
      for (auto member : object) {
        ondemand::field field;
        std::string_view key;
        if (std::move(member).get(field) || !KeyOf(field, key) ||
            !Check(field.value(), depth + 1)) {
          return false;
        }
      }
      return true;
    }
    if (type == JsonType::array) {
      ondemand::array array;
      if (value.get_array().get(array)) return false;
      for (auto element : array) {
        ondemand::value inner;
        if (std::move(element).get(inner) || !Check(inner, depth + 1)) return false;
      }
      return true;
    }
    Json ignored;
    return ScalarOf(value, type, ignored);
  }

  bool Check(ondemand::value value, int depth) {
    JsonType type;
    return !value.type().get(type) && Check(value, type, depth);
  }

  EditSink& m_sink;
  KeyCache m_keys;
};

}  // namespace

bool ReadEditsQuickly(simdjson::padded_string_view text, EditSink& sink) {
  return QuickReader(sink).Read(text);
}

}  // namespace zq8
