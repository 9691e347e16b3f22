// "Compare With…" and "Restore Backup…" in the editor window: the differences listed, copied and
// opened as one step each, and the bytes saved afterwards.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "core/editing/field_access.h"
#include "core/save/backup_list.h"
#include "core/save/backups.h"
#include "gui/app/backup_window.h"
#include "gui/app/compare_window.h"
#include "tests/gui/app/record_tools_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;

class CompareBackupTest : public RecordToolsTest {
 protected:
  CompareBackupTest() {
    // A main save whose every value reads back as written, so that only edits differ.
    test::WriteBytes(Path(), test::AfterRoundTrip(test::RandomBytes(MAIN_SAVE_MIN_SIZE, 9)));
  }

  /// Writes a copy of the open file as `name`, with `edit` made to its values.
  QString WriteOther(const QString& name, const std::function<void(SaveModel&)>& edit) {
    SaveImages images = ReadSaveFiles(QFile::encodeName(Path()).toStdString());
    auto model = std::make_unique<SaveModel>();
    TransferSaveModel(images, *model, Direction::Unpack);
    edit(*model);
    TransferSaveModel(images, *model, Direction::Pack);
    const QString path = m_folder.Path(name);
    WriteSaveFiles(images, QFile::encodeName(path).toStdString(), {.Backup = false});
    return path;
  }

  /// The rows under each heading of a tree: "Character (1)" → {"Money"}.
  static std::map<QString, QStringList> Rows(QTreeWidget& tree) {
    std::map<QString, QStringList> rows;
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
      QTreeWidgetItem* group = tree.topLevelItem(g);
      for (int r = 0; r < group->childCount(); ++r)
        rows[group->text(0)] << group->child(r)->text(0);
    }
    return rows;
  }
  static QTreeWidgetItem* Row(QTreeWidget& tree, const QString& caption) {
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
  }
  void SetMoney(uint32_t money) {
    LabeledEdit* box = Box("Money");
    box->setText(QString::number(money));
    emit box->textEdited(box->text());
    box->Commit();
  }
};

