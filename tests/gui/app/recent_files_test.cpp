// "Open Recent": the files loaded or saved, newest first, eight at most; one that is gone leaves
// the list with a message when chosen.
#include "gui/app/recent_files.h"

#include <QDir>

#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

class RecentFilesTest : public MainWindowTest {
 protected:
  RecentFilesTest() {
    for (const QString& path : RecentFiles::List()) RecentFiles::Remove(path);
  }
  test::SaveFolder m_folder;
};

TEST_F(RecentFilesTest, LoadsAndSavesAreListedNewestFirstEightAtMost) {
  const QString main = m_folder.Path(QStringLiteral("zq8a.sav"));
  ASSERT_TRUE(m_window.Commands().LoadSave(main));
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(m_window.Commands().WriteSave(m_folder.Path(QStringLiteral("copy%1.sav").arg(i))));
  }
  ASSERT_TRUE(m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("copy3.sav"))));
  const QStringList list = RecentFiles::List();
  ASSERT_EQ(list.size(), RECENT_FILE_COUNT);
  EXPECT_EQ(list[0], m_folder.Path(QStringLiteral("copy3.sav")));  // no second entry for it
  EXPECT_EQ(list[1], m_folder.Path(QStringLiteral("copy8.sav")));
  EXPECT_EQ(list.count(m_folder.Path(QStringLiteral("copy3.sav"))), 1);
  EXPECT_FALSE(list.contains(main));  // the oldest went

  // A listed file that is gone is taken off the list, with a message, and nothing is loaded.
  ASSERT_TRUE(QFile::remove(m_folder.Path(QStringLiteral("copy8.sav"))));
  m_window.Commands().LoadRecent(m_folder.Path(QStringLiteral("copy8.sav")));
  ASSERT_EQ(m_errors.size(), 1);
  EXPECT_TRUE(m_errors[0].contains(QStringLiteral("copy8.sav")));
  EXPECT_FALSE(RecentFiles::List().contains(m_folder.Path(QStringLiteral("copy8.sav"))));
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("copy3.sav"));
  m_window.Commands().LoadRecent(m_folder.Path(QStringLiteral("copy7.sav")));
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("copy7.sav"));
}

}  // namespace
}  // namespace zq8::gui
