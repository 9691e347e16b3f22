// Reading the text of a whole number or a real for a field.
#include "core/editing/field_text.h"

#include <cstdint>
#include <system_error>

#include "core/common/number_text.h"
#include "core/editing/real_text.h"

namespace zq8 {
namespace {

// Control characters count as blanks here. The cast keeps bytes above 127 from comparing as
// negative where char is signed, which would trim them too.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Whether a text the whole number rules refuse still names a number, only one no value can hold:
// below zero ("-1", "-1.5") or beyond 32 bits ("99999999999999999999", "1e+39").
bool IsNumberOutOfRange(std::string_view text) {
  // The sign comes off before parsing because ParseLongWord refuses '-'. So "-5" parses as 5 and
  // is out of range, while "-0" gives 0 and is not.
  text = Trimmed(text);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 255) return false;
  if (const std::optional<uint32_t> number = ParseLongWord(text)) return negative && *number != 0;
  if (text.front() < '0' || text.front() > '9') return false;  // no "inf" or "nan"
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = ReadDouble(text.data(), end, value);
  // Trailing characters make the text no number at all, however large its leading digits.
  if (stop != end) return false;
  if (error == std::errc::result_out_of_range) return true;
  // `value` is the magnitude, its sign already removed: "-1.5" is out of range, "1.5" is merely
  // not whole.
  return error == std::errc() && (value > UINT32_MAX || (negative && value > 0));
}

FieldTextReading OutOfRange(FieldId id) {
  return {std::nullopt, "refused, out of range " + FieldRangeText(id)};
}

FieldTextReading ReadWhole(FieldId id, std::string_view text) {
  // The field's width plays no part yet: 70000 is returned even for a Word.
  if (const std::optional<uint32_t> number = ParseLongWord(text)) return {*number, {}};
  if (IsNumberOutOfRange(text)) return OutOfRange(id);
  return {std::nullopt, "refused, not a whole number"};
}

FieldTextReading ReadReal(FieldId id, std::string_view text) {
  text = Trimmed(text);
  const char* end = text.data() + text.size();
  float value = 0;
  const auto [stop, error] = ReadFixedFloat(text.data(), end, value);
  // Plain notation succeeds even beyond the field's limits. The second reading, as a double, only
  // chooses the refusal: with limits -4 to 4, "1e+39" is out of range, but "1e0" is not a decimal
  // number.
  if (!text.empty() && error == std::errc() && stop == end) return {value, {}};
  const FieldRule rule = FieldRuleOf(id);
  double number = 0;
  const auto [number_stop, number_error] = ReadDouble(text.data(), end, number);
  // The negated test also counts a NaN as outside, since its comparisons are false.
  const bool outside =
      number_error == std::errc::result_out_of_range ||
      (number_error == std::errc() && !(number >= rule.real_min && number <= rule.real_max));
  if (!text.empty() && number_stop == end && outside) return OutOfRange(id);
  return {std::nullopt, "refused, not a decimal number"};
}

}  // namespace

FieldTextReading ReadFieldText(FieldId id, std::string_view text) {
  return FieldTypeOf(id) == FieldType::Real ? ReadReal(id, text) : ReadWhole(id, text);
}

}  // namespace zq8
