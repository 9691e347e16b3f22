// The main window: its empty state, what a load shows, a failed load, the About window.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

#include "gui/app/about_window.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::SaveFolder;
using test::Word16;
using test::Word32;

// Drives a real MainWindow through its public commands and named widgets, and compares what it
// shows with the bytes of save files made for the test. Loads go through Commands().LoadSave,
// which fills the document's model and the pages; a refused load is seen in m_errors, filled by
// the fixture's ReportError. Tests that need two windows, or a dialog that closes itself, build
// these on the spot. The names below stand in tab order, so an index into them is also a page
// index of "mainTabs".
const char* const PAGE_NAMES[] = {"characterPage", "skillLevelsPage", "itemsPage", "peoplePage",
                                  "animalsPage"};

TEST_F(MainWindowTest, StartsEmptyWithTheItemsPageShown) {
  EXPECT_EQ(m_window.objectName(), QStringLiteral("mainWindow"));
  EXPECT_EQ(m_window.windowTitle(), QStringLiteral("ZQ8 Save Editor - v0.0.8"));
  EXPECT_EQ(m_window.centralWidget()->size(), QSize(750, 480));
  EXPECT_EQ(m_window.centralWidget()->palette().color(QPalette::Window), QColor(0xD7, 0xE4, 0xF2));
  EXPECT_TRUE(m_window.acceptDrops());

  auto* pages = FindWidget<QTabWidget>(&m_window, "mainTabs");
  ASSERT_NE(pages, nullptr);
  const char* const CAPTIONS[] = {"Character", "Skill Levels", "Items", "People", "Animals"};
  ASSERT_EQ(pages->count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(PAGE_NAMES[i]);
    EXPECT_EQ(pages->widget(i)->objectName(), QLatin1String(PAGE_NAMES[i]));
    EXPECT_EQ(pages->tabText(i), QLatin1String(CAPTIONS[i]));
    // The pages themselves are disabled until a save is loaded, which takes their boxes with them;
    // the tabs can still be chosen.
    EXPECT_FALSE(pages->widget(i)->isEnabled());
  }
  EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("itemsPage"));

  EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));
  EXPECT_EQ(StatusLine()->alignment(), Qt::AlignCenter);
  // The strip right of the page tabs: from 352 (see StylesAndScalesTest) or, where a font or a
  // style makes the tabs wider, from beyond the last one.
  const int tabs_width = pages->tabBar()->sizeHint().width();
  const int left = StatusLine()->geometry().left();
  EXPECT_GT(left, tabs_width);
  // The strip starts at exactly 352 unless the tabs are wider than 347; only then may it start
  // further right. Tabs 360 wide, for instance, allow a start of 361 or more, given the check
  // above.
  EXPECT_TRUE(left == 352 || (left > 352 && tabs_width > 347)) << left;
  // QRect::right() is left + width - 1, so a strip from 352 to 729 is 378 pixels wide. The right
  // edge stays the same when wider tabs push the left one.
  EXPECT_EQ(StatusLine()->geometry().right(), 729);
  EXPECT_EQ(StatusLine()->geometry().top(), 0);
  EXPECT_EQ(StatusLine()->height(), 24);

  const struct {
    const char* name;
    const char* caption;
    bool enabled;
  } ACTIONS[] = {
      {"loadAction", "Load", true},          {"saveAction", "Save", false},
      {"saveAsAction", "Save As", false},    {"quickLoadAction1", "Slot 1", true},
      {"quickLoadAction2", "Slot 2", true},  {"quickLoadAction3", "Slot 3", true},
      {"quickSaveAction1", "Slot 1", false}, {"quickSaveAction2", "Slot 2", false},
      {"quickSaveAction3", "Slot 3", false}, {"optionsAction", "Options", false},
      {"exitAction", "Exit", true},          {"instructionsAction", "Instructions", false},
      {"aboutAction", "About", true},
  };
  for (const auto& a : ACTIONS) {
    SCOPED_TRACE(a.name);
    QAction* action = Action(a.name);
    ASSERT_NE(action, nullptr);
    // The match is exact, so a mnemonic's ampersand in the text at this point, with no menu opened
    // yet, would fail it.
    EXPECT_EQ(action->text(), QLatin1String(a.caption));
    EXPECT_EQ(action->isEnabled(), a.enabled);
  }
  EXPECT_FALSE(FindWidget<QMenu>(&m_window, "quickSaveMenu")->isEnabled());
  EXPECT_TRUE(FindWidget<QMenu>(&m_window, "quickLoadMenu")->isEnabled());
  EXPECT_EQ(Action("saveAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(Action("quickSaveAction3")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));

  // isHidden is used for parts of pages that are not in front: it tells whether the widget itself
  // was hidden, whereas isVisible would be false on a covered page anyway.
  EXPECT_TRUE(FindWidget<QGroupBox>(&m_window, "extraOrdersGroup")->isHidden());
  EXPECT_TRUE(Box("Money")->text().isEmpty());
  QWidget* about = FindWidget<QWidget>(&m_window, "aboutWindow");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isHidden());
}

