// The checksums, the files read and written, where the system save is looked for, and writes
// that fail without harm.
#include "core/save/save_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/save/crc32.h"
#include "core/save/save_layout.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadBytes;
using test::SaveFolder;
using test::WriteBytes;

// The checksum as the game computes it, bit by bit.
uint32_t ReferenceCrc32(const uint8_t* data, std::size_t size) {
  // The register starts as all ones and is inverted at the end, so an empty range gives 0.
  // 0xEDB88320 is the CRC-32 polynomial with its bits reversed, which is why bits leave at the low
  // end.
  uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return ~crc;
}

uint32_t Word32(const std::vector<uint8_t>& bytes, std::size_t offset) {
  // Little-endian: the bytes 26 39 F4 CB give 0xCBF43926. The top byte is cast first because a
  // uint8_t is promoted to int, and a value of 0x80 or more shifted by 24 would not fit there.
  return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
         static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

TEST(Checksum, Crc32MatchesTheBitwiseDefinition) {
  // zlib's, where the build has it, and the table-driven one the browser's core uses.
  const struct {
    const char* name;
    uint32_t (*crc)(const uint8_t*, std::size_t);
  } IMPLEMENTATIONS[] = {{"Crc32", &Crc32}, {"Crc32Portable", &Crc32Portable}};
  // Spelled out as characters so that sizeof is 9; a string literal would add its terminating zero
  // to the checksum.
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  const std::vector<uint8_t> bytes = test::RandomBytes(MAIN_SAVE_MIN_SIZE, 5);
  for (const auto& implementation : IMPLEMENTATIONS) {
    SCOPED_TRACE(implementation.name);
    // The well-known CRC-32 check value for these nine digits. It ties the functions to the
    // standard, not just to the reference above.
    EXPECT_EQ(implementation.crc(check, sizeof check), 0xCBF43926u);
    // Empty, shorter than a word, one word, just past 4096, and the 140060 bytes that a main
    // save's checksum covers.
    for (std::size_t size : {0u, 1u, 3u, 8u, 4097u, 140060u}) {
      SCOPED_TRACE(size);
      EXPECT_EQ(implementation.crc(bytes.data(), size), ReferenceCrc32(bytes.data(), size));
    }
  }
  // Random ranges at every alignment: the two give the same checksum.
  for (std::size_t k = 0; k < 200; ++k) {
    // 7919 leaves 7 when divided by 8, so the start passes through all eight alignments. For k = 1
    // the range starts at 3823 and is 39193 bytes long. The furthest possible end, 4095 + 65535,
    // stays inside the buffer.
    const std::size_t first = (k * 7919) % 4096;
    const std::size_t size = (k * 104729) % 65536;
    SCOPED_TRACE(first);
    SCOPED_TRACE(size);
    EXPECT_EQ(Crc32(bytes.data() + first, size), Crc32Portable(bytes.data() + first, size));
  }
}

TEST(Checksum, StoredOverItsOwnRangeOnly) {
  SaveImages images = test::RandomImages(4);
  // Adds bytes past the 140064 that the format needs. The checksum covers offsets 4 to 140063, so
  // these must neither count towards it nor change.
  images.SaveImage.resize(140100, 0xEE);
  const SaveImages before = images;
  StoreChecksum(images, ImageKind::Main);
  StoreChecksum(images, ImageKind::System);
  EXPECT_EQ(Word32(images.SaveImage, 0), ReferenceCrc32(before.SaveImage.data() + 4, 140060));
  EXPECT_EQ(Word32(images.SystemImage, 4), ReferenceCrc32(before.SystemImage.data() + 8, 500));
  EXPECT_EQ(StoredChecksum(images, ImageKind::Main), ComputeChecksum(images, ImageKind::Main));
  for (std::size_t o = 4; o < images.SaveImage.size(); ++o) {
    ASSERT_EQ(images.SaveImage[o], before.SaveImage[o]) << o;
  }
  // The system save's checksum occupies bytes 4 to 7. The offsets checked are the four before it,
  // the first after it and the last of the 508.
  for (std::size_t o : {0u, 1u, 2u, 3u, 8u, 507u}) {
    EXPECT_EQ(images.SystemImage[o], before.SystemImage[o]) << o;
  }
}

TEST(SavePaths, SystemSaveLiesInTheMainSavesFolder) {
  // The folder keeps its trailing slash and is empty for a bare name, so folder and name joined
  // give back the exact path, and the system save's name can simply be appended.
  const struct {
    const char* path;
    const char* folder;
    const char* system;
  } CASES[] = {
      {"/saves/zq8a.sav", "/saves/", "/saves/zq8s.sav"},
      {"a/b/slot.SAV", "a/b/", "a/b/zq8s.sav"},
      {"slot.sav", "", "zq8s.sav"},
      {"/slot.sav", "/", "/zq8s.sav"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DirectoryPart(c.path), c.folder);
    EXPECT_EQ(SystemSavePath(c.path), c.system);
    EXPECT_EQ(DirectoryPart(c.path) + NamePart(c.path), c.path);
  }
}

TEST_F(SaveFolder, ReadsBothFilesWhole) {
  m_main.resize(140100, 0x77);
  WriteBytes(MainPath(), m_main);
  const SaveImages images = ReadSaveFiles(MainPath());
  EXPECT_EQ(images.SaveImage, m_main);
  EXPECT_EQ(images.SystemImage, m_system);
  EXPECT_TRUE(images.SystemSaveLoaded);
}

// A load and a save with no edit between them, through the model.
TEST_F(SaveFolder, WritingBackChangesOnlyTheChecksumsAndKeepsExtraBytes) {
  m_main.resize(140100, 0x77);
  WriteBytes(MainPath(), m_main);
  SaveImages images = ReadSaveFiles(MainPath());
  auto model = std::make_unique<SaveModel>();
  // Unpack fills the model from the images and Pack writes it back. Any field that did not survive
  // the round trip would show as a changed byte below.
  TransferSaveModel(images, *model, Direction::Unpack);
  TransferSaveModel(images, *model, Direction::Pack);
  WriteSaveFiles(images, MainPath());

  const std::vector<uint8_t> main = ReadBytes(MainPath());
  const std::vector<uint8_t> system = ReadBytes(SystemPath());
  ASSERT_EQ(main.size(), 140100u);
  ASSERT_EQ(system.size(), SYSTEM_SAVE_MIN_SIZE);
  EXPECT_EQ(Word32(main, 0), ReferenceCrc32(main.data() + 4, 140060));
  EXPECT_EQ(Word32(system, 4), ReferenceCrc32(system.data() + 8, 500));
  // The comparison starts after the main save's checksum, and the two below step over bytes 4 to 7
  // of the system save, since the checksums are recomputed on writing.
  EXPECT_TRUE(std::equal(main.begin() + 4, main.end(), m_main.begin() + 4));
  EXPECT_TRUE(std::equal(system.begin(), system.begin() + 4, m_system.begin()));
  EXPECT_TRUE(std::equal(system.begin() + 8, system.end(), m_system.begin() + 8));
}

TEST_F(SaveFolder, FolderNamedLikeTheSystemSaveCountsAsAbsent) {
  // With SystemSaveLoaded false, the write leaves the system save's name alone, so the folder
  // there is no obstacle. When a system save is loaded, such a folder makes the write fail, as
  // FailedWritesLeaveTheOldFilesWhole shows.
  fs::remove(SystemPath());
  fs::create_directory(SystemPath());
  SaveImages images = ReadSaveFiles(MainPath());
  EXPECT_FALSE(images.SystemSaveLoaded);
  WriteSaveFiles(images, MainPath());
  EXPECT_TRUE(fs::is_directory(SystemPath()));
  EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));
}

