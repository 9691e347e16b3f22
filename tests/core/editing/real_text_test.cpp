// The portable reading and writing of reals gives what the C++ library's from_chars and to_chars
// give, on hand-picked texts and on random ones.
#include "core/editing/real_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <random>
#include <string>

namespace zq8 {
namespace {

// Whether two reads agree: where they stop, the error, and the value bit for bit.
template <typename Real>
void ExpectSameRead(const std::string& text, RealTextStop portable, Real portable_value,
                    std::from_chars_result library, Real library_value) {
  SCOPED_TRACE("\"" + text + "\"");
  EXPECT_EQ(portable.ptr - text.data(), library.ptr - text.data());
  EXPECT_EQ(portable.ec, library.ec);
  // The values count only when both reads succeed. After an error, just the stopping place and the
  // error code are compared.
  if (portable.ec == std::errc() && library.ec == std::errc()) {
    // Comparing bytes tells -0.0 from 0.0, which == would not. Two reads of nan may differ in
    // their bits, so the second test accepts them: a NaN is unequal to itself.
    EXPECT_TRUE(std::memcmp(&portable_value, &library_value, sizeof(Real)) == 0 ||
                (portable_value != portable_value && library_value != library_value))
        << portable_value << " against " << library_value;
  }
}

void ExpectSameReads(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  double portable_double = 7;
  double library_double = 7;
  const RealTextStop read_double = ReadDoublePortable(first, last, portable_double);
  const std::from_chars_result library_read_double = std::from_chars(first, last, library_double);
  ExpectSameRead(text, read_double, portable_double, library_read_double, library_double);
  float portable_float = 7;
  float library_float = 7;
  // The float is read in the fixed form, which leaves an exponent unread. For "1e5" the double
  // read gives 100000 and stops after three characters, while this one gives 1 and stops after
  // one.
  const RealTextStop read_float = ReadFixedFloatPortable(first, last, portable_float);
  const std::from_chars_result library_read_float =
      std::from_chars(first, last, library_float, std::chars_format::fixed);
  ExpectSameRead(text, read_float, portable_float, library_read_float, library_float);
}

std::string LibraryText(double value) {
  // to_chars writes no terminator, so the string is built up to the end it returns. The shortest
  // text of a double has at most 24 characters, which fits here with room to spare.
  char digits[400];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

TEST(RealText, PortableReadsAsFromChars) {
  const char* const TEXTS[] = {
      "0",     "-0",       "1.5",         "-4.0",   "17",         ".5",     "5.",     ".",
      "-",     "+1",       " 1",          "1e5",    "1E-5",       "1e",     "1e+",    "2.5e-3x",
      "inf",   "-INF",     "infinity",    "infin",  "nan",        "NaN(1)", "nan(",   "nan(x_1)",
      "1e39",  "3.5e38",   "1e-50",       "1e-400", "1e400",      "0e999",  "0x10",   "abc",
      "",      "00012.50", "0.000000000", "1.0.0",  "4294967296", "-1.5",   "12e3.4", "1e-45",
      "7e-46", "1.4e-45",  "2e-38",       "1e-320", "4.9e-324",
  };
  for (const char* text : TEXTS) ExpectSameReads(text);

  // The seed is fixed, so a text that fails comes up again on the next run.
  std::mt19937 random(27);
  const std::string alphabet = "0123456789..--+eE";
  for (int k = 0; k < 20000; ++k) {
    std::string text;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    ExpectSameReads(text);
  }
  for (int k = 0; k < 20000; ++k) {
    // Plain decimals of many sizes, some far beyond a float's range or precision.
    std::string text = std::to_string(random() % 1000000);
    text += '.' + std::to_string(random());
    // About one text in three gets an exponent from -350 to 349, which goes past both ends of a
    // double's range. The cast to int must come before the subtraction, which would wrap around in
    // unsigned arithmetic.
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
    ExpectSameReads(text);
  }
}

TEST(RealText, PortableWritesAsToChars) {
  // to_chars takes the shorter of the plain and the exponent form: 100.0 is written as 100, but
  // 1000000.0 as 1e+06, five characters against seven. Powers of ten therefore test the choice of
  // form.
  const double VALUES[] = {0.0,
                           -0.0,
                           1.0,
                           -4.0,
                           17.0,
                           0.5,
                           0.1,
                           1e20,
                           1e21,
                           1e-7,
                           123456.0,
                           1e15,
                           1e16,
                           1e17,
                           2.5e-5,
                           5e-324,
                           1.7976931348623157e308,
                           100.0,
                           1000000.0,
                           0.001};
  for (const double value : VALUES) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ShortestRealTextPortable(value), LibraryText(value));
  }
  std::mt19937_64 random(27);
  for (int k = 0; k < 20000; ++k) {
    // Any bit pattern, and reals from floats as the rules hold them.
    const double any = std::bit_cast<double>(random());
    if (any == any) {
      EXPECT_EQ(ShortestRealTextPortable(any), LibraryText(any)) << any;
    }
    const float single = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (single == single) {
      // LibraryText takes a double, so the float is widened first and the text is the shortest for
      // that double: 0.1f gives 0.10000000149011612, not 0.1.
      EXPECT_EQ(ShortestRealTextPortable(single), LibraryText(single)) << single;
    }
  }
}

}  // namespace
}  // namespace zq8
