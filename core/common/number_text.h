// The rules by which an edit box's text is read as an unsigned whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq8 {

/// The number a text denotes, when it is a valid unsigned 32-bit number: blanks and control
/// characters trimmed, an optional '+', and '$', 'x', '0x' (hex), '%' (binary) or '&' (octal).
std::optional<uint32_t> ParseLongWord(std::string_view text);
/// As ParseLongWord, and the number must not exceed 65535.
std::optional<uint16_t> ParseWord(std::string_view text);

/// The whole numbers a value may take, both ends included.
struct NumberRange {
  uint32_t min = 0;
  uint32_t max = 0;

  constexpr bool Contains(uint32_t number) const { return number >= min && number <= max; }
};

constexpr NumberRange WORD_RANGE{0, UINT16_MAX};
constexpr NumberRange LONG_WORD_RANGE{0, UINT32_MAX};

/// A range as the editors write it: "0 to 65535".
std::string RangeText(NumberRange range);

/// A typed text read against a range: the number it denotes, or a sentence with the text and the
/// range that says why it is refused ("70000 is out of range (0 to 65535)").
struct NumberReading {
  std::optional<uint32_t> number;
  std::string refusal;
};
/// Reads `text` by the rules of ParseLongWord; a number, a negative or a number too large for 32
/// bits outside `range` is "out of range", any other text "not a whole number".
NumberReading ReadNumber(std::string_view text, NumberRange range);

inline bool IsValidLongWord(std::string_view text) {
  return ParseLongWord(text).has_value();
}
inline bool IsValidWord(std::string_view text) {
  return ParseWord(text).has_value();
}

}  // namespace zq8