TEST_F(MainWindowTest, LoadShowsTheSaveOnEveryPage) {
  const SaveFolder folder;
  // A failed load would leave the pages empty and make the later checks meaningless, so the test
  // stops here.
  ASSERT_TRUE(m_window.Commands().LoadSave(folder.Path(QStringLiteral("zq8a.sav"))));
  EXPECT_TRUE(m_errors.isEmpty());
  EXPECT_EQ(m_window.Commands().SaveFolder(), folder.Folder());
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("zq8a.sav"));
  // The status line was centred while empty; a load moves its text to the right.
  EXPECT_EQ(StatusLine()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  for (const char* name : PAGE_NAMES)
    EXPECT_TRUE(FindWidget<QWidget>(&m_window, name)->isEnabled()) << name;
  for (const char* name :
       {"saveAction", "saveAsAction", "quickSaveAction1", "quickSaveAction2", "quickSaveAction3"})
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  EXPECT_TRUE(FindWidget<QMenu>(&m_window, "quickSaveMenu")->isEnabled());

  // The boxes show the file's values; the level is stored minus one.
  const std::vector<uint8_t>& image = folder.Main();
  // The expected values are read from the file image at fixed byte offsets, independently of the
  // model, so a field read from the wrong place is noticed. A stored level of 0 must show as 1.
  // Skills lie 8 bytes apart: Bartering is entry 37 counted from Short Sword as 0, at 22884 + 296
  // = 23180. RP Mod and the skills are 16-bit values, the others 32-bit.
  const struct {
    const char* caption;
    uint32_t value;
  } SHOWN[] = {
      {"Lumber", Word32(image, 60)},
      {"Money", Word32(image, 76)},
      {"Tourists", Word32(image, 132760)},
      {"HP Mod", Word32(image, 88)},
      {"RP Mod", Word16(image, 94)},
      {"Int Mod", Word32(image, 100)},
      {"Vit Mod", Word32(image, 104)},
      {"Level", Word32(image, 108) + 1},
      {"XP", Word32(image, 112)},
      {"Short Sword", Word16(image, 22884)},
      {"Bartering", Word16(image, 22884 + 8 * 37)},
  };
  for (const auto& s : SHOWN) {
    SCOPED_TRACE(s.caption);
    EXPECT_EQ(Box(s.caption)->text(), QString::number(s.value));
  }
  EXPECT_FALSE(FindWidget<QGroupBox>(&m_window, "extraOrdersGroup")->isHidden());
  EXPECT_TRUE(FindWidget<QCheckBox>(&m_window, "extraOrdersCheckBox")->isChecked());
}

