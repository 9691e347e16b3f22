// Reading and writing the pair where files are not what they seem: the system save's name on a
// main save, links, special and huge files, protected files and folders, a second file that
// cannot be replaced, and temporary files left by an earlier save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/save/backups.h"
#include "core/save/save_files.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadBytes;
using test::RefusalCode;
using test::SaveFolder;
using test::WriteBytes;

// The images of the fixture's pair with an edit in each, so that a write shows.
SaveImages Edited(const std::string& main_path) {
  SaveImages images = ReadSaveFiles(main_path);
  images.SaveImage[100] ^= 0xFF;
  images.SystemImage[9] ^= 0x10;
  return images;
}

TEST_F(SaveFolder, AMainSaveIsNeverItsOwnSystemSave) {
  fs::create_symlink(SystemPath(), m_folder / "link.sav");
  WriteBytes(m_folder / "ZQ8S.SAV", m_main);
  // Read as a main save, the system save itself needs a main save's length.
  WriteBytes(SystemPath(), m_main);
  for (const char* name : {"zq8s.sav", "ZQ8S.SAV", "link.sav"}) {
    SCOPED_TRACE(name);
    const SaveImages images = ReadSaveFiles(m_folder / name);
    EXPECT_EQ(images.SaveImage, m_main);
    EXPECT_FALSE(images.SystemSaveLoaded);
  }
}

TEST_F(SaveFolder, AMainSaveIsNeverWrittenOverTheSystemSave) {
  const SaveImages loaded = Edited(MainPath());
  fs::create_symlink(SystemPath(), m_folder / "link.sav");
  const auto before = Names(m_folder.Path());
  for (const char* name : {"zq8s.sav", "Zq8S.SAV", "link.sav"}) {
    for (const bool with_system : {true, false}) {
      SCOPED_TRACE(std::string(name) + (with_system ? " with" : " without") + " system save");
      SaveImages images = loaded;
      images.SystemSaveLoaded = with_system;
      EXPECT_EQ(RefusalCode([&] { WriteSaveFiles(images, m_folder / name); },
                            "zq8s.sav is the system save"),
                0);
      EXPECT_EQ(ReadBytes(SystemPath()), m_system);
      EXPECT_EQ(Names(m_folder.Path()), before);
    }
  }
}

// The system save's replacement fails after the main save's succeeded (an append-only file can be
// written but not replaced), or both are refused at the outset (an immutable file).
TEST_F(SaveFolder, APairIsReplacedWholeOrNotAtAll) {
  const SaveImages images = Edited(MainPath());
  const struct {
    const char* name;
    int flag;
    bool main_exists;
    const char* message;
  } CASES[] = {
      {"append-only, main replaced", FS_APPEND_FL, true, "\"main.sav\" was put back"},
      {"append-only, main new", FS_APPEND_FL, false, "\"main.sav\" was removed again"},
      {"immutable", FS_IMMUTABLE_FL, true, "is write-protected"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const test::TempFolder other;
    const std::string main = other / "main.sav";
    if (c.main_exists) WriteBytes(main, m_main);
    WriteBytes(other / SYSTEM_SAVE_NAME, m_system);
    const test::ScopedFileFlag flag(other / SYSTEM_SAVE_NAME, c.flag);
    if (!flag.Applied()) GTEST_SKIP() << "file flags cannot be set here";

    SaveImages copy = images;
    const fs::path cwd = fs::current_path();
    fs::current_path(other.Path());  // a relative path, as a bare name would give
    EXPECT_EQ(RefusalCode([&] { WriteSaveFiles(copy, "main.sav"); }, c.message), 0);
    fs::current_path(cwd);
    EXPECT_EQ(ReadBytes(other / SYSTEM_SAVE_NAME), m_system);
    if (c.main_exists) {
      EXPECT_EQ(ReadBytes(main), m_main);
      EXPECT_EQ(Names(other.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));
    } else {
      EXPECT_EQ(Names(other.Path()), (std::vector<std::string>{"zq8s.sav"}));
    }
  }
}

// A save through links replaces the files they lead to and keeps the links. The system save
// belongs beside the file the main save's link leads to, for reading and for writing; another
// zq8s.sav beside the link is never paired with it.
TEST_F(SaveFolder, SavingThroughLinksWritesTheirTargets) {
  SaveImages images = Edited(MainPath());
  const test::TempFolder links;
  fs::create_symlink(MainPath(), links / "main.sav");
  const std::vector<uint8_t> stranger = test::RandomBytes(SYSTEM_SAVE_MIN_SIZE, 77);
  WriteBytes(links / SYSTEM_SAVE_NAME, stranger);
  EXPECT_EQ(SystemSavePath(links / "main.sav"), SystemPath());
  EXPECT_EQ(ReadSaveFiles(links / "main.sav").SystemImage, m_system);

  WriteSaveFiles(images, links / "main.sav");
  EXPECT_TRUE(fs::is_symlink(links / "main.sav"));
  EXPECT_EQ(ReadBytes(MainPath()), images.SaveImage);
  EXPECT_EQ(ReadBytes(SystemPath()), images.SystemImage);
  EXPECT_EQ(ReadBytes(links / SYSTEM_SAVE_NAME), stranger);
  EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));

  // A system save that is itself a link is written through as well.
  const test::TempFolder elsewhere;
  fs::rename(SystemPath(), elsewhere / SYSTEM_SAVE_NAME);
  fs::create_symlink(elsewhere / SYSTEM_SAVE_NAME, SystemPath());
  images.SystemImage[9] ^= 0x10;
  WriteSaveFiles(images, links / "main.sav");
  EXPECT_TRUE(fs::is_symlink(SystemPath()));
  EXPECT_EQ(ReadBytes(elsewhere / SYSTEM_SAVE_NAME), images.SystemImage);

  // A link to nothing is refused rather than replaced.
  fs::create_symlink(m_folder / "none.sav", links / "broken.sav");
  EXPECT_EQ(RefusalCode([&] { WriteSaveFiles(images, links / "broken.sav"); }, "does not exist"),
            0);
  EXPECT_TRUE(fs::is_symlink(links / "broken.sav"));
  EXPECT_FALSE(fs::exists(m_folder / "none.sav"));
}

