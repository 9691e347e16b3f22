// The keyboard reaches everything in the editor's window: a mnemonic on every menu entry and every
// button of a question, unique in its menu or box; a frame on the grid that has the focus; Tab out
// of a grid without scrolling it; Escape and Ctrl+W close every tool window.
#include "gui/app/keyboard_access.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "gui/app/record_tools.h"
#include "gui/common/file_questions.h"
#include "gui/items/item_grid.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;

TEST(MnemonicTest, EachCaptionGetsAFreeLetterAndKeepsItsOwn) {
  const struct {
    const char* caption;
    const char* taken;
    const char* expected;
  } CASES[] = {
      {"Load", "", "&Load"},
      {"Save As", "s", "Save &As"},
      {"Slot 1", "s", "Slot &1"},
      {"Quick Save", "qs", "Q&uick Save"},
      {"E&xit", "e", "E&xit"},                  // its own, even when taken
      {"Tom && Jerry", "tj", "T&om && Jerry"},  // an escaped ampersand is no mnemonic
      {"Ok", "ok", "Ok"},                       // no letter left
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.caption);
    QSet<QChar> taken;
    for (const char* letter = c.taken; *letter != '\0'; ++letter)
      taken.insert(QLatin1Char(*letter));
    EXPECT_EQ(WithMnemonic(QString::fromUtf8(c.caption), taken), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(MnemonicOf(QStringLiteral("Tom && &Jerry")), QLatin1Char('j'));
  EXPECT_TRUE(MnemonicOf(QStringLiteral("Tom && Jerry")).isNull());
}

class KeyboardAccessTest : public MainWindowTest {
 protected:
  KeyboardAccessTest() {
    m_window.Commands().LoadSave(m_folder.Path(QStringLiteral("zq8a.sav")));
    ShowActive();
  }

  /// Every entry of `menu` and its submenus, each menu shown as the user opens it.
  void ExpectMnemonics(QMenu* menu) {
    SCOPED_TRACE(menu->title().toStdString());
    menu->popup(m_window.geometry().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 1000));
    QSet<QChar> letters;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      const QChar letter = MnemonicOf(action->text());
      EXPECT_FALSE(letter.isNull()) << action->text().toStdString();
      EXPECT_FALSE(letters.contains(letter)) << action->text().toStdString();
      letters.insert(letter);
    }
    menu->hide();
    for (QAction* action : menu->actions()) {
      if (action->menu() != nullptr) ExpectMnemonics(action->menu());
    }
  }

  /// Runs `ask`, which shows a question box, and answers it with the mnemonic of the button
  /// captioned `answer`, after checking that every button has a mnemonic of its own.
  void AnswerByMnemonic(const std::function<void()>& ask, const QString& answer) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QSet<QChar> letters;
      QChar answer_letter;
      for (QAbstractButton* button : box->buttons()) {
        const QChar letter = MnemonicOf(button->text());
        EXPECT_FALSE(letter.isNull()) << button->text().toStdString();
        EXPECT_FALSE(letters.contains(letter)) << button->text().toStdString();
        letters.insert(letter);
        if (QString(button->text()).remove(QLatin1Char('&')) == answer) answer_letter = letter;
      }
      seen = true;
      ASSERT_FALSE(answer_letter.isNull());
      // A question takes a button's letter with or without Alt.
      QTest::keyClick(box, static_cast<Qt::Key>(answer_letter.toUpper().unicode()));
    });
    ask();
    EXPECT_TRUE(seen);
  }

  test::SaveFolder m_folder;
};

TEST_F(KeyboardAccessTest, EveryMenuEntryHasAMnemonicOfItsOwn) {
  for (QAction* action : m_window.menuBar()->actions()) {
    if (action->menu() != nullptr) ExpectMnemonics(action->menu());
  }
  // Alt+F, then L: Load.
  auto* file = FindWidget<QMenu>(&m_window, "fileMenu");
  QTest::keyClick(&m_window, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 1000));
  m_chosen_path.clear();  // the dialog is cancelled
  QTest::keyClick(file, Qt::Key_L);
  EXPECT_EQ(m_dialogs_shown, 1);
}

