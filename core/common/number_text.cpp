// Reading an edit box's text as an unsigned whole number, by the rules of the value editors.
#include "core/common/number_text.h"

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

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

enum class Reading : uint8_t { Number, NotANumber, OutOfRange };

// The digits of a trimmed text in its base; the number is set only for Reading::Number. A '-'
// sign or more than 32 bits is a number, but none that a field can hold.
Reading ReadDigits(std::string_view text, uint32_t& number) {
  if (text.size() > MAX_TEXT_LENGTH) return Reading::NotANumber;
  bool negative = false;
  if (text.starts_with('+')) {
    text.remove_prefix(1);
  } else if (text.starts_with('-')) {
    negative = true;
    text.remove_prefix(1);
  }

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

  // A lone prefix is an empty run of digits.
  if (text.empty()) return Reading::NotANumber;
  uint64_t value = 0;
  bool too_large = false;
  for (const char c : text) {
    const unsigned digit = DigitValue(c);
    if (digit >= base) return Reading::NotANumber;
    value = value * base + digit;
    if (value > UINT32_MAX) {
      too_large = true;
      value = UINT32_MAX;  // the rest of the text is still checked for digits
    }
  }
  if (negative || too_large) return Reading::OutOfRange;
  number = static_cast<uint32_t>(value);
  return Reading::Number;
}

}  // namespace

std::optional<uint32_t> ParseLongWord(std::string_view text) {
  uint32_t number = 0;
  if (ReadDigits(Trimmed(text), number) != Reading::Number) return std::nullopt;
  return number;
}

std::optional<uint16_t> ParseWord(std::string_view text) {
  const std::optional<uint32_t> number = ParseLongWord(text);
  if (!number || *number > UINT16_MAX) return std::nullopt;
  return static_cast<uint16_t>(*number);
}

std::string RangeText(NumberRange range) {
  return std::to_string(range.min) + " to " + std::to_string(range.max);
}

NumberReading ReadNumber(std::string_view text, NumberRange range) {
  const std::string_view trimmed = Trimmed(text);
  uint32_t number = 0;
  const Reading reading = ReadDigits(trimmed, number);
  const std::string bounds = " (" + RangeText(range) + ")";
  if (reading == Reading::NotANumber)
    return {std::nullopt, '"' + std::string(trimmed) + "\" is not a whole number" + bounds};
  if (reading == Reading::OutOfRange || !range.Contains(number))
    return {std::nullopt, std::string(trimmed) + " is out of range" + bounds};
  return {number, {}};
}

}  // namespace zq8
