// Unsaved edits outlive the editor: kept after each step, removed when saved, undone or
// discarded, offered back at the next load or start, never over a changed save nor from under
// another running editor; SIGTERM and SIGHUP keep them and let the window close unasked.
#include "gui/app/edit_recovery.h"

#include <QCheckBox>
#include <QDateTime>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <csignal>
#include <functional>
#include <memory>

#include "core/save/save_document.h"
#include "gui/app/end_signals.h"
#include "gui/editors/edit_history.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::ReadBytes;
using test::SaveFolder;
using test::Word32;

class EditRecoveryTest : public MainWindowTest {
 protected:
  QString Main() const { return m_folder.Path(QStringLiteral("zq8a.sav")); }
  QStringList KeptFiles() const {
    return QDir(m_recovery_folder.path()).entryList({QStringLiteral("*.edits")}, QDir::Files);
  }
  UnsavedEdits Kept() const {
    const QStringList files = KeptFiles();
    EXPECT_EQ(files.size(), 1);
    if (files.size() != 1) return {};
    QFile file(QDir(m_recovery_folder.path()).filePath(files.constFirst()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return ParseUnsavedEdits(file.readAll().toStdString());
  }
  /// The Money the kept edits give the save as it is on disk.
  uint32_t KeptMoney() const {
    SaveDocument document;
    document.Load(QFile::encodeName(Main()).toStdString());
    auto model = std::make_unique<SaveModel>(document.Model());
    ApplyUnsavedEdits(Kept(), document.Images(), *model);
    return model->Money;
  }
  /// Lets the steps' pending work run, as the event loop does after each user action.
  static void Settle() { QTest::qWait(1); }
  void SetMoney(MainWindow& window, uint32_t money) {
    window.History().Apply(QStringLiteral("Money"), [money](SaveModel& m) { m.Money = money; });
  }
  /// Another editor with the same recovery folder, its questions answered "Discard".
  std::unique_ptr<MainWindow> OtherEditor() {
    auto window = std::make_unique<MainWindow>();
    window->Commands().Recovery().SetFolder(m_recovery_folder.path());
    window->Commands().Recovery().SetWriteSpacing(0);
    window->Commands().ReportDamage = [](const QStringList&) {};
    window->Commands().AskToSave = [](const QString&) { return UnsavedAnswer::Discard; };
    window->Commands().AskAboutOutdatedEdits = [](const QString&) {
      return OutdatedAnswer::Discard;
    };
    return window;
  }
  /// An editor that loads the save, edits Money and Extra Orders as the user would, and ends
  /// at a logout: its edits are kept, its window closes without a question.
  void EditInAnEditorThatEnds(uint32_t money) {
    auto other = OtherEditor();
    int questions = 0;
    other->Commands().AskToSave = [&](const QString&) {
      ++questions;
      return UnsavedAnswer::Cancel;
    };
    ASSERT_TRUE(other->Commands().LoadSave(Main()));
    SetMoney(*other, money);
    other->findChild<QCheckBox*>(QStringLiteral("extraOrdersCheckBox"))->click();
    other->KeepEditsForSessionEnd();
    EXPECT_TRUE(other->close());
    EXPECT_EQ(questions, 0);
  }

  SaveFolder m_folder;
};

TEST_F(EditRecoveryTest, EditsAreKeptAfterEachStepUntilSavedUndoneOrDiscarded) {
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  QUndoStack& stack = m_window.History().Stack();
  Settle();
  EXPECT_TRUE(KeptFiles().isEmpty());

  const qint64 before = QDateTime::currentSecsSinceEpoch();
  SetMoney(m_window, 4242);
  Settle();
  const UnsavedEdits kept = Kept();
  EXPECT_EQ(QFile::decodeName(kept.SavePath.c_str()), QFileInfo(Main()).canonicalFilePath());
  EXPECT_TRUE(kept.System.empty());
  EXPECT_GE(kept.Time, before);
  EXPECT_EQ(KeptMoney(), 4242u);

  m_window.findChild<QCheckBox*>(QStringLiteral("extraOrdersCheckBox"))->click();
  Settle();
  EXPECT_EQ(Kept().System.size(), 1u);
  stack.undo();
  stack.undo();  // back to the save as loaded: nothing to keep
  Settle();
  EXPECT_TRUE(KeptFiles().isEmpty());
  stack.redo();
  Settle();
  EXPECT_EQ(KeptFiles().size(), 1);

  ASSERT_TRUE(m_window.Commands().Save());
  EXPECT_TRUE(KeptFiles().isEmpty());
  SetMoney(m_window, 1);
  Settle();
  EXPECT_EQ(KeptFiles().size(), 1);
  m_answer = UnsavedAnswer::Discard;  // "Save changes?" before another load
  const SaveFolder other;
  ASSERT_TRUE(m_window.Commands().LoadSave(other.Path(QStringLiteral("zq8a.sav"))));
  Settle();
  EXPECT_TRUE(KeptFiles().isEmpty());

  // Discarded when the window closes: the end of the program keeps nothing either.
  SetMoney(m_window, 2);
  Settle();
  EXPECT_TRUE(m_window.close());
  m_window.Commands().KeepEditsForLater();
  EXPECT_TRUE(KeptFiles().isEmpty());
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(EditRecoveryTest, ABurstOfStepsIsWrittenOnceASecond) {
  m_window.Commands().Recovery().SetWriteSpacing(400);
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  SetMoney(m_window, 1);
  Settle();  // the first step after a quiet time: at once
  EXPECT_EQ(KeptMoney(), 1u);
  SetMoney(m_window, 2);
  SetMoney(m_window, 3);
  Settle();
  EXPECT_EQ(KeptMoney(), 1u);
  QTest::qWait(600);
  EXPECT_EQ(KeptMoney(), 3u);
  // The end of the program does not wait.
  SetMoney(m_window, 4);
  m_window.KeepEditsForSessionEnd();
  EXPECT_EQ(KeptMoney(), 4u);
}

TEST_F(EditRecoveryTest, KeptEditsAreOfferedAtTheNextLoad) {
  const std::vector<uint8_t> main_bytes = ReadBytes(Main());
  const uint32_t loaded_money = Word32(main_bytes, 76);
  const QRegularExpression question(
      QStringLiteral("^Restore the unsaved changes to zq8a\\.sav from \\d\\d:\\d\\d\\?$"));
  const struct {
    const char* name;
    RestoreAnswer answer;
    bool restored;
    bool still_kept;
  } CASES[] = {
      {"restore", RestoreAnswer::Restore, true, true},
      {"discard", RestoreAnswer::Discard, false, false},
      {"box closed by the end of the program", RestoreAnswer::Later, false, true},
  };
  const SaveFolder elsewhere;
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EditInAnEditorThatEnds(123456);
    ASSERT_EQ(KeptFiles().size(), 1);

    m_asked.clear();
    m_restore_answer = c.answer;
    ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(question.match(m_asked[0]).hasMatch()) << m_asked[0].toStdString();
    const SaveModel& model = m_window.Document().Model();
    EXPECT_EQ(model.Money, c.restored ? 123456u : loaded_money);
    EXPECT_EQ(m_window.History().HasUnsavedChanges(), c.restored);
    EXPECT_EQ(Box("Money")->text(), QString::number(model.Money));
    Settle();
    EXPECT_EQ(KeptFiles().size(), c.still_kept ? 1 : 0);
    EXPECT_EQ(ReadBytes(Main()), main_bytes);  // restoring writes no save
    if (c.restored) {
      // One step, undone as any other; saving writes what the ended editor would have written.
      EXPECT_EQ(m_window.History().Stack().undoText(), QStringLiteral("Restore Unsaved Changes"));
      const uint8_t extra_orders = model.ExtraOrders;
      m_window.History().Stack().undo();
      EXPECT_EQ(model.Money, loaded_money);
      EXPECT_NE(model.ExtraOrders, extra_orders);
      m_window.History().Stack().redo();
      ASSERT_TRUE(m_window.Commands().Save());
      EXPECT_EQ(Word32(ReadBytes(Main()), 76), 123456u);
      test::WriteBytes(Main(), main_bytes);  // the next case starts from the same save
    }
    m_answer = UnsavedAnswer::Discard;
    ASSERT_TRUE(m_window.Commands().LoadSave(elsewhere.Path(QStringLiteral("zq8a.sav"))));
    for (const QString& name : KeptFiles()) QFile::remove(m_recovery_folder.filePath(name));
  }
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(EditRecoveryTest, TheStartOffersTheNewestKeptEditsUnlessAnotherEditorHasThem) {
  // Another editor still runs with its edits: nothing is offered, here or at its save's load.
  auto running = OtherEditor();
  ASSERT_TRUE(running->Commands().LoadSave(Main()));
  SetMoney(*running, 99);
  Settle();
  ASSERT_EQ(KeptFiles().size(), 1);
  m_window.Commands().OfferKeptEdits();
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  EXPECT_TRUE(m_asked.isEmpty());
  ASSERT_EQ(m_errors.size(), 1);
  EXPECT_TRUE(m_errors[0].startsWith(QStringLiteral("Another running editor")));
  SetMoney(m_window, 5);  // kept by the other editor only
  Settle();
  EXPECT_EQ(KeptMoney(), 99u);

  // It ends as a crash would: its lock goes, its edits stay.
  running.reset();
  const SaveFolder elsewhere;
  ASSERT_TRUE(m_window.Commands().LoadSave(elsewhere.Path(QStringLiteral("zq8a.sav"))));
  m_asked.clear();
  m_window.Commands().OfferKeptEdits();
  ASSERT_EQ(m_asked.size(), 1);
  EXPECT_EQ(m_window.Commands().SaveFolder(), m_folder.Folder());
  EXPECT_EQ(m_window.Document().Model().Money, 99u);

  // Discarded at the start: the file goes and the open save stays.
  ASSERT_TRUE(m_window.Commands().LoadSave(elsewhere.Path(QStringLiteral("zq8a.sav"))));
  EditInAnEditorThatEnds(7);
  m_asked.clear();
  m_restore_answer = RestoreAnswer::Discard;
  m_window.Commands().OfferKeptEdits();
  EXPECT_EQ(m_asked.size(), 1);
  EXPECT_TRUE(KeptFiles().isEmpty());
  EXPECT_EQ(m_window.Commands().SaveFolder(), elsewhere.Folder());
}

TEST_F(EditRecoveryTest, EditsOfASaveChangedSinceAreOfferedAndNeverDroppedUnasked) {
  SaveFolder elsewhere;
  const struct {
    OutdatedAnswer answer;
    bool applied;
    bool compared;
    bool kept;
  } CASES[] = {
      {OutdatedAnswer::Later, false, false, true},
      {OutdatedAnswer::Compare, false, true, true},
      {OutdatedAnswer::ApplyAnyway, true, false, true},
      {OutdatedAnswer::Discard, false, false, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // The window follows another save while an editor edits this one and ends.
    m_answer = UnsavedAnswer::Discard;
    ASSERT_TRUE(m_window.Commands().LoadSave(elsewhere.Path(QStringLiteral("zq8a.sav"))));
    EditInAnEditorThatEnds(31337);
    std::vector<uint8_t> bytes = ReadBytes(Main());
    bytes[300] ^= 1;  // the game wrote the save since
    test::WriteBytes(Main(), bytes);
    m_asked.clear();
    m_outdated_answer = c.answer;
    ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
    ASSERT_EQ(m_asked.size(), 1);
    EXPECT_TRUE(m_asked[0].startsWith(QStringLiteral("The unsaved changes to zq8a.sav from ")));
    EXPECT_TRUE(m_errors.isEmpty());
    Settle();
    const SaveModel& model = m_window.Document().Model();
    EXPECT_EQ(model.Money == 31337u, c.applied);
    EXPECT_EQ(m_window.History().HasUnsavedChanges(), c.applied);
    EXPECT_EQ(KeptFiles().size(), c.kept ? 1 : 0);
    auto* compare = m_window.findChild<QWidget*>(QStringLiteral("compareWindow"));
    EXPECT_EQ(compare != nullptr && compare->isVisible(), c.compared);
    if (c.compared) {
      // The kept values beside the save as it is now: the money among them.
      QStringList listed;
      for (QTreeWidgetItemIterator item(FindWidget<QTreeWidget>(compare, "differenceTree")); *item;
           ++item) {
        for (int column = 0; column < (*item)->columnCount(); ++column)
          listed << (*item)->text(column);
      }
      EXPECT_TRUE(listed.contains(QStringLiteral("31337"))) << listed.join(' ').toStdString();
      compare->close();
    }
    if (c.applied) {
      // One step over the save as it is now, which Undo takes back; nothing is written.
      EXPECT_EQ(m_window.History().Stack().count(), 1);
      m_window.History().Stack().undo();
      EXPECT_NE(model.Money, 31337u);
      EXPECT_EQ(ReadBytes(Main()), bytes);
    }
    EXPECT_EQ(ReadBytes(Main()), bytes);
  }
}

// A recovery file that cannot be read, or whose edits lie outside the save they were made for, is
// set aside once with a message, and never offered again.
TEST_F(EditRecoveryTest, DamagedKeptEditsAreSetAsideOnce) {
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  } CASES[] = {
      {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
      {"an edit outside the file",
       [](const std::string& text) {
         std::string damaged = text;
         const std::size_t run = damaged.find("main-run ") + 9;
         return damaged.replace(run, damaged.find(' ', run) - run, "999999999");
       }},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    EditInAnEditorThatEnds(4711);
    ASSERT_EQ(KeptFiles().size(), 1);
    const QString file = QDir(m_recovery_folder.path()).filePath(KeptFiles().constFirst());
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const std::string damaged = c.damage(kept.readAll().toStdString());
    kept.close();
    test::WriteBytes(file, std::vector<uint8_t>(damaged.begin(), damaged.end()));
    m_asked.clear();
    m_errors.clear();

    for (int start = 0; start < 2; ++start) m_window.Commands().OfferKeptEdits();
    ASSERT_EQ(m_errors.size(), 1) << m_errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_errors[0].contains(QStringLiteral("set aside")));
    EXPECT_TRUE(KeptFiles().isEmpty());
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".damaged")));
    EXPECT_NE(m_window.Document().Model().Money, 4711u);
    QFile::remove(file + QStringLiteral(".damaged"));
  }
}

