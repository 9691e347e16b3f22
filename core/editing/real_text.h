// Reals read from and written as decimal text, the same in every build: std::from_chars and
// std::to_chars where the C++ library has them for reals, else a portable version built on the C
// library's correctly rounded strtod and printf. The tests hold the portable version to the first.
#pragma once

#include <string>
#include <system_error>

namespace zq8 {

/// As std::from_chars: where the number read stops, and errc::invalid_argument (nothing read)
/// or errc::result_out_of_range (the value is left as it was).
struct RealTextStop {
  const char* ptr;
  std::errc ec;
};

/// As std::from_chars(first, last, value) for a double in the general format.
RealTextStop ReadDouble(const char* first, const char* last, double& value);
/// As std::from_chars(first, last, value, std::chars_format::fixed) for a float.
RealTextStop ReadFixedFloat(const char* first, const char* last, float& value);
/// As std::to_chars(first, last, value): the shortest text that reads back as `value`.
std::string ShortestRealText(double value);

/// The portable versions, which ReadDouble, ReadFixedFloat and ShortestRealText use where the
/// C++ library has no reals in from_chars and to_chars.
RealTextStop ReadDoublePortable(const char* first, const char* last, double& value);
RealTextStop ReadFixedFloatPortable(const char* first, const char* last, float& value);
std::string ShortestRealTextPortable(double value);

}  // namespace zq8
