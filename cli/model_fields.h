// Every value of the save model named by its path ("Backpack[5].Levels[2]"), with the values an
// edit may give it, read as JSON and written from text.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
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

/// The whole numbers an edit may store: min..max, and 0 besides when zero_allowed.
struct WholeRule {
  uint32_t min = 0;
  uint32_t max = 0;
  bool zero_allowed = false;
};

/// The reals an edit may store: min..max, max itself excluded when max_excluded.
struct RealRule {
  float min = 0;
  float max = 0;
  bool max_excluded = false;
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

/// The field named by `path`. Throws CommandError for a path that names no value.
const ModelField& FindModelField(const std::vector<ModelField>& fields, std::string_view path);

/// The value as JSON: a number, an animal's name as text (each byte up to the first zero as the
/// character of that code), or null.
nlohmann::ordered_json FieldJson(const ModelField& field);

/// Reads `text` (whole numbers by the edit boxes' rules, reals in decimal) and stores it.
/// Throws CommandError, storing nothing, for a text or value the editors cannot produce.
void StoreFieldText(const ModelField& field, std::string_view text);

}  // namespace zq8
