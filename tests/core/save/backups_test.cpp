// Where backups go, how they are named and pruned, and saves that make them.
#include "core/save/backups.h"

#include <gtest/gtest.h>

#include "core/save/commit_record.h"
#include "core/save/save_files.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadBytes;
using test::SaveFolder;
using test::ScopedEnv;
using test::WriteBytes;

TEST(BackupPlaces, RootFollowsXdgDataHomeOrTheHomeFolder) {
  const ScopedEnv home("HOME", "/home/tester");
  const struct {
    const char* data_home;  // nullptr: unset
    const char* root;
  } CASES[] = {
      {"/data/me", "/data/me/zq8-save-editor/backups"},
      {"/data/me//", "/data/me/zq8-save-editor/backups"},
      {"", "/home/tester/.local/share/zq8-save-editor/backups"},
      {"relative/data", "/home/tester/.local/share/zq8-save-editor/backups"},
      {nullptr, "/home/tester/.local/share/zq8-save-editor/backups"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.data_home ? c.data_home : "unset");
    const ScopedEnv data("XDG_DATA_HOME", c.data_home);
    EXPECT_EQ(BackupRoot(), c.root);
  }
}

TEST(BackupPlaces, EachSaveFolderHasAReadableNameOfItsOwn) {
  const ScopedEnv data("XDG_DATA_HOME", "/b");
  const struct {
    const char* save;
    const char* folder;
  } CASES[] = {
      {"/home/me/saves/zq8a.sav", "/b/zq8-save-editor/backups/_home_me_saves/zq8a.sav"},
      {"/home/me/saves/../saves/./zq8a.sav", "/b/zq8-save-editor/backups/_home_me_saves/zq8a.sav"},
      {"/home/me_saves/zq8a.sav", "/b/zq8-save-editor/backups/_home_me%5Fsaves/zq8a.sav"},
      {"/home/50%/slot.bin", "/b/zq8-save-editor/backups/_home_50%25/slot.bin"},
      {"/zq8a.sav", "/b/zq8-save-editor/backups/_/zq8a.sav"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.save);
    EXPECT_EQ(BackupFolderOf(c.save), c.folder);
  }

  // Folders too long for one name keep their nearest parts, told apart by a hash.
  const std::string deep = "/" + std::string(150, 'a') + "/" + std::string(150, 'b') + "/saves";
  const std::string other = "/" + std::string(150, 'c') + "/" + std::string(150, 'b') + "/saves";
  const fs::path one = BackupFolderOf(deep + "/zq8a.sav");
  const fs::path two = BackupFolderOf(other + "/zq8a.sav");
  EXPECT_NE(one, two);
  EXPECT_LE(one.parent_path().filename().string().size(), 255u);
  EXPECT_NE(one.parent_path().filename().string().find("_saves"), std::string::npos);
  EXPECT_EQ(one.filename(), "zq8a.sav");
}

TEST_F(SaveFolder, BackupsOfALinkedSaveGoWithItsTarget) {
  const test::TempFolder links;
  fs::create_symlink(MainPath(), links / "link.sav");
  const fs::path cwd = fs::current_path();
  fs::current_path(m_folder.Path());
  const std::string relative = BackupFolderOf("main.sav");
  fs::current_path(cwd);
  EXPECT_EQ(BackupFolderOf(links / "link.sav"), BackupFolderOf(MainPath()));
  EXPECT_EQ(relative, BackupFolderOf(MainPath()));
  EXPECT_EQ(BackupFolderOf(MainPath()).rfind(BackupRoot(), 0), 0u);
}