// What a page shows of its widgets: each one's class, name, geometry and whether it is on screen.
QStringList ShownWidgets(const QWidget* page) {
  QStringList shown;
  // findChildren walks the whole tree below the page in child order, so two lists are equal only
  // if the widgets were also created in the same order. isVisible depends on the ancestors too:
  // the page must be the current one of a shown window, or everything in it reads "hidden".
  for (const QWidget* widget : page->findChildren<QWidget*>()) {
    const QRect place = widget->geometry();
    // The class and object name fill %1 and %2 in one call; each later arg then takes the lowest
    // marker left, so the order of the calls must follow the markers.
    shown << QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                 .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
                 .arg(place.x())
                 .arg(place.y())
                 .arg(place.width())
                 .arg(place.height())
                 .arg(widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
  }
  return shown;
}

// The Skill Levels, People and Animals pages are built when first needed. One first opened on
// screen shows what one built before the window was shown does, and a later load fills it.
TEST_F(MainWindowTest, APageFirstOpenedOnScreenShowsAsOneBuiltBefore) {
  // The number picks both the tab and the name in PAGE_NAMES: 1 is skillLevelsPage, 3 peoplePage
  // and 4 animalsPage.
  const struct {
    int page;
    const char* caption;  // a box of the page
  } PAGES[] = {{1, "Short Sword"}, {3, "FP"}, {4, "FP"}};
  for (const auto& p : PAGES) {
    SCOPED_TRACE(PAGE_NAMES[p.page]);
    MainWindow built_before;
    // Choosing the page before show() builds it while the window is still off screen; the second
    // window below does the two in the opposite order.
    FindWidget<QTabWidget>(&built_before, "mainTabs")->setCurrentIndex(p.page);
    built_before.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&built_before));

    MainWindow opened_on_screen;
    opened_on_screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened_on_screen));
    FindWidget<QTabWidget>(&opened_on_screen, "mainTabs")->setCurrentIndex(p.page);
    QWidget* page = FindWidget<QWidget>(&opened_on_screen, PAGE_NAMES[p.page]);

    const QStringList expected =
        ShownWidgets(FindWidget<QWidget>(&built_before, PAGE_NAMES[p.page]));
    // Two empty lists would be equal as well, so the comparison counts only once the page is known
    // to have boxes.
    EXPECT_TRUE(expected.join(QLatin1Char('\n')).contains(QStringLiteral("LabeledEdit")));
    EXPECT_EQ(ShownWidgets(page), expected);
    // This pointer is used again after the load, so the load has to fill the boxes that exist
    // rather than replace them.
    LabeledEdit* box = test::BoxByCaption(page, QLatin1String(p.caption));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->text().isEmpty());

    // Each from a save of its own: two windows on one save would warn of each other.
    const SaveFolder folders[2];
    for (int i : {0, 1}) {
      MainWindow& window = i == 0 ? built_before : opened_on_screen;
      // These windows are not the fixture's and lack its replaced callbacks, so a report of damage
      // is silenced here to keep it from opening a box.
      window.Commands().ReportDamage = [](const QStringList&) {};
      ASSERT_TRUE(window.Commands().LoadSave(folders[i].Path(QStringLiteral("zq8a.sav"))));
    }
    EXPECT_TRUE(page->isEnabled());
    EXPECT_FALSE(box->text().isEmpty());
    // Equal text alone could mean two empty boxes; the check before rules that out.
    EXPECT_EQ(box->text(),
              test::BoxByCaption(FindWidget<QWidget>(&built_before, PAGE_NAMES[p.page]),
                                 QLatin1String(p.caption))
                  ->text());
  }
}

TEST_F(MainWindowTest, LoadWithoutSystemSaveHidesExtraOrdersAgain) {
  // The two folders differ in the system save: the first has one, with the extra orders off, and
  // the second has none. The order of the loads matters, since the group must first be shown for
  // the second load to hide it again.
  const SaveFolder with_system(true, false);
  const SaveFolder without_system(false);
  ASSERT_TRUE(m_window.Commands().LoadSave(with_system.Path(QStringLiteral("zq8a.sav"))));
  auto* extra_orders = FindWidget<QGroupBox>(&m_window, "extraOrdersGroup");
  EXPECT_FALSE(extra_orders->isHidden());
  // The group being shown and its box being checked are separate things: here the group is there
  // although the option is off.
  EXPECT_FALSE(FindWidget<QCheckBox>(&m_window, "extraOrdersCheckBox")->isChecked());
  ASSERT_TRUE(m_window.Commands().LoadSave(without_system.Path(QStringLiteral("zq8a.sav"))));
  EXPECT_TRUE(extra_orders->isHidden());
  // The Items page's "Functions" box is not affected.
  if (auto* functions = m_window.findChild<QGroupBox*>(QStringLiteral("functionsGroup"))) {
    EXPECT_FALSE(functions->isHidden());
  }
}

