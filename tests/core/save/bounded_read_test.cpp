// The one bounded reader behind save files and game data files, and the ASCII case fold.
#include "core/save/bounded_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/save/ascii_case.h"
#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;

// Every kind of refusal comes before a byte is read, and a file at the limit is read whole.
TEST(BoundedRead, RefusesWhatIsNotARegularFileOfAtMostTheLimit) {
  const test::TempFolder folder;
  constexpr std::size_t LIMIT = 64;
  const std::vector<uint8_t> full = test::RandomBytes(LIMIT, 7);
  test::WriteBytes(folder / "full", full);
  test::WriteBytes(folder / "empty", {});
  test::WriteBytes(folder / "long", full);
  fs::resize_file(folder / "long", LIMIT + 1);
  test::WriteBytes(folder / "huge", full);
  fs::resize_file(folder / "huge", std::uintmax_t{1} << 36);  // sparse
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
  fs::create_directory(folder / "folder");
  fs::create_symlink(folder / "full", folder / "link");
  fs::create_symlink(folder / "gone", folder / "dangling");
  fs::create_symlink("/dev/null", folder / "device");
  const struct {
    const char* name;
    ReadRefusal refusal;
    std::size_t bytes;  // read, when not refused
    uintmax_t size;     // the length reported for TooLong
  } CASES[] = {
      {"full", ReadRefusal::None, LIMIT, 0},
      {"empty", ReadRefusal::None, 0, 0},
      {"link", ReadRefusal::None, LIMIT, 0},
      {"long", ReadRefusal::TooLong, 0, LIMIT + 1},
      {"huge", ReadRefusal::TooLong, 0, std::uintmax_t{1} << 36},
      {"fifo", ReadRefusal::NotRegular, 0, 0},
      {"device", ReadRefusal::NotRegular, 0, 0},
      {"folder", ReadRefusal::Folder, 0, 0},
      {"dangling", ReadRefusal::LinkToNothing, 0, 0},
      {"missing", ReadRefusal::ExamineFailed, 0, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const BoundedRead read = ReadBoundedFile(folder / c.name, LIMIT);
    EXPECT_EQ(read.refusal, c.refusal);
    EXPECT_EQ(read.bytes.size(), c.bytes);
    if (c.refusal == ReadRefusal::TooLong) {
      EXPECT_EQ(read.size, c.size);
    }
  }
  EXPECT_EQ(ReadBoundedFile(folder / "link", LIMIT).bytes, full);
  EXPECT_EQ(ReadBoundedFile(folder / "missing", LIMIT).error, ENOENT);
  EXPECT_EQ(fs::status(folder / "fifo").type(), fs::file_type::fifo);
}

// Only the 26 ASCII capitals fold: digits, punctuation and every byte of UTF-8 stay as they are.
TEST(AsciiCase, FoldsOnlyAsciiCapitals) {
  const struct {
    std::string_view text;
    std::string_view folded;
  } CASES[] = {
      {"ItemNames.TXT", "itemnames.txt"},
      {"ZQ8S.SAV", "zq8s.sav"},
      {"@AZ[`az{", "@az[`az{"},          // the neighbours of both ranges
      {"\xC3\x84pfel", "\xC3\x84pfel"},  // "Äpfel": no byte of it changes
      {"", ""},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FoldedAscii(c.text), c.folded);
    EXPECT_TRUE(EqualIgnoringAsciiCase(c.text, c.folded));
  }
  EXPECT_FALSE(EqualIgnoringAsciiCase("zq8s.sa", "zq8s.sav"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xC3\xA4", "\xC3\x84"));  // "ä" and "Ä" are not folded
  for (int c = 0; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    EXPECT_EQ(FoldAscii(byte), c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : byte) << c;
  }
}

}  // namespace
}  // namespace zq8
