// Notes and refusals in the editor's window: a note lies over no control and takes no click, a
// red frame shows only while a box holds a text that would be refused, and the status line never
// keeps a report that the next step made stale.
#include "gui/editors/box_note.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>
#include <string_view>

#include "gui/editors/edit_history.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;

TEST(FreePlaceTest, TakesTheNearestPlaceThatCoversNothing) {
  const QRect area(0, 0, 200, 200);
  const QRect box(20, 20, 60, 20);
  const QSize note(80, 20);
  const struct {
    const char* what;
    std::vector<QRect> taken;
    bool found;
  } CASES[] = {
      {"nothing around: just below the box", {}, true},
      {"a box below: beside or under it", {{20, 44, 60, 20}}, true},
      {"boxes all round",
       {{0, 0, 200, 18}, {0, 0, 18, 200}, {82, 0, 118, 200}, {0, 42, 200, 158}},
       false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.what);
    const QRect place = FreePlaceNear(box, note, area, c.taken);
    EXPECT_EQ(!place.isEmpty(), c.found);
    if (place.isEmpty()) continue;
    EXPECT_EQ(place.size(), note);
    EXPECT_TRUE(area.contains(place));
    EXPECT_FALSE(place.intersects(box));
    for (const QRect& taken : c.taken) EXPECT_FALSE(place.intersects(taken));
    if (c.taken.empty()) {
      EXPECT_EQ(place.topLeft(), QPoint(20, 44));
    }
  }
}

class BoxNoteTest : public MainWindowTest {
 protected:
  BoxNoteTest() {
    EXPECT_TRUE(m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav"))));
    ShowActive();
  }
  void ShowPage(const char* name) {
    FindWidget<QTabWidget>(&m_window, "mainTabs")
        ->setCurrentWidget(FindWidget<QWidget>(&m_window, name));
  }
  QLabel* Note() { return m_window.findChild<QLabel*>(QStringLiteral("boxNote")); }
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  static void TypeAndEnter(QLineEdit* box, const QString& text) {
    Type(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  /// The Character page's Money box, its page shown.
  LabeledEdit* MoneyBox() {
    ShowPage("characterPage");
    return Box("Money");
  }
  /// The controls in sight in the window, in its coordinates (a group box by its title only).
  std::vector<std::pair<QWidget*, QRect>> Controls() {
    std::vector<std::pair<QWidget*, QRect>> controls;
    for (QWidget* widget : m_window.findChildren<QWidget*>()) {
      if (!widget->isVisible() || widget == Note() || widget->isWindow()) continue;
      const bool control =
          qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
          qobject_cast<QComboBox*>(widget) || qobject_cast<QTabBar*>(widget) ||
          (qobject_cast<QLabel*>(widget) && !qobject_cast<QLabel*>(widget)->text().isEmpty());
      if (!control || widget->visibleRegion().isEmpty()) continue;
      const QRect shown = widget->visibleRegion().boundingRect();
      controls.emplace_back(widget, QRect(widget->mapTo(&m_window, shown.topLeft()), shown.size()));
    }
    return controls;
  }

  test::SaveFolder m_folder;
};

TEST_F(BoxNoteTest, ARefusalsNoteCoversNoControlOfAnyPage) {
  for (const char* page : {"characterPage", "skillLevelsPage", "peoplePage", "itemsPage"}) {
    SCOPED_TRACE(page);
    ShowPage(page);
    for (LabeledEdit* box : FindWidget<QWidget>(&m_window, page)->findChildren<LabeledEdit*>()) {
      if (!box->isVisible() || box->isReadOnly()) continue;
      SCOPED_TRACE(box->objectName().toStdString());
      TypeAndEnter(box, QStringLiteral("99999999999x"));
      QLabel* note = Note();
      ASSERT_NE(note, nullptr);
      if (!note->isVisible()) {
        // No room on the page (the Skill Levels page is full of boxes): the status line alone
        // says it, whole on hover.
        EXPECT_EQ(page, std::string_view("skillLevelsPage"));
        EXPECT_TRUE(StatusLine()->toolTip().startsWith(box->Caption()->text()));
        continue;
      }
      EXPECT_EQ(note->text(), StatusLine()->toolTip());
      const QRect place = note->geometry();
      for (const auto& [control, rect] : Controls()) {
        EXPECT_FALSE(place.intersects(rect)) << control->objectName().toStdString();
      }
    }
  }
}

TEST_F(BoxNoteTest, AClickBesideANoteGoesWhereItWasAimed) {
  LabeledEdit* money = MoneyBox();
  ASSERT_NE(money, nullptr);
  TypeAndEnter(money, QStringLiteral("4294967296"));
  ASSERT_TRUE(Note()->isVisible());
  // Every other box takes the click and the focus at once, and what is typed next goes there.
  for (LabeledEdit* other :
       FindWidget<QWidget>(&m_window, "characterPage")->findChildren<LabeledEdit*>()) {
    if (other == money || !other->isVisible()) continue;
    SCOPED_TRACE(other->objectName().toStdString());
    money->setFocus();
    QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), other);
  }
  // A note takes no click itself either.
  EXPECT_TRUE(Note()->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(Note()->isWindow());
}

TEST_F(BoxNoteTest, ARedFrameShowsOnlyWhileTheBoxHoldsARefusedText) {
  LabeledEdit* money = MoneyBox();
  ASSERT_NE(money, nullptr);
  const struct {
    const char* typed;
    bool framed;
  } CASES[] = {{"12", false}, {"12x", true}, {"$FF", false}, {"-1", true}, {"4294967296", true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.typed);
    Type(money, QLatin1String(c.typed));
    EXPECT_EQ(money->IsMarkedRefused(), c.framed);
    // Leaving the box stores the text or shows the stored value: neither is framed.
    QTest::keyClick(money, Qt::Key_Return);
    EXPECT_FALSE(money->IsMarkedRefused());
  }
  Type(money, QStringLiteral("1x"));
  ASSERT_TRUE(money->IsMarkedRefused());
  QTest::keyClick(money, Qt::Key_Backspace);
  EXPECT_FALSE(money->IsMarkedRefused());
}

TEST_F(BoxNoteTest, TheStatusLineFollowsEveryStepAfterASave) {
  LabeledEdit* money = MoneyBox();
  ASSERT_NE(money, nullptr);
  TypeAndEnter(money, QStringLiteral("1234"));
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("Changed: Money"));
  Action("saveAction")->trigger();
  EXPECT_TRUE(StatusLine()->toolTip().endsWith(QStringLiteral("saved")));
  const struct {
    const char* action;
    const char* status;
  } CASES[] = {{"undoAction", "Undone: Money"}, {"redoAction", "Redone: Money"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.action);
    Action(c.action)->trigger();
    EXPECT_EQ(StatusLine()->toolTip(), QLatin1String(c.status));
    EXPECT_EQ(StatusLine()->text(), QLatin1String(c.status));
  }
  // A refusal names itself; the report of the step before goes.
  TypeAndEnter(money, QStringLiteral("x"));
  EXPECT_TRUE(StatusLine()->toolTip().startsWith(QStringLiteral("Money: ")));
}

}  // namespace
}  // namespace zq8::gui
