// Reading and writing one model value as JSON and text, through the field table.
#include "cli/model_fields.h"

#include <cstdint>

#include "cli/json_text.h"
#include "core/editing/field_access.h"
#include "core/editing/field_text.h"
#include "core/editing/path_suggestions.h"

namespace zq8 {
namespace {

// Stores the value a text gives, or names the reason none is stored.
bool StoreText(SaveModel& model, bool system_save_loaded, FieldId id, std::string_view text) {
  // A flag of a system save that is not loaded has no value to compare or parse, so both branches
  // are skipped and SetField gets the placeholder 0 along with system_save_loaded to settle the
  // outcome.
  const bool absent = id.group == FieldGroup::SystemSave && !system_save_loaded;
  FieldInput input = 0u;
  if (!absent && FieldTypeOf(id) == FieldType::Name) {
    // StoreFieldJson passes a string without its quotes, so the quoted comparison in
    // StoreFieldText misses an unchanged name and it is caught here. Any other name goes on with
    // the placeholder 0 for SetField to judge.
    if (text == std::get<std::string>(GetField(model, id))) return false;
  } else if (!absent) {
    FieldTextReading reading = ReadFieldText(id, text);
    if (!reading.value) throw CommandError(std::move(reading.refusal));
    input = *reading.value;
  }
  EditOutcome outcome = SetField(model, id, input, system_save_loaded);
  if (outcome.Refused()) throw CommandError(std::move(outcome.refusal));
  return outcome.Stored();
}

}  // namespace

bool IsWholeField(FieldId id, bool system_save_loaded) {
  const FieldType type = FieldTypeOf(id);
  const bool absent = id.group == FieldGroup::SystemSave && !system_save_loaded;
  return !absent && type != FieldType::Real && type != FieldType::Name;
}

FieldId FieldAt(std::string_view path) {
  if (const std::optional<FieldId> id = FindField(path)) return *id;
  throw CommandError(UnknownPathMessage(path));
}

std::string UnknownPathMessage(std::string_view path) {
  std::string message = std::string(path) + ": unknown path";
  const std::vector<std::string> nearest = NearestPaths(path);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    // One near path gives "; did you mean A?", three give "; did you mean A, B or C?". The first
    // index is tested before the last, so a lone path gets no " or ".
    message += i == 0 ? "; did you mean " : (i + 1 == nearest.size() ? " or " : ", ");
    message += nearest[i];
  }
  return nearest.empty() ? message : message + "?";
}

nlohmann::ordered_json FieldJson(const SaveModel& model, FieldId id, bool system_save_loaded) {
  return std::visit(
      [](const auto& value) -> nlohmann::ordered_json {
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<Value, float>) {
          return static_cast<double>(value);
        } else {
          return value;
        }
      },
      GetField(model, id, system_save_loaded));
}

bool StoreFieldText(SaveModel& model, bool system_save_loaded, FieldId id, std::string_view text) {
  // Compared before any parsing, so the printed form of the held value passes even where it is no
  // number, such as null or a quoted name.
  if (text == JsonLine(FieldJson(model, id, system_save_loaded))) return false;
  try {
    return StoreText(model, system_save_loaded, id, text);
  } catch (const CommandError& error) {
    // The reasons thrown by StoreText lack the path and the text; both are put in front here.
    throw CommandError(FieldPath(id) + "=" + std::string(text) + ": " + error.what());
  }
}

bool StoreFieldJson(SaveModel& model, bool system_save_loaded, FieldId id,
                    const nlohmann::ordered_json& value) {
  // The quick test for the usual case, a whole number given as it is held.
  const std::optional<uint32_t> held = GetWholeField(model, id, system_save_loaded);
  // Compared in 64 bits: with 500 held, 4294967796 would match if it were cut to 32 bits.
  if (held && value.is_number_unsigned() && value.get<uint64_t>() == *held) return false;
  if (value.is_number_unsigned())
    return StoreFieldText(model, system_save_loaded, id, value.dump());
  const std::string line = JsonLine(value);
  // Equality is tested before the kind of value, so null for an absent flag is accepted here
  // although null is refused below.
  if (line == JsonLine(FieldJson(model, id, system_save_loaded))) return false;
  if (value.is_string()) {
    return StoreFieldText(model, system_save_loaded, id, value.get<std::string>());
  }
  if (value.is_number()) return StoreFieldText(model, system_save_loaded, id, value.dump());
  throw CommandError(FieldPath(id) + "=" + line + ": refused, a number is needed here");
}

}  // namespace zq8
