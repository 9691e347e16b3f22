// Listing a save's backups newest first, reading one without touching its folder, and taking its
// values into a model.
#include "core/save/backup_list.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "core/editing/model_patch.h"
#include "core/save/backups.h"
#include "core/save/save_layout.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::SaveFolder;
using test::WriteBytes;

using BackupListTest = SaveFolder;

std::vector<std::string> NamesOf(const std::vector<BackupEntry>& backups) {
  std::vector<std::string> names;
  for (const BackupEntry& backup : backups) names.push_back(backup.name);
  return names;
}

TEST_F(BackupListTest, NoFolderMeansNoBackupsAndNothingIsCreated) {
  EXPECT_TRUE(ListBackups(MainPath()).empty());
  EXPECT_FALSE(fs::exists(BackupRoot()));
}

TEST_F(BackupListTest, NewestFirstBySequenceWhateverTheClockSays) {
  const fs::path folder = BackupFolderOf(MainPath());
  fs::create_directories(folder);
  const char* const NAMES[] = {
      "2026-12-15T10-00-00Z.sav",         // older form: before every numbered name
      "2026-12-15T10-00-00Z-2.sav",       // its second within that second
      "000001_2026-12-16T08-00-00Z.sav",  //
      "000002_2026-12-16T07-00-00Z.sav",  // a clock set back: still newer than 1
      "000010_2026-12-16T09-00-00Z.sav",  //
      "notes.txt",                        // not a backup
      "000003_2026-12-16T09-00-00Z.bin",  // another extension
      "12_2026-12-16T09-00-00Z.sav",      // too few digits
      "000004_2026-13-16T0900-00Z.sav",   // not a time
      ".backup.zq8-tmp-AbC123",           // a private copy being written
  };
  for (const char* name : NAMES) WriteBytes(folder / name, {1});
  const std::vector<BackupEntry> backups = ListBackups(MainPath());
  EXPECT_EQ(NamesOf(backups),
            (std::vector<std::string>{"000010_2026-12-16T09-00-00Z.sav",
                                      "000002_2026-12-16T07-00-00Z.sav",
                                      "000001_2026-12-16T08-00-00Z.sav",
                                      "2026-12-15T10-00-00Z-2.sav", "2026-12-15T10-00-00Z.sav"}));
  ASSERT_FALSE(backups.empty());
  EXPECT_EQ(backups[0].path, (folder / backups[0].name).string());
  std::tm utc{};
  utc.tm_year = 2026 - 1900;
  utc.tm_mon = 11;
  utc.tm_mday = 16;
  utc.tm_hour = 9;
  EXPECT_EQ(backups[0].time, ::timegm(&utc));
}

TEST_F(BackupListTest, SavesOfTheEditorAreListedWithTheirContents) {
  SaveImages images = ReadSaveFiles(MainPath());
  const std::vector<uint8_t> first = images.SaveImage;
  WriteSaveFiles(images, MainPath());  // backs up the file as it was
  images.SaveImage[100] ^= 0xFF;
  WriteSaveFiles(images, MainPath());
  const std::vector<BackupEntry> backups = ListBackups(MainPath());
  ASSERT_EQ(backups.size(), 2u);
  EXPECT_EQ(ReadBackup(backups[1].path).SaveImage, first);
  // The newer backup is the file the first save wrote, with its checksum; the older one is the
  // file of random bytes the test began with.
  EXPECT_TRUE(MainChecksumMatches(ReadBackup(backups[0].path)));
  EXPECT_FALSE(MainChecksumMatches(ReadBackup(backups[1].path)));
  EXPECT_FALSE(ReadBackup(backups[0].path).SystemSaveLoaded);
}

TEST_F(BackupListTest, ReadingRefusesWhatIsNoSave) {
  const fs::path folder = BackupFolderOf(MainPath());
  fs::create_directories(folder);
  WriteBytes(folder / "000001_2026-12-16T08-00-00Z.sav", {1, 2, 3});
  ASSERT_EQ(::mkfifo((folder / "000002_2026-12-16T08-00-00Z.sav").c_str(), 0600), 0);
  for (const char* name : {"000001_2026-12-16T08-00-00Z.sav", "000002_2026-12-16T08-00-00Z.sav",
                           "000009_2026-12-16T08-00-00Z.sav"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(ReadBackup(folder / name), SaveFileError);
  }
}

TEST_F(BackupListTest, UnpackingTakesTheMainSaveAndKeepsExtraOrders) {
  SaveImages images = ReadSaveFiles(MainPath());
  auto model = std::make_unique<SaveModel>();
  model->ExtraOrders = 1;
  model->Money = 12345;
  SaveImages backup;
  backup.SaveImage = images.SaveImage;
  UnpackBackup(backup, *model);

  auto expected = std::make_unique<SaveModel>();
  images.SystemSaveLoaded = false;
  TransferSaveModel(images, *expected, Direction::Unpack);
  expected->ExtraOrders = 1;
  EXPECT_TRUE(ModelPatch::Between(*model, *expected).Empty());
}

}  // namespace
}  // namespace zq8
