// Reading an edits document event by event down the model's paths.
#include "cli/model_edits.h"

#include <string_view>

#include "cli/edit_paths.h"
#include "cli/quick_edits.h"

namespace zq8 {
namespace {

using Json = nlohmann::ordered_json;

static_assert(EDITS_TEXT_ROOM >= simdjson::SIMDJSON_PADDING);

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

// Follows the parser's events with the path of the current value; refusals are thrown at once.
class EditReader final : public nlohmann::json_sax<Json> {
 public:
  EditReader(const std::string& source, EditSink& sink) : m_source(source), m_sink(sink) {}

  bool null() override { return Value(nullptr); }
  bool boolean(bool value) override { return Value(value); }
  // Only "-0" reads as a signed zero; a negative number's text is its digits.
  bool number_integer(number_integer_t value) override {
    return Number(value == 0 ? "-0" : std::to_string(value));
  }
  bool number_unsigned(number_unsigned_t value) override { return Value(value); }
  bool number_float(number_float_t, const string_t& text) override { return Number(text); }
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
    if (kind == PathKind::Unknown) throw CommandError(UnknownPathMessage(m_path));
    return kind;
  }

  // A scalar of the document: where its path names a value, `give` takes that field.
  template <typename Give>
  bool Scalar(Give give) {
    if (m_skipped_depth > 0) return true;
    if (m_open.empty()) throw CommandError("the edits must be a JSON object, as dump prints it");
    FieldPlace place;
    const PathKind kind = EnterElement(place);
    if (kind == PathKind::Part) {
      throw CommandError(m_path + ": refused, an object is needed here");
    }
    if (kind == PathKind::Value) give(place.id);
    return true;
  }

  bool Value(const Json& value) {
    return Scalar([&](FieldId id) { m_sink.Take(id, value); });
  }
  bool Number(std::string_view text) {
    return Scalar([&](FieldId id) { m_sink.TakeNumber(id, text); });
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
  EditSink& m_sink;
};

}  // namespace

void ReadEdits(std::string_view edits, std::size_t room, const std::string& source,
               EditSink& sink) {
  // simdjson reads a valid document many times faster. A document it is not sure of, or one with
  // a \u escape (where the two parsers might differ over a lone surrogate), is read by nlohmann,
  // whose messages say what is wrong.
  if (edits.find("\\u") == std::string_view::npos) {
    simdjson::padded_string copy;
    simdjson::padded_string_view text(edits.data(), edits.size(), edits.size() + room);
    if (room < simdjson::SIMDJSON_PADDING) {
      copy = simdjson::padded_string(edits);
      text = copy;
    }
    if (ReadEditsQuickly(text, sink)) return;
    sink.Restart();
  }
  EditReader reader(source, sink);
  Json::sax_parse(edits.begin(), edits.end(), &reader);
}

}  // namespace zq8
