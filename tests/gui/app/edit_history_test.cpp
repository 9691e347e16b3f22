// Undo and redo through the editor window, checked against saves written afterwards; the
// unsaved-changes mark and question; the report of damaged files.
#include "gui/editors/edit_history.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QUndoStack>

#include "core/save/save_document.h"
#include "gui/items/item_grid.h"
#include "gui/items/items_page.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::ReadBytes;

class EditHistoryTest : public MainWindowTest {
 protected:
  EditHistoryTest() {
    ShowActive();
    EXPECT_TRUE(m_window.Commands().LoadSave(Main()));
    m_damaged.clear();
  }

  QString Main() const { return m_folder.Path(QStringLiteral("zq8a.sav")); }
  /// Writes the model to a file of its own (with zq8s.sav beside it) and returns what a fresh
  /// load of that pair holds: the values the game will read.
  std::shared_ptr<const SaveModel> SavedCopy(const char* name) {
    const QString path = m_copies.Path(QLatin1String(name));
    EXPECT_TRUE(m_window.Commands().WriteSave(path));
    SaveDocument document;
    document.Load(QFile::encodeName(path).toStdString());
    return std::make_shared<const SaveModel>(document.Model());
  }
  static bool Same(const std::shared_ptr<const SaveModel>& a,
                   const std::shared_ptr<const SaveModel>& b) {
    return std::memcmp(a.get(), b.get(), sizeof(SaveModel)) == 0;
  }
  static void TypeAndEnter(LabeledEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  ItemGrid* LeftGrid() {
    return qobject_cast<ItemGrid*>(FindWidget<QScrollArea>(&m_window, "leftGridArea")->widget());
  }
  void ClickCell(int cell) {
    ItemGrid* grid = LeftGrid();
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->FrameRect(cell).center());
  }
  QUndoStack& Stack() { return m_window.History().Stack(); }
  void ShowPage(int page) { FindWidget<QTabWidget>(&m_window, "mainTabs")->setCurrentIndex(page); }
  QString UndoText() { return Action("undoAction")->text(); }

  test::SaveFolder m_folder;
  test::SaveFolder m_copies{false};
};

TEST_F(EditHistoryTest, EveryKindOfStepUndoesAndRedoesToTheSameBytes) {
  const auto unedited = SavedCopy("unedited.sav");
  EXPECT_FALSE(m_window.isWindowModified());
  SaveModel& model = m_window.Document().Model();
  model.Backpack[0] = {5, 3, {1, 2, 3}, 0, 0, 0};  // a known stack to edit
  model.Backpack[1] = {400, 1, {4}, 0, 0, 0};
  m_window.ShowModel();
  const auto start = SavedCopy("start.sav");
  Stack().clear();

  const struct {
    const char* undo_text;
    std::function<void()> edit;
  } STEPS[] = {
      {"Undo Money",
       [&] {
         ShowPage(0);
         TypeAndEnter(Box("Money"), QStringLiteral("424242"));
       }},
      {"Undo Max FP for animals",
       [&] {
         QTest::mouseClick(FindWidget<QPushButton>(&m_window, "maxAnimalFpButton"), Qt::LeftButton);
       }},
      {"Undo Extra Orders",
       [&] {
         QTest::mouseClick(FindWidget<QCheckBox>(&m_window, "extraOrdersCheckBox"), Qt::LeftButton);
       }},
      {"Undo Backpack slot 1",
       [&] {
         ShowPage(2);
         ClickCell(0);
         TypeAndEnter(FindWidget<LabeledEdit>(&m_window, "amountEdit"), QStringLiteral("7"));
       }},
      {"Undo Paste into Backpack slot 2",
       [&] {
         ClickCell(0);
         m_window.Items().CopySlot();
         ClickCell(1);
         m_window.Items().PasteSlot();
       }},
      {"Undo Clear Backpack slot 2", [&] { m_window.Items().ClearSlot(); }},
  };
  std::vector<std::shared_ptr<const SaveModel>> states = {start};
  for (const auto& step : STEPS) {
    SCOPED_TRACE(step.undo_text);
    const int steps_before = Stack().count();
    step.edit();
    EXPECT_EQ(Stack().count(), steps_before + 1);
    EXPECT_EQ(UndoText(), QLatin1String(step.undo_text));
    EXPECT_TRUE(m_window.isWindowModified());
    states.push_back(SavedCopy("step.sav"));
    EXPECT_FALSE(m_window.isWindowModified());  // saved
    EXPECT_FALSE(Same(states.back(), states[states.size() - 2]));
  }
  EXPECT_EQ(model.Backpack[0].Amount, 7);

  // Back to the start, one step at a time; each state is the one written after that step.
  for (int k = static_cast<int>(std::size(STEPS)) - 1; k >= 0; --k) {
    SCOPED_TRACE(STEPS[k].undo_text);
    Stack().undo();
    EXPECT_TRUE(Same(SavedCopy("undone.sav"), states[k]));
  }
  EXPECT_EQ(Box("Money")->text(), QString::number(model.Money));
  // The editor shows the slot last pasted into, as it was before.
  EXPECT_EQ(FindWidget<LabeledEdit>(&m_window, "amountEdit")->text(), QStringLiteral("1"));
  EXPECT_EQ(model.Backpack[1].ItemId, 400);
  for (std::size_t k = 1; k < states.size(); ++k) {
    Stack().redo();
    EXPECT_TRUE(Same(SavedCopy("redone.sav"), states[k])) << k;
  }
  EXPECT_FALSE(Same(unedited, states.back()));

  // A commit that stores nothing new is no step.
  const int steps = Stack().count();
  TypeAndEnter(Box("Money"), QStringLiteral("424242"));
  EXPECT_EQ(Stack().count(), steps);
  // A load starts a new history.
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  EXPECT_EQ(Stack().count(), 0);
  EXPECT_FALSE(Action("undoAction")->isEnabled());
}

