// File stamps: any write by another program is noticed, a file that is only read is not, and
// nothing blocks on a FIFO.
#include "core/save/file_stamp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Sets a file's modification time to `stamp`'s, as a copy that keeps times would.
void KeepTime(const std::string& path, const FileStamp& stamp) {
  // UTIME_OMIT leaves the access time alone. The nanosecond count is split for timespec:
  // 1'500'000'000 becomes 1 second and 500'000'000 nanoseconds.
  const timespec times[2] = {{0, UTIME_OMIT},
                             {stamp.ModifiedNs / 1'000'000'000, stamp.ModifiedNs % 1'000'000'000}};
  // A failed ASSERT_EQ returns from this helper only, so the calling case carries on with the
  // failure recorded.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileStampTest, AnyWriteAfterTheStampIsNoticed) {
  const struct {
    const char* name;
    void (*change)(const std::string& path, const FileStamp& stamp);
    // The answer expected from ChangedSince; a removed file counts as unchanged.
    bool changed;
  } CASES[] = {
      {"read only", [](const std::string& p, const FileStamp&) { ReadBytes(p); }, false},
      {"removed", [](const std::string& p, const FileStamp&) { fs::remove(p); }, false},
      {"one byte, time kept",
       [](const std::string& p, const FileStamp& s) {
         auto bytes = ReadBytes(p);
         // Flipping one bit keeps the size, and the time is put back below, so only the contents
         // can give the write away.
         bytes[1000] ^= 1;
         WriteBytes(p, bytes);
         // Must follow the write, which sets a new modification time itself.
         KeepTime(p, s);
       },
       true},
      {"same bytes, new time",
       [](const std::string& p, const FileStamp& s) {
         // Size and checksum still match the file here; a time one second later is enough to count
         // as a change.
         KeepTime(p, {s.Size, s.ModifiedNs + 1'000'000'000, s.Crc});
       },
       true},
      {"longer, time kept",
       [](const std::string& p, const FileStamp& s) {
         auto bytes = ReadBytes(p);
         bytes.push_back(0);
         WriteBytes(p, bytes);
         KeepTime(p, s);
       },
       true},
      {"a folder now",
       [](const std::string& p, const FileStamp&) {
         fs::remove(p);
         fs::create_directory(p);
       },
       true},
      {"a FIFO now",
       [](const std::string& p, const FileStamp&) {
         fs::remove(p);
         // Opening a FIFO for reading without O_NONBLOCK waits for a writer, and there is none
         // here, so a blocking check would hang the test.
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
       },
       true},
      {"too long now",
       [](const std::string& p, const FileStamp&) { fs::resize_file(p, MAIN_SAVE_MAX_SIZE + 1); },
       true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const test::TempFolder folder;
    const std::string path = folder / "zq8a.sav";
    const std::vector<uint8_t> bytes = test::RandomBytes(MAIN_SAVE_MIN_SIZE, 3);
    WriteBytes(path, bytes);
    const FileStamp stamp = StampOf(path, bytes);
    // The stamp made from bytes must equal the one read from disk before the change, or a later
    // difference would prove nothing.
    EXPECT_EQ(CurrentStamp(path, MAIN_SAVE_MAX_SIZE), stamp);
    c.change(path, stamp);
    EXPECT_EQ(ChangedSince(path, stamp, MAIN_SAVE_MAX_SIZE), c.changed);
  }
}

TEST(FileStampTest, StampOfBytesNoticesAWriteBetweenReadAndStamp) {
  // The stamp is taken from the bytes the editor holds: when the file changed between the read
  // and the stamp, the stamp already differs from the file.
  const test::TempFolder folder;
  const std::string path = folder / "zq8a.sav";
  const std::vector<uint8_t> read = test::RandomBytes(1000, 4);
  // Both arrays hold 1000 bytes, so the size cannot tell them apart.
  WriteBytes(path, test::RandomBytes(1000, 5));
  EXPECT_TRUE(ChangedSince(path, StampOf(path, read), MAIN_SAVE_MAX_SIZE));
}

TEST(FileStampTest, SameFileFollowsLinks) {
  const test::TempFolder folder;
  WriteBytes(folder / "a.sav", {1});
  // Same contents as a.sav, so equal bytes must not pass for the same file.
  WriteBytes(folder / "b.sav", {1});
  fs::create_symlink(folder / "a.sav", folder / "link.sav");
  fs::create_hard_link(folder / "a.sav", folder / "hard.sav");
  EXPECT_TRUE(SameFile(folder / "a.sav", folder / "link.sav"));
  // Resolving the symbolic link gives a.sav, not hard.sav, so comparing resolved names would fail
  // here.
  EXPECT_TRUE(SameFile(folder / "hard.sav", folder / "link.sav"));
  EXPECT_FALSE(SameFile(folder / "a.sav", folder / "b.sav"));
  EXPECT_FALSE(SameFile(folder / "a.sav", folder / "missing.sav"));
  // A path with no file behind it is not the same file even as itself.
  EXPECT_FALSE(SameFile(folder / "missing.sav", folder / "missing.sav"));
}

}  // namespace
}  // namespace zq8