// A FIFO or a device in place of a save is refused at once; a read never waits for a writer.
TEST_F(SaveFolder, SpecialFilesAreRefusedWithoutBlocking) {
  const test::TempFolder special;
  ASSERT_EQ(::mkfifo((special / "main.sav").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((special / SYSTEM_SAVE_NAME).c_str(), 0644), 0);
  WriteBytes(special / "real.sav", m_main);
  fs::create_symlink("/dev/null", special / "null.sav");
  const SaveImages images = Edited(MainPath());
  const struct {
    const char* name;
    std::function<void()> action;
  } CASES[] = {
      {"read FIFO main", [&] { ReadSaveFiles(special / "main.sav"); }},
      {"read FIFO system", [&] { ReadSaveFiles(special / "real.sav"); }},
      {"read device", [&] { ReadSaveFiles(special / "null.sav"); }},
      {"write FIFO main",
       [&] {
         SaveImages copy = images;
         copy.SystemSaveLoaded = false;
         WriteSaveFiles(copy, special / "main.sav");
       }},
      {"write FIFO system",
       [&] {
         SaveImages copy = images;
         WriteSaveFiles(copy, special / "real.sav");
       }},
      {"write device",
       [&] {
         SaveImages copy = images;
         copy.SystemSaveLoaded = false;
         WriteSaveFiles(copy, special / "null.sav");
       }},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(test::RunInChild([&] { return RefusalCode(c.action, "is not a regular file"); }, 5),
              0);
  }
  EXPECT_EQ(fs::status(special / "main.sav").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(special / SYSTEM_SAVE_NAME).type(), fs::file_type::fifo);
  EXPECT_EQ(ReadBytes(special / "real.sav"), m_main);
  EXPECT_TRUE(fs::is_symlink(special / "null.sav"));
}

// Sizes are checked before a byte is read (the files here are sparse).
TEST_F(SaveFolder, OversizedFilesAreRefusedBeforeTheyAreRead) {
  const struct {
    const char* name;
    std::uintmax_t main_size;
    std::uintmax_t system_size;
    const char* message;  // nullptr: read
  } CASES[] = {
      {"main at its limit", MAIN_SAVE_MAX_SIZE, SYSTEM_SAVE_MAX_SIZE, nullptr},
      {"main too long", MAIN_SAVE_MAX_SIZE + 1, 508, "a main save must be at most 16777216 bytes"},
      {"main of a terabyte", std::uintmax_t{1} << 40, 508, "is 1099511627776 bytes long"},
      {"system too long", 140064, SYSTEM_SAVE_MAX_SIZE + 1,
       "a system save must be at most 1048576 bytes"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    fs::resize_file(MainPath(), c.main_size, error);
    if (error) continue;  // a file system that holds no sparse terabyte
    fs::resize_file(SystemPath(), c.system_size);
    if (c.message == nullptr) {
      EXPECT_EQ(ReadSaveFiles(MainPath()).SaveImage.size(), c.main_size);
    } else {
      EXPECT_EQ(RefusalCode([&] { ReadSaveFiles(MainPath()); }, c.message), 0);
    }
  }
}

TEST_F(SaveFolder, LeftoverTemporariesOfTheSavedFilesAreRemoved) {
  const std::vector<std::string> stale = {".main.sav.zq8-tmp-a1B2c3", ".zq8s.sav.zq8-tmp-XXXXXX"};
  const std::vector<std::string> kept = {
      ".main.sav.zq8-tmp-a1B2c",    // one letter short
      ".main.sav.zq8-tmp-a1B2c3d",  // one too many
      ".main.sav.zq8-tmp-a1B2c.",   // not our alphabet
      ".other.sav.zq8-tmp-a1B2c3",  // another file's
      "main.sav.zq8-tmp-a1B2c3",    // not hidden
      ".main.sav.XXXXXX",           // not ours
  };
  for (const auto& names : {stale, kept}) {
    for (const std::string& name : names) WriteBytes(m_folder / name, {1});
  }
  SaveImages images = Edited(MainPath());
  WriteSaveFiles(images, MainPath());
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"main.sav", "zq8s.sav"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(m_folder.Path()), expected);
  // A read holds the lock as well: no save is under way, and it removes them too, with the
  // copies a killed save had made beside the record.
  for (const std::string& name : {stale[0], stale[1], std::string(".main.sav.zq8-old-Zz9yY8"),
                                  std::string(".main.sav.zq8-new-Zz9yY8")}) {
    WriteBytes(m_folder / name, {1});
  }
  ReadSaveFiles(MainPath());
  EXPECT_EQ(Names(m_folder.Path()), expected);
}

// The cases run as the user nobody: the administrator the tests run as may write anything.
class ProtectedFiles : public SaveFolder {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the administrator to act as another user";
    SaveFolder::SetUp();
    fs::permissions(m_data_home.folder.Path(), fs::perms::all);
  }
  static void Give(const std::string& path, uid_t owner, mode_t mode) {
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }
};