TEST_F(MainWindowTest, FailedLoadChangesNothing) {
  const SaveFolder good;
  const SaveFolder short_system;
  // Only the system save is cut short in this folder. Its main save is intact, yet loading that
  // must fail, because the load takes the system save beside it as well.
  test::WriteBytes(short_system.Path(QStringLiteral("zq8s.sav")), std::vector<uint8_t>(507));
  const SaveFolder short_main;
  test::WriteBytes(short_main.Path(QStringLiteral("zq8a.sav")), std::vector<uint8_t>(140063));
  // The paths cover a file that cannot be opened, a path that is no file, and files of too few
  // bytes. The same list runs twice, once on an empty window and once over a loaded save.
  const struct {
    const char* what;
    QString path;
  } FAILURES[] = {
      {"missing file", good.Path(QStringLiteral("missing.sav"))},
      {"folder", good.Folder()},
      {"too short main save", short_main.Path(QStringLiteral("zq8a.sav"))},
      {"too short system save", short_system.Path(QStringLiteral("zq8a.sav"))},
  };

  // Before any load: still empty.
  for (const auto& f : FAILURES) {
    SCOPED_TRACE(f.what);
    // Cleared on each round, so that a count of 1 means this failure was reported exactly once.
    m_errors.clear();
    EXPECT_FALSE(m_window.Commands().LoadSave(f.path));
    EXPECT_EQ(m_errors.size(), 1);
    EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));
    EXPECT_FALSE(FindWidget<QWidget>(&m_window, "characterPage")->isEnabled());
    EXPECT_FALSE(Action("saveAction")->isEnabled());
    EXPECT_TRUE(m_window.Commands().SaveFolder().isEmpty());
    EXPECT_TRUE(m_window.Commands().SaveFileName().isEmpty());
  }

  // After a load: the loaded save, its folder, an unsaved edit and the pages stay as they were.
  ASSERT_TRUE(m_window.Commands().LoadSave(good.Path(QStringLiteral("zq8a.sav"))));
  const QString status = StatusLine()->text();
  // The model and the box are both given the edit, so that a failed load which overwrote either of
  // them shows up below.
  m_window.Document().Model().Money = 4242;
  Box("Money")->setText(QStringLiteral("4242"));
  for (const auto& f : FAILURES) {
    SCOPED_TRACE(f.what);
    m_errors.clear();
    EXPECT_FALSE(m_window.Commands().LoadSave(f.path));
    // This check must stop the test when it fails, as the next line reads the first message.
    ASSERT_EQ(m_errors.size(), 1);
    EXPECT_FALSE(m_errors[0].isEmpty());
    EXPECT_EQ(StatusLine()->text(), status);
    EXPECT_EQ(m_window.Commands().SaveFolder(), good.Folder());
    EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("zq8a.sav"));
    EXPECT_EQ(m_window.Document().Model().Money, 4242u);
    EXPECT_EQ(Box("Money")->text(), QStringLiteral("4242"));
    // This must hold for the short system save too: the system save loaded earlier is kept, not
    // dropped because its would-be successor was refused.
    EXPECT_TRUE(m_window.Document().SystemSaveLoaded());
    EXPECT_FALSE(FindWidget<QGroupBox>(&m_window, "extraOrdersGroup")->isHidden());
  }
}

TEST_F(MainWindowTest, AboutIsModalAndClosesOnAClickOnThePicture) {
  ShowActive();
  AboutWindow& about = m_window.About();
  bool was_modal = false;
  // The timer has to be set before the action is triggered, because the trigger blocks until the
  // window closes. The window's own event loop then runs the lambda, whose click on the picture
  // ends that loop. Without the click the test would hang.
  QTimer::singleShot(0, &about, [&] {
    // Recorded in a variable and checked after the close, so a lambda that never ran fails the
    // test as well.
    was_modal = about.isVisible() && QApplication::activeModalWidget() == &about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(584, 550));
    QWidget* picture = FindWidget<QWidget>(&about, "aboutPicture");
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
  });
  Action("aboutAction")->trigger();  // returns when the window has closed
  EXPECT_TRUE(was_modal);
  EXPECT_TRUE(about.isHidden());
  // One line break means the credit has exactly two lines.
  EXPECT_EQ(FindWidget<QLabel>(&about, "creditLabel")->text().count(QLatin1Char('\n')), 1);
  EXPECT_EQ(FindWidget<QLabel>(&about, "versionLabel")->text(), QStringLiteral("Version 0.0.8"));
}