TEST_F(CompareBackupTest, CompareListsTheDifferencesAndCopiesTheCheckedOnes) {
  Load();
  const SaveModel& open = m_window.Document().Model();
  const uint32_t money = open.Money;
  const uint16_t fp = open.People[2].Fp ^ 0x5A;
  m_chosen_path = WriteOther(QStringLiteral("zq8b.sav"), [&](SaveModel& model) {
    model.Money = money + 1;
    model.People[2].Fp = fp;
    model.Backpack[0].ItemId = 1;
  });
  m_window.Tools().ChooseComparePath = [this] { return m_chosen_path; };
  Action("compareWithAction")->trigger();
  auto* window = FindWidget<CompareWindow>(&m_window, "compareWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  QTreeWidget& tree = window->Tree();
  const std::string fp_caption = FieldCaption(*FindField("People[2].Fp"));
  const std::string item_caption = FieldCaption(*FindField("Backpack[0].ItemId"));
  const std::map<QString, QStringList> expected = {
      {"Character (1)", {"Money"}},
      {"Backpack (1)", {QString::fromStdString(item_caption)}},
      {"People (1)", {QString::fromStdString(fp_caption)}},
  };
  EXPECT_EQ(Rows(tree), expected);
  EXPECT_EQ(window->DifferenceCount(), 3);
  QTreeWidgetItem* fp_row = Row(tree, QString::fromStdString(fp_caption));
  ASSERT_NE(fp_row, nullptr);
  EXPECT_EQ(fp_row->text(1), QString::number(open.People[2].Fp));
  EXPECT_EQ(fp_row->text(2), QString::number(fp));
  // An item shows its name and icon.
  QTreeWidgetItem* item_row = Row(tree, QString::fromStdString(item_caption));
  ASSERT_NE(item_row, nullptr);
  EXPECT_TRUE(item_row->text(2).endsWith(QStringLiteral("(1)"))) << item_row->text(2).toStdString();
  EXPECT_GT(item_row->text(2).size(), 4);
  EXPECT_FALSE(item_row->icon(2).isNull());

  // Nothing checked, nothing copied; then the villager's FP alone.
  FindWidget<QPushButton>(window, "copyToOpenSaveButton")->click();
  EXPECT_EQ(Steps(), 0);
  fp_row->setCheckState(0, Qt::Checked);
  FindWidget<QPushButton>(window, "copyToOpenSaveButton")->click();
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(m_window.History().Stack().text(0), "Copy from zq8b.sav");
  EXPECT_EQ(open.People[2].Fp, fp);
  EXPECT_EQ(open.Money, money);
  EXPECT_EQ(window->DifferenceCount(), 2);
  EXPECT_EQ(Row(tree, QString::fromStdString(fp_caption)), nullptr);

  // An undo brings the row back.
  m_window.History().Stack().undo();
  EXPECT_EQ(window->DifferenceCount(), 3);
  m_window.History().Stack().redo();
  EXPECT_EQ(SaveAndReadBack()->People[2].Fp, fp);
}

// A group's box checks every row under it, also for the animals, whose names differ as well but
// are listed apart since they cannot be copied.
TEST_F(CompareBackupTest, AGroupsBoxCopiesAllItsValuesAndNamesStandApart) {
  Load();
  const SaveModel& open = m_window.Document().Model();
  const uint16_t fp = open.Animals[4].Fp ^ 0x21;
  const uint8_t first_letter = open.Animals[4].Name[0] == 'Q' ? 'R' : 'Q';
  m_chosen_path = WriteOther(QStringLiteral("zq8b.sav"), [&](SaveModel& model) {
    model.Animals[4].Fp = fp;
    model.Animals[4].Name[0] = first_letter;
  });
  m_window.Tools().ChooseComparePath = [this] { return m_chosen_path; };
  Action("compareWithAction")->trigger();
  auto* window = FindWidget<CompareWindow>(&m_window, "compareWindow");
  ASSERT_NE(window, nullptr);
  QTreeWidget& tree = window->Tree();
  const std::map<QString, QStringList> expected = {
      {"Animal names, not editable (1)",
       {QString::fromStdString(FieldCaption(*FindField("Animals[4].Name")))}},
      {"Animals (1)", {QString::fromStdString(FieldCaption(*FindField("Animals[4].Fp")))}},
  };
  EXPECT_EQ(Rows(tree), expected);

  QTreeWidgetItem* animals = tree.findItems(QStringLiteral("Animals (1)"), Qt::MatchExactly)[0];
  ASSERT_TRUE(animals->data(0, Qt::CheckStateRole).isValid()) << "the group has no box";
  animals->setCheckState(0, Qt::Checked);
  FindWidget<QPushButton>(window, "copyToOpenSaveButton")->click();
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(open.Animals[4].Fp, fp);
  EXPECT_NE(open.Animals[4].Name[0], first_letter);
}

TEST_F(CompareBackupTest, BackupsAreListedNewestFirstAndOneOpensAsAnUnsavedStep) {
  Load();
  const uint32_t original = m_window.Document().Model().Money;
  SetMoney(original + 1);
  ASSERT_TRUE(m_window.Commands().Save());  // keeps the file as loaded
  SetMoney(original + 2);
  ASSERT_TRUE(m_window.Commands().Save());  // keeps the file of the first save
  const std::vector<uint8_t> on_disk = test::ReadBytes(Path());

  Action("restoreBackupAction")->trigger();
  auto* window = FindWidget<BackupWindow>(&m_window, "backupWindow");
  ASSERT_NE(window, nullptr);
  QTreeWidget& list = window->List();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  // Newest first: the first save's file, written with its checksum; then the loaded file.
  EXPECT_EQ(list.topLevelItem(0)->text(1), "matches");
  EXPECT_EQ(list.topLevelItem(1)->text(1), "does not match");
  for (int row = 0; row < 2; ++row) EXPECT_EQ(list.topLevelItem(row)->text(2), "1") << row;

  // "Compare" shows the one value that differs.
  list.setCurrentItem(list.topLevelItem(1));
  FindWidget<QPushButton>(window, "compareBackupButton")->click();
  auto* compare = FindWidget<CompareWindow>(&m_window, "compareWindow");
  ASSERT_NE(compare, nullptr);
  EXPECT_EQ(compare->DifferenceCount(), 1);

  // "Open" takes the oldest backup in as one step; nothing is written.
  const int steps = Steps();
  FindWidget<QPushButton>(window, "openBackupButton")->click();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(m_window.Document().Model().Money, original);
  EXPECT_EQ(Box("Money")->text(), QString::number(original));
  EXPECT_TRUE(m_window.isWindowModified());
  EXPECT_EQ(test::ReadBytes(Path()), on_disk);
  EXPECT_EQ(list.topLevelItem(1)->text(2), "0");
  EXPECT_EQ(compare->DifferenceCount(), 0);

  // The save that keeps it makes a backup as always.
  EXPECT_EQ(SaveAndReadBack()->Money, original);
  EXPECT_EQ(ListBackups(QFile::encodeName(Path()).toStdString()).size(), 3u);
  EXPECT_EQ(list.topLevelItemCount(), 3);
}

TEST_F(CompareBackupTest, ASaveWithoutBackupsSaysSoAndAnUnreadableOneCannotBeOpened) {
  Load();
  Action("restoreBackupAction")->trigger();
  auto* window = FindWidget<BackupWindow>(&m_window, "backupWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->List().topLevelItemCount(), 0);
  EXPECT_FALSE(FindWidget<QLabel>(window, "backupMessage")->text().isEmpty());

  const std::string folder = BackupFolderOf(QFile::encodeName(Path()).toStdString());
  CreateFolders(folder);
  test::WriteBytes(QFile::decodeName((folder + "/000001_2026-12-16T08-00-00Z.sav").c_str()), {1});
  Action("restoreBackupAction")->trigger();
  ASSERT_EQ(window->List().topLevelItemCount(), 1);
  EXPECT_EQ(window->List().topLevelItem(0)->text(1), "cannot be read");
  EXPECT_FALSE(FindWidget<QPushButton>(window, "openBackupButton")->isEnabled());
  EXPECT_FALSE(window->OpenChosen());
  EXPECT_EQ(Steps(), 0);
}

}  // namespace
}  // namespace zq8::gui