TEST_F(SaveFolder, SavingBacksUpTheFilesItReplaces) {
  SaveImages images = ReadSaveFiles(MainPath());
  images.SaveImage[100] ^= 0xFF;
  const WriteResult result = WriteSaveFiles(images, MainPath());
  ASSERT_EQ(result.Backups.size(), 2u);
  EXPECT_EQ(fs::path(result.Backups[0]).parent_path(), BackupFolderOf(MainPath()));
  EXPECT_EQ(fs::path(result.Backups[1]).parent_path(), BackupFolderOf(SystemPath()));
  EXPECT_EQ(ReadBytes(result.Backups[0]), m_main);
  EXPECT_EQ(ReadBytes(result.Backups[1]), m_system);
  // A sequence number, the time in UTC, plain to read, and the file's own extension.
  const std::string name = fs::path(result.Backups[0]).filename();
  ASSERT_EQ(name.size(), 31u) << name;
  EXPECT_EQ(name.substr(0, 7), "000001_") << name;
  EXPECT_EQ(name.substr(11, 1) + name.substr(14, 1) + name.substr(17, 1), "--T") << name;
  EXPECT_EQ(name.substr(26), "Z.sav") << name;

  // Files that did not exist need none; a save without backups makes none.
  const test::TempFolder other;
  EXPECT_TRUE(WriteSaveFiles(images, other / "new.sav").Backups.empty());
  EXPECT_TRUE(WriteSaveFiles(images, other / "new.sav", {.Backup = false}).Backups.empty());
  EXPECT_TRUE(!fs::exists(BackupFolderOf(other / "new.sav")) ||
              Names(BackupFolderOf(other / "new.sav")).empty());
  EXPECT_EQ(Names(BackupFolderOf(MainPath())).size(), 1u);
}

// Backups of the older, clock-stamped form are older than every numbered one, and among
// themselves ordered by time and then by counter (2 before 10).
TEST_F(SaveFolder, TheNewestBackupsOfEachFileAreKept) {
  const std::string folder = BackupFolderOf(MainPath());
  fs::create_directories(folder);
  std::vector<std::string> old;
  for (int k = 1; k <= 10; ++k) {
    old.push_back("2020-01-01T00-00-00Z" + (k == 1 ? std::string() : "-" + std::to_string(k)) +
                  ".sav");
  }
  for (int k = 0; k < 35; ++k)
    old.push_back("2020-01-02T00-00-" + std::to_string(10 + k) + "Z.sav");
  for (const std::string& name : old) WriteBytes(folder + "/" + name, {0});
  WriteBytes(folder + "/notes.txt", {0});  // not a backup: left alone

  SaveImages images = ReadSaveFiles(MainPath());
  std::vector<std::vector<uint8_t>> replaced = {m_main};
  for (int save = 0; save < 12; ++save) {
    images.SaveImage[100] = static_cast<uint8_t>(save);
    WriteSaveFiles(images, MainPath());
    replaced.push_back(ReadBytes(MainPath()));
  }
  replaced.pop_back();  // the last save's bytes are the file, not a backup

  const std::vector<std::string> names = Names(folder);
  ASSERT_EQ(names.size(), BACKUPS_KEPT + 1);
  std::vector<std::string> survivors = {old[7], old[8], old[9]};  // counters 8, 9, 10
  survivors.insert(survivors.end(), old.begin() + 10, old.end());
  survivors.push_back("notes.txt");
  for (const std::string& name : survivors) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
  std::vector<std::vector<uint8_t>> kept;
  for (const std::string& name : names) {
    if (!name.starts_with("2020") && name != "notes.txt") {
      kept.push_back(ReadBytes(folder + "/" + name));
    }
  }
  std::sort(kept.begin(), kept.end());
  std::sort(replaced.begin(), replaced.end());
  EXPECT_EQ(kept, replaced);
}

