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

// The index an index key names, written as paths write it: "0", or digits without a leading zero.
std::optional<std::size_t> IndexOfKey(const std::string& key) {
  if (!IsIndexKey(key) || key.size() > 9 || (key.size() > 1 && key.front() == '0')) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(std::stoul(key));
}

// "ItemName" beside a slot's "ItemId", or "Name" in a villager record, as dump --names adds them.
bool IsShownName(const FieldPlace& record, const std::string& key) {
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
  FieldPlace Step(Open& open) {
    if (open.array) {
      m_path.resize(open.length);
      AppendIndex(m_path, std::to_string(open.next));
      return StepByIndex(open.place, open.next++);
    }
    if (open.length == 0 || !IsIndexKey(m_key)) {  // the root takes index keys as names
      return IsNameKey(m_key) ? StepByName(open.place, m_key) : FieldPlace{FieldPlace::Kind::None};
    }
    const std::optional<std::size_t> index = IndexOfKey(m_key);
    return index ? StepByIndex(open.place, *index) : FieldPlace{FieldPlace::Kind::None};
  }

  PathKind EnterElement(FieldPlace& place) {
    Open& open = m_open.back();
    place = Step(open);
    switch (place.kind) {
      case FieldPlace::Kind::Field:
        return PathKind::Value;
      case FieldPlace::Kind::None:
        if (!open.array && IsShownName(open.place, m_key)) return PathKind::ShownName;
        throw CommandError(m_path + ": unknown path");
      default:
        return PathKind::Part;
    }
  }

  bool Value(Json value) {
    if (m_skipped_depth > 0) return true;
    if (m_open.empty()) throw CommandError("the edits must be a JSON object, as dump prints it");
    FieldPlace place;
    const PathKind kind = EnterElement(place);
    if (kind == PathKind::Part) {
      throw CommandError(m_path + ": refused, an object is needed here");
    }
    if (kind == PathKind::Value) m_edits.push_back({place.id, std::move(value)});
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
  std::vector<FieldEdit> m_edits;
};

}  // namespace

std::vector<FieldEdit> MatchEdits(std::string_view edits, const std::string& source) {
  EditReader reader(source);
  Json::sax_parse(edits.begin(), edits.end(), &reader);
  return reader.Take();
}

}  // namespace zq8