TEST_F(ProtectedFiles, AFileTheUserMayNotWriteIsRefused) {
  const struct {
    const char* name;
    mode_t main_mode;
    mode_t system_mode;
    bool main_owned;
  } CASES[] = {
      {"main read-only", 0444, 0644, true},
      {"system read-only", 0644, 0444, true},
      {"main owned by another user", 0644, 0644, false},
  };
  Give(m_folder.Path(), test::NOBODY, 0755);  // the folder itself takes new files
  const SaveImages images = Edited(MainPath());
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    Give(MainPath(), c.main_owned ? test::NOBODY : 0, c.main_mode);
    Give(SystemPath(), test::NOBODY, c.system_mode);
    const int code = test::RunAsNobody([&] {
      SaveImages copy = images;
      return RefusalCode([&] { WriteSaveFiles(copy, MainPath()); }, "is write-protected");
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(MainPath()), m_main);
    EXPECT_EQ(ReadBytes(SystemPath()), m_system);
    EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));
  }
}

// A folder closed to new files: no temporary file can be made, so the files are written in place,
// after their backups.
TEST_F(ProtectedFiles, WritableFilesInAClosedFolderAreWrittenInPlace) {
  Give(MainPath(), test::NOBODY, 0640);
  Give(SystemPath(), test::NOBODY, 0600);
  struct stat before {};
  ASSERT_EQ(::stat(MainPath().c_str(), &before), 0);
  SaveImages images = Edited(MainPath());
  m_main.resize(140100, 0x55);  // a longer old file is cut to the new length
  WriteBytes(MainPath(), m_main);
  const int code = test::RunAsNobody([&] {
    WriteSaveFiles(images, MainPath());
    return 0;
  });
  ASSERT_EQ(code, 0);
  StoreChecksum(images, ImageKind::Main);
  StoreChecksum(images, ImageKind::System);
  EXPECT_EQ(ReadBytes(MainPath()), images.SaveImage);
  EXPECT_EQ(ReadBytes(SystemPath()), images.SystemImage);
  struct stat after {};
  ASSERT_EQ(::stat(MainPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));
  EXPECT_EQ(ReadBytes(BackupFolderOf(MainPath()) + "/" + Names(BackupFolderOf(MainPath()))[0]),
            m_main);
}

// In place as well, a system save that cannot be written puts the main save back.
TEST_F(ProtectedFiles, InPlaceThePairIsWrittenWholeOrNotAtAll) {
  Give(MainPath(), test::NOBODY, 0644);
  Give(SystemPath(), test::NOBODY, 0644);
  const test::ScopedFileFlag flag(SystemPath(), FS_APPEND_FL);  // written only at its end
  if (!flag.Applied()) GTEST_SKIP() << "file flags cannot be set here";
  const int code = test::RunAsNobody([&] {
    SaveImages images = Edited(MainPath());
    return RefusalCode([&] { WriteSaveFiles(images, MainPath()); },
                       "main.sav\" was put back as it was");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(MainPath()), m_main);
  EXPECT_EQ(ReadBytes(SystemPath()), m_system);
}

}  // namespace
}  // namespace zq8