// A backup folder that cannot be made stops the save before anything is replaced; a save without
// a backup does not need it: its lock and record are in the save's folder.
TEST_F(SaveFolder, ABackupThatFailsStopsTheSave) {
  SaveImages images = ReadSaveFiles(MainPath());
  images.SaveImage[100] ^= 0xFF;
  const std::string folder = BackupFolderOf(MainPath());
  const struct {
    const char* name;
    std::string blocked;  // a file where a folder must go
    bool backup;
    const char* message;
  } CASES[] = {
      {"no data folder", m_data_home.folder / "zq8-save-editor", true, "Cannot use"},
      {"no data folder, no backup", m_data_home.folder / "zq8-save-editor", false, nullptr},
      {"no backup folder for the file", folder, true, "Cannot back up"},
      {"no backup folder, no backup", folder, false, nullptr},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    WriteBytes(MainPath(), m_main);
    WriteBytes(SystemPath(), m_system);
    fs::remove_all(m_data_home.folder / "zq8-save-editor");
    fs::create_directories(fs::path(c.blocked).parent_path());
    WriteBytes(c.blocked, {1});
    EXPECT_EQ(test::RefusalCode([&] { WriteSaveFiles(images, MainPath(), {.Backup = c.backup}); },
                                c.message ? c.message : "(none)"),
              c.message ? 0 : 1);
    EXPECT_EQ(ReadBytes(MainPath()), c.message ? m_main : images.SaveImage);
    EXPECT_EQ(ReadBytes(SystemPath()), c.message ? m_system : images.SystemImage);
    EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));
    EXPECT_FALSE(fs::exists(CommitRecordOf(MainPath())));
  }
}

// Backups are numbered in the order they were made, whatever the clock said: fifty backups dated
// 2099 are older than the next save's, and pruning removes them first.
TEST_F(SaveFolder, BackupsAreOrderedByTheirNumberNotByTheClock) {
  const std::string folder = BackupFolderOf(MainPath());
  fs::create_directories(folder);
  for (int k = 0; k < 50; ++k) {
    WriteBytes(folder + "/2099-01-01T00-00-" + std::to_string(10 + k) + "Z.sav", {0});
  }
  WriteBytes(folder + "/000007_2099-12-31T00-00-00Z.sav",
             {7});  // numbered while the clock ran fast
  SaveImages images = ReadSaveFiles(MainPath());
  std::vector<std::string> made;
  for (int save = 0; save < 3; ++save) {
    images.SaveImage[100] = static_cast<uint8_t>(save);
    made.push_back(fs::path(WriteSaveFiles(images, MainPath()).Backups[0]).filename());
  }
  EXPECT_EQ(made[0].substr(0, 7), "000008_");
  EXPECT_EQ(made[2].substr(0, 7), "000010_");
  const std::vector<std::string> names = Names(folder);
  ASSERT_EQ(names.size(), BACKUPS_KEPT);
  for (const std::string& name : made) EXPECT_TRUE(fs::exists(folder + "/" + name)) << name;
  EXPECT_TRUE(fs::exists(folder + "/000007_2099-12-31T00-00-00Z.sav"));
  EXPECT_FALSE(fs::exists(folder + "/2099-01-01T00-00-10Z.sav"));  // the oldest four went
  EXPECT_FALSE(fs::exists(folder + "/2099-01-01T00-00-13Z.sav"));
  EXPECT_TRUE(fs::exists(folder + "/2099-01-01T00-00-14Z.sav"));
}

// A save that fails keeps no backup, so failed saves never push earlier versions out.
TEST_F(SaveFolder, AFailedSaveLeavesNoBackup) {
  SaveImages images = ReadSaveFiles(MainPath());
  images.SaveImage[100] ^= 0xFF;
  WriteSaveFiles(images, MainPath());
  const std::vector<std::string> before = Names(BackupFolderOf(MainPath()));
  const test::ScopedFileFlag flag(SystemPath(), FS_APPEND_FL);  // can be read, not replaced
  if (!flag.Applied()) GTEST_SKIP() << "file flags cannot be set here";
  for (int save = 0; save < 5; ++save) {
    images.SaveImage[100] = static_cast<uint8_t>(save);
    ASSERT_EQ(test::RefusalCode([&] { WriteSaveFiles(images, MainPath()); }, "was put back"), 0);
  }
  EXPECT_EQ(Names(BackupFolderOf(MainPath())), before);
  EXPECT_EQ(Names(BackupFolderOf(SystemPath())).size(), 1u);
  EXPECT_FALSE(fs::exists(CommitRecordOf(MainPath())));
}

}  // namespace
}  // namespace zq8
