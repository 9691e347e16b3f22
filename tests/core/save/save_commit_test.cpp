// A save killed after any step of its commit is finished or undone by the next read: the pair is
// wholly old or wholly new, on the rename path, the in-place path and the hard-link path.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <memory>

#include "core/save/backups.h"
#include "core/save/commit_record.h"
#include "core/save/save_files.h"
#include "core/save/save_lock.h"
#include "tests/core/save/file_test_support.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadBytes;
using test::WriteBytes;

// The steps of a commit of two files, in order; the process is killed after one of them.
constexpr const char* STEPS[] = {"prepared", "recorded", "replaced",
                                 "replaced", "kept",     "finished"};
constexpr int STEP_COUNT = 6;
constexpr int FIRST_RECORDED_STEP = 2;  // from here on the new files are complete and recorded

int g_kill_at = 0;
int g_steps_seen = 0;

void KillAtStep(const char*) {
  if (++g_steps_seen == g_kill_at) ::kill(::getpid(), SIGKILL);
}

// Backups the user keeps, without the private copies a killed save leaves behind.
std::size_t NumberedBackups(const std::string& save) {
  if (!fs::exists(BackupFolderOf(save))) return 0;
  std::size_t count = 0;
  for (const std::string& name : Names(BackupFolderOf(save))) count += name[0] != '.';
  return count;
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class InterruptedSave : public test::SaveFolder {
 protected:
  // The images of an edited pair, as a save writes them.
  SaveImages NewPair() const {
    SaveImages images = ReadSaveFiles(MainPath());
    images.SaveImage[100] ^= 0xFF;
    images.SystemImage[9] ^= 0x10;
    StoreChecksum(images, ImageKind::Main);
    StoreChecksum(images, ImageKind::System);
    return images;
  }

  // Saves `images` in a child process killed after step `kill_at` (as `as_nobody`); returns what
  // ended the child (-SIGKILL, or 0 when it ran to the end).
  static int KilledSave(const SaveImages& images, const std::string& path, int kill_at,
                        bool as_nobody) {
    const auto body = [&] {
      g_kill_at = kill_at;
      g_steps_seen = 0;
      SetCommitStepHook(&KillAtStep);
      SaveImages copy = images;
      WriteSaveFiles(copy, path);
      return 0;
    };
    return as_nobody ? test::RunAsNobody(body) : test::RunInChild(body);
  }

  // Reads the pair in a child process (as `as_nobody`) and checks there what the read reports;
  // 0 when it reports `expect_note` as it should.
  int ReadAfter(const std::string& path, bool expect_note, bool as_nobody) const {
    const auto body = [&] {
      const SaveImages images = ReadSaveFiles(path);
      if (images.Recovered.size() != (expect_note ? 1u : 0u)) return 3;
      if (expect_note && images.Recovered[0] !=
                             "finished an interrupted save of main.sav and "
                             "zq8s.sav") {
        std::fprintf(stderr, "note: %s\n", images.Recovered[0].c_str());
        return 4;
      }
      return 0;
    };
    return as_nobody ? test::RunAsNobody(body) : test::RunInChild(body);
  }

  // Kills a save after each step, reads the pair and checks it is wholly old or wholly new.
  void CheckEveryStep(const std::string& path, bool as_nobody, bool in_place) {
    const SaveImages images = NewPair();
    const ino_t inode = InodeOf(MainPath());
    for (int step = 1; step <= STEP_COUNT; ++step) {
      SCOPED_TRACE(std::string("killed after ") + STEPS[step - 1] + " (" + std::to_string(step) +
                   ")");
      WriteBytes(MainPath(), m_main);
      WriteBytes(SystemPath(), m_system);
      const std::size_t backups = NumberedBackups(MainPath());
      ASSERT_EQ(KilledSave(images, path, step, as_nobody), -SIGKILL);

      const bool recorded = step >= FIRST_RECORDED_STEP && step < STEP_COUNT;
      EXPECT_EQ(HasCommitRecordFor(RealFolderOf(MainPath())), recorded);
      ASSERT_EQ(ReadAfter(path, recorded, as_nobody), 0);
      const bool is_new = step >= FIRST_RECORDED_STEP;
      EXPECT_EQ(ReadBytes(MainPath()), is_new ? images.SaveImage : m_main);
      EXPECT_EQ(ReadBytes(SystemPath()), is_new ? images.SystemImage : m_system);
      EXPECT_FALSE(HasCommitRecordFor(RealFolderOf(MainPath())));
      // A backup only for the save that was committed.
      EXPECT_EQ(NumberedBackups(MainPath()), backups + (is_new ? 1 : 0));
      if (in_place) {
        EXPECT_EQ(InodeOf(MainPath()), inode);
      }
    }
    // The next save clears what the killed ones left in the folder.
    const int code = test::RunInChild([&] {
      if (as_nobody && (::setgid(test::NOBODY) != 0 || ::setuid(test::NOBODY) != 0)) return 91;
      SaveImages copy = images;
      WriteSaveFiles(copy, path);
      return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Names(m_folder.Path()).size(), fs::exists(m_folder / "other.sav") ? 3u : 2u);
  }
};

TEST_F(InterruptedSave, TheRenamePathEndsWhollyOldOrNew) {
  CheckEveryStep(MainPath(), false, false);
}

// Another name of the main save (a hard link) sees the new bytes too: it is written in place.
TEST_F(InterruptedSave, TheHardLinkPathEndsWhollyOldOrNew) {
  fs::create_hard_link(MainPath(), m_folder / "other.sav");
  CheckEveryStep(MainPath(), false, true);
  EXPECT_EQ(ReadBytes(m_folder / "other.sav"), ReadBytes(MainPath()));
}

// A folder the user may not add files to: the files are written in place.
TEST_F(InterruptedSave, TheInPlacePathEndsWhollyOldOrNew) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the administrator to act as another user";
  fs::permissions(m_data_home.folder.Path(), fs::perms::all);
  for (const std::string& file : {MainPath(), SystemPath()}) {
    ASSERT_EQ(::chown(file.c_str(), test::NOBODY, test::NOBODY), 0);
  }
  CheckEveryStep(MainPath(), true, true);
}

// When a new file is not complete (its waiting copy lost, or a write in place torn), the save is
// undone from the copies of the old files, and the backups it made go with it.
TEST_F(InterruptedSave, AnIncompleteSaveIsUndoneFromItsCopies) {
  const SaveImages images = NewPair();
  const struct {
    const char* name;
    int kill_at;
    bool hard_link;
  } CASES[] = {
      {"main renamed, system's temporary lost", 3, false},
      {"nothing replaced yet, a temporary lost", 2, false},
      {"main written in place and torn", 3, true},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    WriteBytes(MainPath(), m_main);
    WriteBytes(SystemPath(), m_system);
    fs::remove(m_folder / "other.sav");
    if (c.hard_link) fs::create_hard_link(MainPath(), m_folder / "other.sav");
    const std::size_t backups = NumberedBackups(MainPath());
    ASSERT_EQ(KilledSave(images, MainPath(), c.kill_at, false), -SIGKILL);
    // Every copy of new contents the record names is lost; a torn main save is half new.
    for (const std::string& name : Names(m_folder.Path())) {
      if (name.find(".zq8-tmp-") != std::string::npos ||
          name.find(".zq8-new-") != std::string::npos) {
        fs::remove(m_folder / name);
      }
    }
    if (c.hard_link) {
      std::vector<uint8_t> torn = images.SaveImage;
      std::copy(m_main.begin() + 70000, m_main.end(), torn.begin() + 70000);
      WriteBytes(MainPath(), torn);
    }
    const SaveImages read = ReadSaveFiles(MainPath());
    ASSERT_EQ(read.Recovered.size(), 1u);
    EXPECT_EQ(read.Recovered[0],
              "undid an interrupted save of main.sav and zq8s.sav; the files are as they were");
    EXPECT_EQ(read.SaveImage, m_main);
    EXPECT_EQ(read.SystemImage, m_system);
    EXPECT_EQ(NumberedBackups(MainPath()), backups);
    EXPECT_FALSE(HasCommitRecordFor(RealFolderOf(MainPath())));
  }
}

// A run that finishes an interrupted save may itself be killed after any of its steps: the next
// run finishes what is left, and the save keeps its one backup, whichever step it was.
TEST_F(InterruptedSave, FinishingIsItselfSafeAgainstAKill) {
  const SaveImages images = NewPair();
  for (int save_step = FIRST_RECORDED_STEP; save_step < STEP_COUNT; ++save_step) {
    for (int finish_step = 1;; ++finish_step) {
      SCOPED_TRACE(std::string("save killed after ") + STEPS[save_step - 1] +
                   ", its finishing run after its step " + std::to_string(finish_step));
      WriteBytes(MainPath(), m_main);
      WriteBytes(SystemPath(), m_system);
      const std::size_t backups = NumberedBackups(MainPath());
      ASSERT_EQ(KilledSave(images, MainPath(), save_step, false), -SIGKILL);
      const int finisher = test::RunInChild([&] {
        g_kill_at = finish_step;
        g_steps_seen = 0;
        SetCommitStepHook(&KillAtStep);
        ReadSaveFiles(MainPath());
        return 0;
      });
      const SaveImages read = ReadSaveFiles(MainPath());
      EXPECT_EQ(read.SaveImage, images.SaveImage);
      EXPECT_EQ(read.SystemImage, images.SystemImage);
      EXPECT_EQ(NumberedBackups(MainPath()), backups + 1);
      EXPECT_EQ(NumberedBackups(SystemPath()), backups + 1);
      EXPECT_EQ(Names(m_folder.Path()), (std::vector<std::string>{"main.sav", "zq8s.sav"}));
      if (finisher == 0) break;  // the finishing run had no step left to be killed at
      ASSERT_EQ(finisher, -SIGKILL);
    }
  }
}

// Once both files are committed the save has succeeded: a record that cannot be removed is a
// warning, and the next run removes it.
TEST_F(InterruptedSave, ACleanupThatFailsAfterTheCommitIsAWarning) {
  SaveImages images = NewPair();
  static std::string s_record;
  static std::unique_ptr<test::ScopedFileFlag> s_flag;
  s_record = CommitRecordOf(MainPath());
  SetCommitStepHook([](const char* step) {
    if (std::string(step) == "kept") {
      s_flag = std::make_unique<test::ScopedFileFlag>(s_record, FS_IMMUTABLE_FL);
    }
  });
  WriteResult result;
  EXPECT_NO_THROW(result = WriteSaveFiles(images, MainPath()));
  SetCommitStepHook(nullptr);
  const bool applied = s_flag && s_flag->Applied();
  s_flag.reset();
  if (!applied) GTEST_SKIP() << "file flags cannot be set here";
  ASSERT_EQ(result.Warnings.size(), 1u);
  EXPECT_NE(result.Warnings[0].find("Cannot remove"), std::string::npos) << result.Warnings[0];
  EXPECT_EQ(result.Backups.size(), 2u);
  EXPECT_EQ(ReadBytes(MainPath()), images.SaveImage);
  const SaveImages read = ReadSaveFiles(MainPath());
  EXPECT_EQ(read.Recovered.size(), 1u);
  EXPECT_FALSE(HasCommitRecordFor(RealFolderOf(MainPath())));
  EXPECT_EQ(NumberedBackups(MainPath()), 1u);
}

// A second program waits for the lock, then gives up without writing; a lock this process holds
// is reused.
TEST_F(InterruptedSave, OneWriterAtATime) {
  SaveImages images = NewPair();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const SaveFolderLock lock(MainPath());
    char byte = 1;
    [[maybe_unused]] const auto put = ::write(ready[1], &byte, 1);
    ::sleep(3);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(
      test::RefusalCode(
          [&] { WriteSaveFiles(images, MainPath(), {.LockWait = std::chrono::milliseconds(300)}); },
          ("\"" + MainPath() + "\" is being saved by another program").c_str()),
      0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(ReadBytes(MainPath()), m_main);
  EXPECT_EQ(NumberedBackups(MainPath()), 0u);
  // Waiting long enough, the save goes through once the other program is done.
  EXPECT_NO_THROW(WriteSaveFiles(images, MainPath()));
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  {
    const SaveFolderLock outer(MainPath());
    EXPECT_TRUE(outer.Exclusive());
    EXPECT_NO_THROW(WriteSaveFiles(images, MainPath(), {.LockWait = std::chrono::milliseconds(0)}));
    EXPECT_NO_THROW(ReadSaveFiles(MainPath()));
  }
  // A lock held shared is never quietly kept shared for a write.
  const SaveFolderLock reading(MainPath(), SaveFolderLock::Mode::Shared);
  EXPECT_FALSE(reading.Exclusive());
  EXPECT_EQ(test::RefusalCode([&] { WriteSaveFiles(images, MainPath()); },
                              "cannot be saved while this program is reading it"),
            0);
}

// A system save alone is read and written through the same lock, record and backups.
TEST_F(InterruptedSave, ALoneSystemSaveIsReadAndWritten) {
  SaveImages images = ReadLoneSystemSave(SystemPath());
  EXPECT_TRUE(images.SaveImage.empty());
  EXPECT_EQ(images.SystemImage, m_system);
  images.SystemImage[9] ^= 0x10;
  const WriteResult result = WriteLoneSystemSave(images, SystemPath());
  ASSERT_EQ(result.Backups.size(), 1u);
  EXPECT_EQ(ReadBytes(result.Backups[0]), m_system);
  EXPECT_EQ(ReadBytes(SystemPath()), images.SystemImage);
  EXPECT_EQ(StoredChecksum(images, ImageKind::System), ComputeChecksum(images, ImageKind::System));
  EXPECT_EQ(ReadBytes(MainPath()), m_main);
}

}  // namespace
}  // namespace zq8
