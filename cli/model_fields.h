// The model's values named by their paths ("Backpack[5].Levels[2]"), read as JSON and written
// from text or JSON, by the rules of the field table.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/editing/field_table.h"
#include "core/save/save_model.h"

namespace zq8 {

/// A refused command: unknown path, refused value, bad usage. what() is the line to show.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The field named by `path`. Throws CommandError for a path that names no value.
FieldId FieldAt(std::string_view path);
/// "Mony: unknown path; did you mean Money?", with the nearest paths when there are any.
std::string UnknownPathMessage(std::string_view path);

/// Whether the field holds a whole number: not a real, not a name, not the Extra Orders flag
/// without a system save.
bool IsWholeField(FieldId id, bool system_save_loaded);

/// The value as JSON: a number, an animal's name as text (each byte up to the first zero as the
/// character of that code), or null for the Extra Orders flag without a system save.
nlohmann::ordered_json FieldJson(const SaveModel& model, FieldId id, bool system_save_loaded);

/// Reads `text` (whole numbers by the edit boxes' rules, reals in decimal) and stores it; returns
/// whether the value changed. A text that denotes the value already held (what FieldJson prints
/// for it, whatever the value) is accepted and stores nothing. Throws CommandError
/// ("PATH=TEXT: refused, ..."), storing nothing, for any other text or value the editors cannot
/// produce.
bool StoreFieldText(SaveModel& model, bool system_save_loaded, FieldId id, std::string_view text);

/// As StoreFieldText for a value of an edits file: a number as its JSON text (a number written in
/// another form than digits is to be given as written, to StoreFieldText), a string as its text.
/// Any other kind of value is refused unless it equals the value held.
bool StoreFieldJson(SaveModel& model, bool system_save_loaded, FieldId id,
                    const nlohmann::ordered_json& value);

}  // namespace zq8
