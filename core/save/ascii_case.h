// Letter case folded for ASCII only: file names and item names compare the same in every locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace zq8 {

/// `c` in lower case when it is an ASCII capital; every other byte as it is.
constexpr char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// `text` with its ASCII capitals in lower case.
inline std::string FoldedAscii(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
  return folded;
}

/// Whether `a` and `b` are equal once their ASCII capitals are folded.
constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace zq8