TEST_F(MainWindowTest, FileDialogsOfferSaveFiles) {
  QFileDialog* open = m_window.Commands().OpenDialog();
  QFileDialog* save = m_window.Commands().SaveDialog();
  EXPECT_EQ(open->objectName(), QStringLiteral("openDialog"));
  EXPECT_EQ(save->objectName(), QStringLiteral("saveDialog"));
  for (QFileDialog* dialog : {open, save})
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("'Save-Files (*.sav)")});
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  // The file dialog's own overwrite question is off, so that the user is not asked twice:
  // FileCommands has a question for this, AskToOverwrite.
  EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(MainWindowTest, ALongStatusEndsWithAnEllipsisAndKeepsItAllAsItsToolTip) {
  // The font is taken before any status is shown, to prove later that a long text is cut and not
  // squeezed into a smaller or narrower font.
  const QFont font = StatusLine()->font();
  const struct {
    const char* text;
    bool fits;
  } CASES[] = {
      {"'zq8a.sav' loaded", true},
      {"'zq8s.sav' and 'a-save-with-a-name-far-too-long-for-the-strip.sav'  saved", false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    m_window.ShowStatus(text);
    const QString shown = StatusLine()->text();
    // The tool tip holds the full text in both cases, not only when the strip had to cut it.
    EXPECT_EQ(StatusLine()->toolTip(), text);
    EXPECT_EQ(StatusLine()->font(), font);  // the letters keep their width
    // The width is measured with the label's font against the area inside its margins, so the
    // ellipsis has to fit as well.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), StatusLine()->contentsRect().width());
    if (c.fits) {
      EXPECT_EQ(shown, text);
    } else {
      // Cut at its end, where "…" tells that more follows.
      EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
      // The first 20 characters, "'zq8s.sav' and 'a-sa", must survive: the cut may not be made in
      // the middle or at the start.
      EXPECT_TRUE(shown.startsWith(text.left(20)));
    }
  }
}

TEST_F(MainWindowTest, TheSkippedGameDataListFitsTheScreenAndScrolls) {
  // The available geometry leaves out areas such as a task bar, so the dialog must fit what is
  // really free on the window's screen.
  const QSize room = m_window.screen()->availableGeometry().size();
  // Three lines must fit without a scroll bar, while 5000 cannot fit on the screen and have to
  // scroll instead of making the dialog taller.
  const struct {
    int count;
    bool scrolls;
  } CASES[] = {{3, false}, {5000, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count);
    std::vector<std::string> skipped;
    for (int i = 0; i < c.count; ++i)
      skipped.push_back("item" + std::to_string(i) + ": not an icon of this format");
    // The QPointer turns null when the dialog is destroyed, which is how the end of the loop tells
    // deletion from mere hiding.
    QPointer<QDialog> dialog = OpenSkippedGameDataList(&m_window, skipped);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_LE(dialog->width(), room.width());
    EXPECT_LE(dialog->height(), room.height());
    auto* list = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isReadOnly());
    // A plain text edit keeps a block per line, so the count proves that no entry was dropped and
    // no line break added at the end; for 5000 entries the last block starts with "item4999".
    EXPECT_EQ(list->blockCount(), c.count);
    EXPECT_EQ(list->document()->lastBlock().text(), QString::fromStdString(skipped.back()));
    EXPECT_EQ(list->verticalScrollBar()->maximum() > 0, c.scrolls);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);  // the lines are wide enough
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    // A deferred delete waits for control to return to an event loop, which does not happen inside
    // the test body, so the pending deletes are carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
  }
}

}  // namespace
}  // namespace zq8::gui
