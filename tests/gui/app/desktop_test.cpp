// The editor among the desktop's windows and files: a second editor's window hides not the
// first, the system save given to open brings its main save, and the empty window says how to
// begin.
#include <QDir>
#include <QGroupBox>
#include <QScreen>
#include <QTemporaryDir>

#include "gui/app/window_places.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::SaveFolder;

// Checks where editor windows are placed on the screen, how a load given zq8s.sav finds a main
// save, and what the window shows before a load. PlaceAmong is first tried on plain rectangles,
// then two real windows are compared by their frames. The load tests hand LoadSave the system save
// and read the outcome from its result, the open file's name and the fixture's lists of notes,
// questions and errors. Each of them changes which main saves lie beside zq8s.sav before loading.
TEST(WindowPlacesTest, AWindowGoesWhereItHidesNoneOfTheOthers) {
  const QRect wide(0, 0, 1920, 1080);
  const QSize size(760, 540);
  // The middle of the wide screen for this size: (1920 - 760) / 2 = 580 and (1080 - 540) / 2 =
  // 270.
  const QPoint centre(580, 270);
  const struct {
    const char* what;
    QRect screen;
    std::vector<QRect> others;
    // True where the screen has room for a spot that touches none of the others; false where some
    // overlap cannot be avoided.
    bool free;
  } CASES[] = {
      {"alone: where it wants", wide, {}, true},
      {"one at the top left: beside it", wide, {{QPoint(0, 0), size}}, true},
      {"two side by side: beside both", wide, {{QPoint(0, 0), size}, {QPoint(760, 0), size}}, true},
      {"centred on a narrower screen: where it hides the least",
       QRect(0, 0, 1600, 1000),
       {{QPoint(420, 230), size}},
       false},
      {"the screen full: below its title bar", wide, {wide}, false},
  };
  // With two side by side, 1920 - 1520 leaves 400 pixels at the right, too few for 760, but 1080 -
  // 540 leaves exactly the 540 needed below them. On the 1600 by 1000 screen the centred window
  // leaves 420 at either side and 230 above and below, so overlap is forced.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    const QRect placed(PlaceAmong(centre, size, c.screen, c.others), size);
    EXPECT_TRUE(c.screen.contains(placed));
    if (c.others.empty()) {
      EXPECT_EQ(placed.topLeft(), centre);
    }
    for (const QRect& other : c.others) {
      if (c.free) {
        EXPECT_FALSE(placed.intersects(other));
      } else {
        // The other's title bar stays in sight, and most of the other.
        EXPECT_GE(placed.top(), other.top() + 32);
        const QRect hidden = placed & other;
        if (other != wide) {
          EXPECT_LT(hidden.width() * hidden.height(), other.width() * other.height() / 2);
        }
      }
    }
  }
}

TEST(WindowPlacesTest, ASecondEditorsWindowLeavesTheFirstInSight) {
  MainWindow first;
  first.show();
  // The frame's size and place depend on the window system, so they are read after both windows
  // are exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
  MainWindow second;
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
  const QRect a = first.frameGeometry();
  const QRect b = second.frameGeometry();
  const QRect screen = first.screen()->availableGeometry();
  // Room along one axis is enough, since the windows may stand side by side or one above the
  // other.
  if (screen.width() >= a.width() + b.width() || screen.height() >= a.height() + b.height()) {
    EXPECT_FALSE(a.intersects(b));
  } else {
    // No room for both: the first one's title bar and left edge stay in sight.
    EXPECT_GT(b.top(), a.top() + 20);
    EXPECT_GT(b.left(), a.left());
  }
}

// Each test gets a fixture and save folder of its own, so a main save copied or removed in one
// test does not reach the next.
class SystemSaveGivenTest : public MainWindowTest {
 protected:
  QString Path(const char* name) const { return m_folder.Path(QLatin1String(name)); }
  SaveFolder m_folder;
};