TEST_F(SaveFolder, BareFileNameLooksInTheWorkingFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(m_folder.Path());
  SaveImages images;
  // The working folder belongs to the whole process. Catching an exception here lets the next line
  // restore it even when the read fails.
  EXPECT_NO_THROW(images = ReadSaveFiles("main.sav"));
  fs::current_path(previous);
  EXPECT_TRUE(images.SystemSaveLoaded);
  EXPECT_EQ(images.SystemImage, m_system);
}

TEST_F(SaveFolder, SavingElsewhereWritesTheSystemSaveThere) {
  SaveImages images = ReadSaveFiles(MainPath());
  const test::TempFolder other;
  WriteBytes(other / SYSTEM_SAVE_NAME, {1, 2, 3});  // replaced whole
  WriteSaveFiles(images, other / "copy.sav");
  // The images match the files because WriteSaveFiles also stores the new checksums in the images
  // it is given.
  EXPECT_EQ(ReadBytes(other / "copy.sav"), images.SaveImage);
  EXPECT_EQ(ReadBytes(other / SYSTEM_SAVE_NAME), images.SystemImage);
  EXPECT_EQ(Names(other.Path()), (std::vector<std::string>{"copy.sav", "zq8s.sav"}));
  EXPECT_EQ(ReadBytes(SystemPath()), m_system);  // the one read from is left alone
}

