// The rules by which an edit box's text is read as an unsigned whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zq8 {

/// The number a text denotes, when it is a valid unsigned 32-bit number: blanks and control
/// characters trimmed, an optional '+', and '$', 'x', '0x' (hex), '%' (binary) or '&' (octal).
std::optional<uint32_t> ParseLongWord(std::string_view text);
/// As ParseLongWord, and the number must not exceed 65535.
std::optional<uint16_t> ParseWord(std::string_view text);

inline bool IsValidLongWord(std::string_view text) {
  return ParseLongWord(text).has_value();
}
inline bool IsValidWord(std::string_view text) {
  return ParseWord(text).has_value();
}

}  // namespace zq8
