// The number rules of the edit boxes: which texts are numbers, and which numbers they denote.
#include "core/common/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zq8 {
namespace {

// Runs tables of texts through ParseLongWord, ParseWord and ReadNumber and compares the results
// with the expected numbers, where INVALID, an empty optional, stands for a refused text. The
// first two tables also hold the IsValid functions to the parsers, so that the two cannot drift
// apart. The last table adds a range to each text and checks the wording of the refusal.
constexpr std::nullopt_t INVALID = std::nullopt;

TEST(NumberText, LongWordTexts) {
  // The limit is 255 characters, counted without the blanks around the text: these 255 pass, also
  // between two spaces, while one more zero is refused although the value would still be 7.
  const std::string long_zeros = std::string(254, '0') + "7";
  const struct {
    // A std::string because a text may hold a zero byte: the literal given length 9 is eight
    // characters plus its terminating zero, which has to be skipped as a blank too.
    std::string text;
    std::optional<uint32_t> number;
  } CASES[] = {
      {"0", 0},
      {"7", 7},
      {"+7", 7},
      {"007", 7},
      {" \t7\r\n", 7},
      {std::string("\x01 +007 \x1f", 9), 7},
      {"4294967295", 4294967295u},
      {"4294967296", INVALID},
      {"99999999999999999999", INVALID},
      {"$FF", 255},
      {"$ff", 255},
      {"0xff", 255},
      {"0XFF", 255},
      {"xFF", 255},
      {"XfF", 255},
      {"$FFFFFFFF", 4294967295u},
      {"$100000000", INVALID},
      {"%101", 5},
      {"%2", INVALID},
      {"&17", 15},
      {"&8", INVALID},
      {"+$10", 16},
      {"-0", INVALID},
      {"-7", INVALID},
      {"+-7", INVALID},
      {"++7", INVALID},
      {"", INVALID},
      {"   ", INVALID},
      {"+", INVALID},
      {"$", INVALID},
      {"0x", INVALID},
      {"%", INVALID},
      {"&", INVALID},
      {"1 2", INVALID},
      {"12a", INVALID},
      {"1.5", INVALID},
      {"1e3", INVALID},
      {"0b1", INVALID},
      {"$0x1", INVALID},
      {"\xA0"
       "7",
       INVALID},        // a byte above 127 is no blank
      {long_zeros, 7},  // 255 characters
      {" " + long_zeros + " ", 7},
      {"0" + long_zeros, INVALID},  // 256 characters
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(ParseLongWord(c.text), c.number);
    EXPECT_EQ(IsValidLongWord(c.text), c.number.has_value());
  }
}

// The low sixteen bits of 4294967295 are 65535, so a parser that merely narrowed the long word
// would wrongly accept it.
TEST(NumberText, WordTextsStopAt65535) {
  const struct {
    const char* text;
    std::optional<uint16_t> number;
  } CASES[] = {
      {"65535", 65535}, {"65536", INVALID}, {"$FFFF", 65535},        {"$10000", INVALID},
      {" +0 ", 0},      {"-1", INVALID},    {"4294967295", INVALID},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWord(c.text), c.number);
    EXPECT_EQ(IsValidWord(c.text), c.number.has_value());
  }
}

TEST(NumberText, ARefusedTextIsNamedWithItsRange) {
  const struct {
    const char* text;
    NumberRange range;
    std::optional<uint32_t> number;
    // Empty when the number is accepted. A signed or oversized number is named bare, any other
    // text in quotes, both without their outer blanks.
    const char* refusal;
  } CASES[] = {
      {" 9 ", {1, 9}, 9, ""},
      {"$10", {0, 65535}, 16, ""},
      {"10", {1, 9}, INVALID, "10 is out of range (1 to 9)"},
      {"0", {1, 9}, INVALID, "0 is out of range (1 to 9)"},
      {" 4294967296 ", LONG_WORD_RANGE, INVALID, "4294967296 is out of range (0 to 4294967295)"},
      {"99999999999999999999999", LONG_WORD_RANGE, INVALID,
       "99999999999999999999999 is out of range (0 to 4294967295)"},
      {"-0", WORD_RANGE, INVALID, "-0 is out of range (0 to 65535)"},
      {"12a", WORD_RANGE, INVALID, "\"12a\" is not a whole number (0 to 65535)"},
      {"1,2,x", {1, 10}, INVALID, "\"1,2,x\" is not a whole number (1 to 10)"},
      {"-", WORD_RANGE, INVALID, "\"-\" is not a whole number (0 to 65535)"},
      {"  ", WORD_RANGE, INVALID, "\"\" is not a whole number (0 to 65535)"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    const NumberReading reading = ReadNumber(c.text, c.range);
    EXPECT_EQ(reading.number, c.number);
    EXPECT_EQ(reading.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace zq8