TEST_F(EditRecoveryTest, TheSessionsEndKeepsTheEditsAtOnceAndClosesUnasked) {
  ASSERT_TRUE(m_window.Commands().LoadSave(Main()));
  SetMoney(m_window, 1234);
  m_window.KeepEditsForSessionEnd();  // no event handled since the step
  EXPECT_EQ(KeptMoney(), 1234u);
  EXPECT_TRUE(m_window.close());
  EXPECT_TRUE(m_questions.isEmpty());
  m_window.Commands().KeepEditsForLater();  // the program's end keeps them still
  EXPECT_EQ(KeptMoney(), 1234u);
}

TEST(EndSignalsTest, EachEndSignalArrivesOnTheEventLoop) {
  const EndSignals end_signals;
  ASSERT_TRUE(end_signals.Active());
  QList<int> received;
  QObject::connect(&end_signals, &EndSignals::Received,
                   [&](int signal_number) { received << signal_number; });
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) ASSERT_EQ(::raise(signal_number), 0);
  for (int wait = 0; wait < 200 && received.size() < 3; ++wait) QTest::qWait(5);
  EXPECT_EQ(received, (QList<int>{SIGTERM, SIGHUP, SIGINT}));
  // One at a time: a second watcher takes nothing over.
  const EndSignals second;
  EXPECT_FALSE(second.Active());
}

TEST(RestoreQuestionTest, NamesTheDayWhenItWasNotToday) {
  const qint64 yesterday = QDateTime::currentDateTime().addDays(-1).toSecsSinceEpoch();
  const QString expected = QDateTime::fromSecsSinceEpoch(yesterday).toString(
      QStringLiteral("'Restore the unsaved changes to zq8b.sav from 'yyyy-MM-dd HH:mm'?'"));
  EXPECT_EQ(RestoreQuestion(QStringLiteral("zq8b.sav"), yesterday), expected);
}

}  // namespace
}  // namespace zq8::gui
