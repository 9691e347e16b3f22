// Every value of the save model named by its path ("Backpack[5].Levels[2]"), with the values an
// edit may give it, read as JSON and written from text.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/save/save_model.h"

namespace zq8 {

/// A refused command: unknown path, refused value, bad usage. what() is the line to show.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using AnimalName = std::array<uint8_t, 12>;

/// The whole numbers an edit may store: min..max, and 0 besides when zero_allowed. A level of a
/// slot (zero_when_unused) may also be 0 where the slot, once edited, uses no such level: the
/// command refuses it otherwise, as out of range.
struct WholeRule {
  uint32_t min = 0;
  uint32_t max = 0;
  bool zero_allowed = false;
  bool zero_when_unused = false;
};

/// The reals an edit may store: min..max, both included.
struct RealRule {
  float min = 0;
  float max = 0;
};

/// One value of the model. The Extra Orders flag without a system save has no target (it shows
/// as null); an animal's name is read only.
struct ModelField {
  std::string path;
  std::variant<std::monostate, uint8_t*, uint16_t*, uint32_t*, float*, const AnimalName*> target;
  WholeRule whole;
  RealRule real;

  bool IsWhole() const { return target.index() >= 1 && target.index() <= 3; }
};

/// Every value of the model in the model's order, pointing into `model`.
std::vector<ModelField> ListModelFields(SaveModel& model, bool system_save_loaded);

/// The fields of a list by path.
class ModelFieldIndex {
 public:
  explicit ModelFieldIndex(const std::vector<ModelField>& fields);

  /// The position in the list of the field named by `path`, if any.
  std::optional<std::size_t> Position(std::string_view path) const;
  /// The field named by `path`. Throws CommandError for a path that names no value.
  const ModelField& Find(std::string_view path) const;

 private:
  const std::vector<ModelField>& m_fields;
  std::unordered_map<std::string_view, std::size_t> m_positions;
};

/// The value as JSON: a number, an animal's name as text (each byte up to the first zero as the
/// character of that code), or null.
nlohmann::ordered_json FieldJson(const ModelField& field);

/// Reads `text` (whole numbers by the edit boxes' rules, reals in decimal) and stores it; returns
/// whether the value changed. A text that denotes the value already held (what FieldJson prints
/// for it, whatever the value) is accepted and stores nothing. Throws CommandError, storing
/// nothing, for any other text or value the editors cannot produce.
bool StoreFieldText(const ModelField& field, std::string_view text);

/// As StoreFieldText for a value of an edits file: a number as its JSON text, a string as its
/// text. Any other kind of value is refused unless it equals the value held.
bool StoreFieldJson(const ModelField& field, const nlohmann::ordered_json& value);

}  // namespace zq8
