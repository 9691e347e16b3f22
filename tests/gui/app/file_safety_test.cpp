// Saving over files that another program changed asks first, Quick Save asks before it replaces
// another save, and "Open Backup Folder" without a file manager still tells where the folder is.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "core/save/backups.h"
#include "gui/app/folder_opener.h"
#include "gui/editors/edit_history.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::ReadBytes;
using test::SaveFolder;
using test::Word32;

constexpr std::size_t MONEY = 76;

class FileSafetyTest : public MainWindowTest {
 protected:
  QString Path(const char* name) const { return m_folder.Path(QLatin1String(name)); }
  void SetMoney(uint32_t money) {
    m_window.History().Apply(QStringLiteral("Money"), [money](SaveModel& m) { m.Money = money; });
  }
  // Another program rewrites a file: one byte outside the edited values, its time as it was.
  static void ChangeOutside(const QString& path) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    const QDateTime time = QFileInfo(path).lastModified();
    bytes[200] ^= 0xFF;
    test::WriteBytes(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  }

  SaveFolder m_folder;
};

TEST_F(FileSafetyTest, SavingOverAFileAnotherProgramChangedAsksFirst) {
  const struct {
    const char* name;
    std::vector<const char*> changed;  // files another program rewrites after the load
    bool overwrite;
    const char* question;  // "" for none
  } CASES[] = {
      {"nothing changed", {}, false, ""},
      {"main save, cancelled",
       {"zq8a.sav"},
       false,
       "zq8a.sav was changed by another program after it was loaded. Overwrite it?"},
      {"system save, overwritten",
       {"zq8s.sav"},
       true,
       "zq8s.sav was changed by another program after it was loaded. Overwrite it?"},
      {"both, cancelled",
       {"zq8a.sav", "zq8s.sav"},
       false,
       "zq8a.sav and zq8s.sav were changed by another program after they were loaded. "
       "Overwrite them?"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const SaveFolder folder;
    const QString main = folder.Path(QStringLiteral("zq8a.sav"));
    const QString system = folder.Path(QStringLiteral("zq8s.sav"));
    ASSERT_TRUE(m_window.Commands().LoadSave(main));
    SetMoney(4242);
    for (const char* name : c.changed) ChangeOutside(folder.Path(QLatin1String(name)));
    const std::vector<uint8_t> main_before = ReadBytes(main);
    const std::vector<uint8_t> system_before = ReadBytes(system);
    const QString status = StatusLine()->toolTip();
    m_asked.clear();
    m_confirm = c.overwrite;

    const bool written = m_window.Commands().Save();
    EXPECT_EQ(m_asked, std::string(c.question).empty() ? QStringList()
                                                       : QStringList{QLatin1String(c.question)});
    const bool expect_written = c.overwrite || c.changed.empty();
    EXPECT_EQ(written, expect_written);
    if (expect_written) {
      EXPECT_EQ(Word32(ReadBytes(main), MONEY), 4242u);
      EXPECT_FALSE(m_window.History().HasUnsavedChanges());
    } else {
      // Nothing written, nothing forgotten: the other program's bytes and the user's edit stay.
      EXPECT_EQ(ReadBytes(main), main_before);
      EXPECT_EQ(ReadBytes(system), system_before);
      EXPECT_EQ(StatusLine()->toolTip(), status);
      EXPECT_TRUE(m_window.History().HasUnsavedChanges());
    }
  }
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(FileSafetyTest, OwnSavesAskNothingAndLaterChangesCountFromTheLastSave) {
  ASSERT_TRUE(m_window.Commands().LoadSave(Path("zq8a.sav")));
  for (uint32_t money : {1u, 2u, 3u}) {
    SetMoney(money);
    ASSERT_TRUE(m_window.Commands().Save());
  }
  EXPECT_TRUE(m_asked.isEmpty());

  // Saved as another file in the same folder: the new main save is no file that was saved, the
  // system save beside it is.
  ChangeOutside(Path("zq8a.sav"));
  ChangeOutside(Path("zq8s.sav"));
  m_confirm = true;
  ASSERT_TRUE(m_window.Commands().WriteSave(Path("copy.sav")));
  EXPECT_EQ(m_asked, QStringList{QStringLiteral("zq8s.sav was changed by another program after "
                                                "it was saved. Overwrite it?")});
  m_asked.clear();
  ChangeOutside(Path("copy.sav"));
  m_confirm = false;
  EXPECT_FALSE(m_window.Commands().Save());
  EXPECT_EQ(m_asked, QStringList{QStringLiteral("copy.sav was changed by another program after "
                                                "it was saved. Overwrite it?")});
  // Cancelled: "Save" still means the same file.
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("copy.sav"));

  // A file that is gone has nothing to lose; a folder in its place is not what was read.
  m_asked.clear();
  ASSERT_TRUE(QFile::remove(Path("copy.sav")));
  EXPECT_TRUE(m_window.Commands().Save());
  EXPECT_TRUE(m_asked.isEmpty());
  ASSERT_TRUE(QFile::remove(Path("copy.sav")));
  ASSERT_TRUE(QDir().mkdir(Path("copy.sav")));
  EXPECT_FALSE(m_window.Commands().Save());
  EXPECT_EQ(m_asked.size(), 1);
}

// The question and the write are one hold of the save's lock: another program that tries to save
// while "Overwrite?" is open finds the save's folder locked, and waits or gives up.
TEST_F(FileSafetyTest, NoOtherSaveSlipsBetweenTheQuestionAndTheWrite) {
  ASSERT_TRUE(m_window.Commands().LoadSave(Path("zq8a.sav")));
  SetMoney(4242);
  ChangeOutside(Path("zq8a.sav"));
  // What another program's save does first: flock() on the folder, through its own descriptor.
  const auto other_program_may_save = [&] {
    const int fd = ::open(m_folder.Folder().toStdString().c_str(), O_RDONLY | O_DIRECTORY);
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
  };
  bool free_while_asking = true;
  m_window.Commands().AskToOverwrite = [&](const QString&) {
    free_while_asking = other_program_may_save();
    return true;
  };
  ASSERT_TRUE(m_window.Commands().Save());
  EXPECT_FALSE(free_while_asking);
  EXPECT_TRUE(other_program_may_save());  // and free again once written
  EXPECT_EQ(Word32(ReadBytes(Path("zq8a.sav")), MONEY), 4242u);
}

TEST_F(FileSafetyTest, QuickSaveAsksBeforeReplacingAnotherSave) {
  test::WriteBytes(Path("zq8b.sav"), m_folder.Main());
  ASSERT_TRUE(QFile::link(Path("zq8b.sav"), Path("zq8c.sav")));  // the open save, by another name
  ASSERT_TRUE(m_window.Commands().LoadSave(Path("zq8b.sav")));
  SetMoney(777);
  const struct {
    const char* name;
    int slot;
    bool replace;
    const char* question;
    bool written;
  } CASES[] = {
      {"another save, cancelled", 0, false, "Replace zq8a.sav with the open save zq8b.sav?", false},
      {"the open save", 1, false, "", true},
      {"a link to the open save", 2, false, "", true},  // zq8c.sav is the open save's name now
      {"another save, replaced", 0, true, "Replace zq8a.sav with the open save zq8c.sav?", true},
  };
  const char* const NAMES[] = {"zq8a.sav", "zq8b.sav", "zq8c.sav"};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    m_asked.clear();
    m_confirm = c.replace;
    const std::vector<uint8_t> before = ReadBytes(Path(NAMES[c.slot]));
    m_window.Commands().SaveSlot(c.slot);
    EXPECT_EQ(m_asked, std::string(c.question).empty() ? QStringList()
                                                       : QStringList{QLatin1String(c.question)});
    if (c.written) {
      EXPECT_EQ(Word32(ReadBytes(Path(NAMES[c.slot])), MONEY), 777u);
    } else {
      EXPECT_EQ(ReadBytes(Path(NAMES[c.slot])), before);
      EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("zq8b.sav"));
    }
  }
  // A slot with no file yet is written without a question.
  const SaveFolder empty(false, false, QStringLiteral("zq8b.sav"));
  ASSERT_TRUE(m_window.Commands().LoadSave(empty.Path(QStringLiteral("zq8b.sav"))));
  m_asked.clear();
  m_window.Commands().SaveSlot(2);
  EXPECT_TRUE(m_asked.isEmpty());
  EXPECT_TRUE(QFileInfo(empty.Path(QStringLiteral("zq8c.sav"))).isFile());
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(FileSafetyTest, BackupFolderWithoutAFileManagerShowsItsPathToCopy) {
  QStringList opened;
  bool file_manager = true;
  m_window.OpenFolder = [&](const QString& folder, const std::function<void()>& failed) {
    opened << folder;
    if (!file_manager) failed();
  };
  const QString folder = QFile::decodeName(BackupRoot().c_str());
  Action("openBackupFolderAction")->trigger();
  EXPECT_EQ(opened, QStringList{folder});
  EXPECT_EQ(m_window.findChild<QMessageBox*>(QStringLiteral("backupFolderBox")), nullptr);

  file_manager = false;
  Action("openBackupFolderAction")->trigger();
  auto* box = test::FindWidget<QMessageBox>(&m_window, "backupFolderBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->text().contains(folder));
  QGuiApplication::clipboard()->clear();
  test::FindWidget<QPushButton>(box, "copyPathButton")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), folder);
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST(FolderOpenerTest, AnOpenerThatFailsIsNoticed) {
  // xdg-open exits 0 when something showed the folder, 3 or 4 when nothing could.
  QTemporaryDir bin;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin.path()));
  for (const int code : {0, 3, 4}) {
    SCOPED_TRACE(code);
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
    opener.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(code).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int failures = 0;
    OpenInFileManager(bin.path(), [&] { ++failures; });
    for (int wait = 0; wait < 200 && failures == 0; ++wait) QTest::qWait(5);
    EXPECT_EQ(failures, code == 0 ? 0 : 1);
  }
  qputenv("PATH", path);
}

}  // namespace
}  // namespace zq8::gui