TEST_F(KeyboardAccessTest, EveryButtonOfAQuestionHasAMnemonicOfItsOwn) {
  bool answer = false;
  AnswerByMnemonic(
      [&] {
        answer = ConfirmInBox(&m_window, QStringLiteral("Replace?"), QStringLiteral("Replace"));
      },
      QStringLiteral("Replace"));
  EXPECT_TRUE(answer);
  OutdatedAnswer outdated = OutdatedAnswer::Later;
  AnswerByMnemonic([&] { outdated = AskAboutOutdatedEditsInBox(&m_window, QStringLiteral("?")); },
                   QStringLiteral("Compare"));
  EXPECT_EQ(outdated, OutdatedAnswer::Compare);
  RestoreAnswer restore = RestoreAnswer::Later;
  AnswerByMnemonic([&] { restore = AskToRestoreInBox(&m_window, QStringLiteral("?")); },
                   QStringLiteral("Discard"));
  EXPECT_EQ(restore, RestoreAnswer::Discard);
  // The editor's own "Save changes to …?", as a window that no test stands in for asks it.
  MainWindow other;
  UnsavedAnswer unsaved = UnsavedAnswer::Save;
  AnswerByMnemonic([&] { unsaved = other.Commands().AskToSave(QStringLiteral("zq8a.sav")); },
                   QStringLiteral("Cancel"));
  EXPECT_EQ(unsaved, UnsavedAnswer::Cancel);
}

TEST_F(KeyboardAccessTest, AFocusedGridShowsAFrameAndTabLeavesItWhereItIsScrolled) {
  FindWidget<QTabWidget>(&m_window, "mainTabs")
      ->setCurrentWidget(FindWidget<QWidget>(&m_window, "itemsPage"));
  auto* scroll_box = FindWidget<QScrollArea>(&m_window, "leftGridArea");
  auto* grid = qobject_cast<ItemGrid*>(scroll_box->widget());
  ASSERT_NE(grid, nullptr);
  QScrollBar* bar = scroll_box->verticalScrollBar();
  const QColor highlight = grid->palette().color(QPalette::Highlight);
  for (const int scrolled : {0, bar->maximum() / 2, bar->maximum()}) {
    SCOPED_TRACE(scrolled);
    bar->setValue(scrolled);
    // The selection is elsewhere (the hand): the grid shows the focus all the same.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->hasFocus());
    const QRect seen = grid->visibleRegion().boundingRect();
    const QPoint edge(seen.left(), seen.center().y());
    EXPECT_EQ(grid->grab(seen).toImage().pixelColor(edge - seen.topLeft()), highlight);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_NE(grid->grab(seen).toImage().pixelColor(edge - seen.topLeft()), highlight);
  }
}

TEST_F(KeyboardAccessTest, EscapeAndCtrlWCloseEveryToolWindow) {
  m_window.Tools().ChooseComparePath = [this] { return m_folder.Path(QStringLiteral("zq8a.sav")); };
  const struct {
    const char* action;
    const char* window;
  } WINDOWS[] = {{"villagersTableAction", "villagersTable"},
                 {"animalsTableAction", "animalsTable"},
                 {"findItemAction", "findItemWindow"},
                 {"restoreBackupAction", "backupWindow"},
                 {"compareWithAction", "compareWindow"}};
  for (const auto& w : WINDOWS) {
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
      SCOPED_TRACE(std::string(w.window) + (key.key() == Qt::Key_W ? " Ctrl+W" : " Escape"));
      Action(w.action)->trigger();
      auto* window = m_window.findChild<QWidget*>(QString::fromLatin1(w.window));
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(window->isVisible());
      QApplication::setActiveWindow(window);
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window;
      QTest::keyClick(focused, key.key(), key.keyboardModifiers());
      EXPECT_FALSE(window->isVisible());
    }
  }
}

}  // namespace
}  // namespace zq8::gui
