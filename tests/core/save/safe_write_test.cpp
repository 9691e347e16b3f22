// A prepared replacement keeps its own copy of the new contents.
#include "core/save/safe_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/core/save/save_test_support.h"

namespace zq8 {
namespace {

// The caller's buffer may be gone or reused between preparing and committing, as when a save
// is packed again while the commit record is written.
TEST(PreparedReplacement, CommitsTheBytesItWasGivenAfterTheCallersBufferChanged) {
  const test::TempFolder folder;
  const std::string path = folder / "main.sav";
  const std::vector<uint8_t> old_bytes = test::RandomBytes(64, 1);
  const std::vector<uint8_t> new_bytes = test::RandomBytes(64, 2);
  test::WriteBytes(path, old_bytes);
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "renamed");
    FileTarget target = ExamineTarget(path);
    if (in_place) target.links = 2;  // written in place, as a file with other names is
    auto buffer = std::make_unique<std::vector<uint8_t>>(new_bytes);
    PreparedReplacement replacement(target, *buffer);
    std::fill(buffer->begin(), buffer->end(), 0);
    buffer.reset();
    EXPECT_EQ(replacement.InPlace(), in_place);
    replacement.Commit();
    EXPECT_EQ(test::ReadBytes(path), new_bytes);
    replacement.Restore(old_bytes);
    EXPECT_EQ(test::ReadBytes(path), old_bytes);
  }
}

}  // namespace
}  // namespace zq8
