// Reading an edit box's text as an unsigned whole number, by the rules of the value editors.
#include "core/editing/number_text.h"

namespace zq8 {
namespace {

constexpr std::size_t MAX_TEXT_LENGTH = 255;

// The value of a digit in bases up to 16, or 16 when the character is no digit.
unsigned DigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return 16;
}

bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::optional<uint32_t> ParseLongWord(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  if (text.size() > MAX_TEXT_LENGTH) return std::nullopt;
  if (text.starts_with('+')) text.remove_prefix(1);

  unsigned base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with('%')) {
    base = 2;
    text.remove_prefix(1);
  } else if (text.starts_with('&')) {
    base = 8;
    text.remove_prefix(1);
  }

  // A '-' fails here as a non-digit, and so does a lone prefix as an empty run of digits.
  if (text.empty()) return std::nullopt;
  uint64_t number = 0;
  for (const char c : text) {
    const unsigned digit = DigitValue(c);
    if (digit >= base) return std::nullopt;
    number = number * base + digit;
    if (number > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(number);
}

std::optional<uint16_t> ParseWord(std::string_view text) {
  const std::optional<uint32_t> number = ParseLongWord(text);
  if (!number || *number > UINT16_MAX) return std::nullopt;
  return static_cast<uint16_t>(*number);
}

}  // namespace zq8