TEST_F(SaveFolder, WithoutSystemSaveOnlyTheMainSaveIsWritten) {
  SaveImages images = ReadSaveFiles(MainPath());
  const test::TempFolder other;
  WriteBytes(other / "alone.sav", m_main);
  images = ReadSaveFiles(other / "alone.sav");
  EXPECT_FALSE(images.SystemSaveLoaded);
  WriteSaveFiles(images, other / "alone.sav");
  EXPECT_EQ(Names(other.Path()), (std::vector<std::string>{"alone.sav"}));
}

TEST_F(SaveFolder, ShortOrMissingFilesAreRefusedWithTheirReason) {
  const struct {
    const char* name;
    std::size_t main_size;
    std::size_t system_size;
    // The space in " 0 bytes" matters: without it, a message about 140060 bytes would match too.
    std::vector<std::string> message;  // parts the message must hold
  } CASES[] = {
      {"short main", 140063, 508, {"main.sav\"", "140063 bytes", "140064"}},
      {"empty main", 0, 508, {"main.sav\"", " 0 bytes", "140064"}},
      {"short system", 140064, 507, {"zq8s.sav\"", "507 bytes", "508"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    // The sizes carry over from case to case: after the empty main save, the third case grows it
    // back to 140064 zero bytes. That length is enough, so the refusal there comes from the system
    // save.
    m_main.resize(c.main_size);
    m_system.resize(c.system_size);
    WriteBytes(MainPath(), m_main);
    WriteBytes(SystemPath(), m_system);
    try {
      ReadSaveFiles(MainPath());
      ADD_FAILURE() << "no error";
    } catch (const SaveFileError& error) {
      for (const std::string& part : c.message)
        EXPECT_NE(std::strstr(error.what(), part.c_str()), nullptr) << error.what();
    }
  }
  const struct {
    std::string path;
    // The message must name the path and hold the system's own text for this error code; a folder
    // given as the main save is reported as EISDIR.
    int error;
  } MISSING[] = {{m_folder / "none.sav", ENOENT}, {m_folder.Path().string(), EISDIR}};
  for (const auto& c : MISSING) {
    SCOPED_TRACE(c.path);
    try {
      ReadSaveFiles(c.path);
      ADD_FAILURE() << "no error";
    } catch (const SaveFileError& error) {
      EXPECT_NE(std::strstr(error.what(), c.path.c_str()), nullptr) << error.what();
      EXPECT_NE(std::strstr(error.what(), std::strerror(c.error)), nullptr) << error.what();
    }
  }
}

// A write that fails leaves the file it would replace whole and no temporary file behind.
TEST_F(SaveFolder, FailedWritesLeaveTheOldFilesWhole) {
  SaveImages images = ReadSaveFiles(MainPath());
  images.SaveImage[100] ^= 0xFF;
  // The missing folder is not created for the save; the list of names at the end would show it.
  EXPECT_THROW(WriteSaveFiles(images, m_folder / "missing/main.sav"), SaveFileError);

  fs::create_directory(m_folder / "taken.sav");
  EXPECT_THROW(WriteSaveFiles(images, m_folder / "taken.sav"), SaveFileError);
  EXPECT_TRUE(fs::is_empty(m_folder / "taken.sav"));

  // The system save cannot be replaced by a file: neither file is written.
  const test::TempFolder other;
  // The images hold a loaded system save, so both files are due. The main save could be written
  // here, yet it must not appear once its partner is known to be impossible.
  fs::create_directory(other / SYSTEM_SAVE_NAME);
  EXPECT_THROW(WriteSaveFiles(images, other / "main.sav"), SaveFileError);
  EXPECT_EQ(Names(other.Path()), (std::vector<std::string>{"zq8s.sav"}));

  EXPECT_EQ(ReadBytes(MainPath()), m_main);
  EXPECT_EQ(Names(m_folder.Path()),
            (std::vector<std::string>{"main.sav", "taken.sav", "zq8s.sav"}));
}

TEST_F(SaveFolder, WritingKeepsThePermissionsOfTheFileReplaced) {
  fs::permissions(MainPath(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveImages images = ReadSaveFiles(MainPath());
  // With this mask a new file gets 0666 less 027, which is 0640. The system save must still be
  // 0644 after both writes, which shows that its mode comes from the file replaced and not from
  // the mask.
  const mode_t previous_mask = ::umask(027);
  WriteSaveFiles(images, MainPath());
  WriteSaveFiles(images, m_folder / "new.sav");
  ::umask(previous_mask);
  EXPECT_EQ(fs::status(MainPath()).permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(fs::status(m_folder / "new.sav").permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(fs::status(SystemPath()).permissions(), static_cast<fs::perms>(0644));
}

}  // namespace
}  // namespace zq8