TEST_F(SystemSaveGivenTest, TheMainSaveBesideItOpensAndTheEditorSaysWhy) {
  ASSERT_TRUE(m_window.Commands().LoadSave(Path("zq8s.sav")));
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("zq8a.sav"));
  ASSERT_EQ(m_notes.size(), 1);
  EXPECT_EQ(m_notes[0], QStringLiteral("zq8s.sav is the system save, which is read with a main "
                                       "save: zq8a.sav beside it is opened with it."));
  EXPECT_TRUE(m_asked.isEmpty());
  EXPECT_TRUE(m_errors.isEmpty());
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("'zq8s.sav' and 'zq8a.sav' loaded"));
}

TEST_F(SystemSaveGivenTest, WithSeveralMainSavesItAsksWhich) {
  ASSERT_TRUE(QFile::copy(Path("zq8a.sav"), Path("ZQ8C.SAV")));
  ASSERT_TRUE(QFile::copy(Path("zq8a.sav"), Path("zq8a.sav.bak")));  // not a save's name
  // The empty choice stands for a question left unanswered. It comes first because HasSave must
  // still be false after it; a load that had succeeded earlier would leave a save open.
  const struct {
    const char* choice;
    bool loaded;
  } CASES[] = {{"", false}, {"ZQ8C.SAV", true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.choice);
    m_asked.clear();
    m_main_save_choice = QLatin1String(c.choice);
    EXPECT_EQ(m_window.Commands().LoadSave(Path("zq8s.sav")), c.loaded);
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(m_asked[0].startsWith(QStringLiteral("zq8s.sav is the system save")));
    // The spelling on disk is kept and the order ignores case: by character code "ZQ8C.SAV" would
    // come before "zq8a.sav".
    EXPECT_EQ(m_offered, (QStringList{"zq8a.sav", "ZQ8C.SAV"}));
    EXPECT_EQ(m_window.Commands().HasSave(), c.loaded);
    if (c.loaded) {
      EXPECT_EQ(m_window.Commands().SaveFileName(), QLatin1String(c.choice));
    }
  }
  EXPECT_TRUE(m_notes.isEmpty());
}

TEST_F(SystemSaveGivenTest, WithoutAMainSaveItSaysSoAndLoadsNothing) {
  ASSERT_TRUE(QFile::remove(Path("zq8a.sav")));
  EXPECT_FALSE(m_window.Commands().LoadSave(Path("zq8s.sav")));
  ASSERT_EQ(m_errors.size(), 1);
  EXPECT_TRUE(m_errors[0].startsWith(QStringLiteral("zq8s.sav is the system save")));
  EXPECT_FALSE(m_window.Commands().HasSave());
  // A refused load leaves the status line as it was at the start.
  EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));
}

TEST_F(MainWindowTest, TheEmptyWindowSaysHowToBeginUntilTheFirstLoad) {
  ShowActive();
  auto* hint = FindWidget<QLabel>(&m_window, "emptyWindowHint");
  auto* functions = FindWidget<QGroupBox>(&m_window, "functionsGroup");
  ASSERT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->parentWidget(), functions);
  // A widget's geometry is in its parent's coordinates, so comparing it with the group's own rect
  // relies on the parent check above.
  EXPECT_TRUE(functions->rect().contains(hint->geometry()));
  const QString text = hint->text();
  for (const char* part : {"Ctrl+O", "F1", "zq8a.sav", "Open Recent"}) {
    EXPECT_TRUE(text.contains(QLatin1String(part))) << part;
  }
  // The folder F1 reads from: the current one, before any save was loaded.
  EXPECT_EQ(hint->toolTip(), QDir::current().absoluteFilePath(QStringLiteral("zq8a.sav")));
  // Readable although its page is disabled.
  EXPECT_FALSE(FindWidget<QWidget>(&m_window, "itemsPage")->isEnabled());
  EXPECT_EQ(hint->palette().color(QPalette::Disabled, QPalette::WindowText),
            hint->palette().color(QPalette::Active, QPalette::WindowText));
  EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));

  SaveFolder folder;
  ASSERT_TRUE(m_window.Commands().LoadSave(folder.Path(QStringLiteral("zq8a.sav"))));
  EXPECT_FALSE(hint->isVisible());
}

}  // namespace
}  // namespace zq8::gui
