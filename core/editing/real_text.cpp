// Decimal text of reals: the C++ library's where it has it, else strtod and printf.
#include "core/editing/real_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zq8 {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether [p, last) starts with `word`, letter case ignored.
bool StartsWithWord(const char* p, const char* last, std::string_view word) {
  if (last - p < static_cast<std::ptrdiff_t>(word.size())) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(p[i]) != word[i]) return false;
  }
  return true;
}

// The end of the number from_chars would read at `first`: an optional '-', then "inf",
// "infinity", "nan" or "nan(chars)", or digits with an optional fraction and, unless `fixed`,
// an optional exponent. `first` itself when there is none; `nonzero` tells whether a digit
// other than 0 was read, `special` whether it was an infinity or a NaN.
const char* NumberEnd(const char* first, const char* last, bool fixed, bool& nonzero,
                      bool& special) {
  nonzero = false;
  special = false;
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "inf")) {
    special = true;
    return p + (StartsWithWord(p, last, "infinity") ? 8 : 3);
  }
  if (StartsWithWord(p, last, "nan")) {
    special = true;
    p += 3;
    const char* q = p;
    if (q != last && *q == '(') {
      ++q;
      while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') return q + 1;
    }
    return p;
  }
  int digits = 0;
  for (; p != last && IsDigit(*p); ++p, ++digits) nonzero = nonzero || *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p, ++digits) nonzero = nonzero || *p != '0';
  }
  if (digits == 0) return first;
  if (!fixed && p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

template <typename Real, typename Convert>
RealTextStop ReadPortable(const char* first, const char* last, Real& value, bool fixed,
                          Convert convert) {
  bool nonzero = false;
  bool special = false;
  const char* end = NumberEnd(first, last, fixed, nonzero, special);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  const Real read = convert(text.c_str());
  // Too large for the type, or a value other than zero too small for any of its values but 0.
  if (!special && (std::isinf(read) || (read == 0 && nonzero))) {
    return {end, std::errc::result_out_of_range};
  }
  value = read;
  return {end, std::errc()};
}

}  // namespace

RealTextStop ReadDoublePortable(const char* first, const char* last, double& value) {
  return ReadPortable(first, last, value, false,
                      [](const char* text) { return std::strtod(text, nullptr); });
}

RealTextStop ReadFixedFloatPortable(const char* first, const char* last, float& value) {
  return ReadPortable(first, last, value, true,
                      [](const char* text) { return std::strtof(text, nullptr); });
}

std::string ShortestRealTextPortable(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  // The fewest significant digits that read back as the value, correctly rounded.
  char buffer[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    if (std::strtod(buffer, nullptr) == std::fabs(value)) break;
  }
  const std::string scientific(buffer);
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (IsDigit(scientific[i])) digits += scientific[i];
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());

  std::string short_form = digits.substr(0, 1);
  if (count > 1) short_form += "." + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  short_form += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) short_form += '0';
  short_form += std::to_string(magnitude);

  std::string plain;
  if (exponent >= count - 1) {
    // A whole number: its exact digits, as to_chars writes them (up to 309 of them).
    std::vector<char> whole(400);
    std::snprintf(whole.data(), whole.size(), "%.0f", std::fabs(value));
    plain = whole.data();
  } else if (exponent >= 0) {
    const auto point = static_cast<std::size_t>(exponent + 1);
    plain = digits.substr(0, point) + "." + digits.substr(point);
  } else {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return sign + (plain.size() <= short_form.size() ? plain : short_form);
}

#if defined(__cpp_lib_to_chars)

RealTextStop ReadDouble(const char* first, const char* last, double& value) {
  const auto [ptr, ec] = std::from_chars(first, last, value);
  return {ptr, ec};
}

RealTextStop ReadFixedFloat(const char* first, const char* last, float& value) {
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  return {ptr, ec};
}

std::string ShortestRealText(double value) {
  char digits[400];  // the longest double in plain notation has 309 digits
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

#else

RealTextStop ReadDouble(const char* first, const char* last, double& value) {
  return ReadDoublePortable(first, last, value);
}

RealTextStop ReadFixedFloat(const char* first, const char* last, float& value) {
  return ReadFixedFloatPortable(first, last, value);
}

std::string ShortestRealText(double value) {
  return ShortestRealTextPortable(value);
}

#endif

}  // namespace zq8