TEST_F(EditHistoryTest, TheTitleMarksChangesUntilSavedOrUndone) {
  ShowPage(0);
  EXPECT_EQ(m_window.windowTitle(), QStringLiteral("zq8a.sav[*] - ZQ8 Save Editor - v0.0.8"));
  EXPECT_FALSE(m_window.isWindowModified());
  TypeAndEnter(Box("Money"), QStringLiteral("5"));
  EXPECT_TRUE(m_window.isWindowModified());
  Stack().undo();
  EXPECT_FALSE(m_window.isWindowModified());
  Stack().redo();
  EXPECT_TRUE(m_window.isWindowModified());
  EXPECT_TRUE(m_window.Commands().WriteSave(m_copies.Path(QStringLiteral("zq8b.sav"))));
  EXPECT_EQ(m_window.windowTitle(), QStringLiteral("zq8b.sav[*] - ZQ8 Save Editor - v0.0.8"));
  EXPECT_FALSE(m_window.isWindowModified());
  Stack().undo();  // away from the saved state
  EXPECT_TRUE(m_window.isWindowModified());
}

TEST_F(EditHistoryTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
  const test::SaveFolder other;
  const QString other_main = other.Path(QStringLiteral("zq8a.sav"));
  const uint32_t loaded_money = m_window.Document().Model().Money;

  // Nothing changed: no question.
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  EXPECT_TRUE(m_questions.isEmpty());

  // Typed but not yet committed counts as a change too.
  ShowPage(0);
  Box("Money")->setFocus();
  Box("Money")->selectAll();
  QTest::keyClicks(Box("Money"), QStringLiteral("77"));
  m_answer = UnsavedAnswer::Cancel;
  EXPECT_FALSE(m_window.Commands().LoadSave(other_main));
  EXPECT_EQ(m_questions, QStringList{QStringLiteral("zq8a.sav")});
  EXPECT_EQ(m_window.Document().Model().Money, 77u);
  EXPECT_EQ(m_window.Commands().SaveFolder(), m_folder.Folder());
  EXPECT_FALSE(m_window.close());
  EXPECT_TRUE(m_window.isVisible());

  m_answer = UnsavedAnswer::Save;
  EXPECT_TRUE(m_window.Commands().LoadSave(other_main));
  EXPECT_EQ(test::Word32(ReadBytes(Main()), 76), 77u);

  TypeAndEnter(Box("Money"), QStringLiteral("99"));
  m_answer = UnsavedAnswer::Discard;
  EXPECT_TRUE(m_window.Commands().LoadSave(Main()));
  EXPECT_EQ(m_window.Document().Model().Money, 77u);
  EXPECT_NE(loaded_money, 77u);
  EXPECT_EQ(m_questions.size(), 4);  // the two loads, the refused close, the last load
  EXPECT_TRUE(m_window.close());
}

TEST_F(EditHistoryTest, DamagedFilesAreNamedOnceAfterTheLoad) {
  // The fixture's files hold random bytes: neither checksum matches.
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  ASSERT_EQ(m_damaged.size(), 1);
  EXPECT_EQ(m_damaged[0], QStringList({Main(), m_folder.Path(QStringLiteral("zq8s.sav"))}));
  // The whole report (the line itself may be shortened where the style's page tabs take room).
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("'zq8s.sav' and 'zq8a.sav' loaded"));
  // Written by the editor, both match.
  SavedCopy("zq8a.sav");
  m_damaged.clear();
  ASSERT_TRUE(m_window.Commands().LoadSave(m_copies.Path(QStringLiteral("zq8a.sav"))));
  EXPECT_TRUE(m_damaged.isEmpty());
}

}  // namespace
}  // namespace zq8::gui
