// The file commands through the window: saved bytes, status texts, commit on save, quick slots,
// dropping files, and save commands that do nothing before a load.
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "core/save/save_files.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;
using test::ReadBytes;
using test::SaveFolder;
using test::Word16;
using test::Word32;

/// The offsets at which two images differ.
std::vector<std::size_t> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Only the common length is compared, so a file that grew or shrank shows no difference here.
  // Callers therefore assert equal sizes first.
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) offsets.push_back(i);
  return offsets;
}

// Leaves the new text typed but unconfirmed: the selection makes the first key replace the old
// text, and no Enter is sent. Callers that want the value committed press Enter themselves or rely
// on a save to do it.
void Type(LabeledEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

TEST_F(MainWindowTest, EditAndSaveChangeOnlyTheEditedValuesAndChecksums) {
  const SaveFolder folder;
  const QString path = folder.Path(QStringLiteral("zq8a.sav"));
  const QString system_path = folder.Path(QStringLiteral("zq8s.sav"));
  ShowActive();
  ASSERT_TRUE(m_window.Commands().LoadSave(path));
  // The folder's files are random bytes, so their stored checksums need not match their contents.
  // Saving once first brings the checksums in line, and the differences found later then come from
  // the edits alone.
  Action("saveAction")->trigger();  // a save without edits is the baseline
  const std::vector<uint8_t> main_before = ReadBytes(path);
  const std::vector<uint8_t> system_before = ReadBytes(system_path);

  // The texts cover different input forms: "$FFFF" is read as hexadecimal and gives 65535, the
  // largest value its 16-bit field holds, while level 1 is stored as 0.
  const struct {
    const char* caption;
    const char* text;
  } EDITS[] = {{"Vit Mod", "123456"}, {"RP Mod", "$FFFF"}, {"Level", "1"}, {"Bartering", "77"}};
  for (const auto& e : EDITS) {
    Type(Box(e.caption), QString::fromLatin1(e.text));
    QTest::keyClick(Box(e.caption), Qt::Key_Return);
  }
  // SaveFolder sets the Extra Orders bit by default, so a single click takes the box from checked
  // to clear.
  FindWidget<QCheckBox>(&m_window, "extraOrdersCheckBox")->click();  // the user clears it
  QTest::keyClick(&m_window, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(m_errors.isEmpty());

  const std::vector<uint8_t> main_after = ReadBytes(path);
  ASSERT_EQ(main_after.size(), main_before.size());
  EXPECT_EQ(Word32(main_after, 104), 123456u);                   // VitMod
  EXPECT_EQ(Word32(main_after, 100), Word32(main_before, 100));  // IntMod untouched
  EXPECT_EQ(Word16(main_after, 94), 65535);                      // RpMod
  EXPECT_EQ(Word32(main_after, 108), 0u);                        // level 1 is stored as 0
  // Entry 37 of a table with 8 bytes per entry: 22884 + 8 * 37 = 23180, and the value fills bytes
  // 23180 and 23181.
  EXPECT_EQ(Word16(main_after, 22884 + 8 * 37), 77);             // Bartering
  // The main checksum sits in bytes 0 to 3 and covers what follows it, so it must leave out its
  // own four bytes.
  EXPECT_EQ(Word32(main_after, 0), Crc32(main_after.data() + 4, MAIN_SAVE_MIN_SIZE - 4));
  for (std::size_t offset : Differences(main_before, main_after)) {
    // Allowed to differ are the checksum (0 to 3), RpMod (94 and 95), VitMod with the level word
    // right after it (104 to 111) and Bartering (23180 and 23181). A new entry in EDITS needs its
    // range added here.
    const bool expected = offset < 4 || (offset >= 94 && offset < 96) ||
                          (offset >= 104 && offset < 112) ||
                          (offset >= 22884 + 8 * 37 && offset < 22886 + 8 * 37);
    EXPECT_TRUE(expected) << "byte " << offset << " changed";
  }

  const std::vector<uint8_t> system_after = ReadBytes(system_path);
  ASSERT_EQ(system_after.size(), system_before.size());
  EXPECT_EQ(system_after[9], system_before[9] & ~0x10);
  // In the system save the checksum is at bytes 4 to 7 and covers byte 8 onwards. Byte 9 lies
  // inside that span, so clearing the bit changes the checksum too.
  EXPECT_EQ(Word32(system_after, 4), Crc32(system_after.data() + 8, SYSTEM_SAVE_MIN_SIZE - 8));
  for (std::size_t offset : Differences(system_before, system_after))
    EXPECT_TRUE((offset >= 4 && offset < 8) || offset == 9) << "system byte " << offset;
}

TEST_F(MainWindowTest, StatusLineReportsEachLoadAndSave) {
  const SaveFolder with_system;
  const SaveFolder without_system(false);
  // This folder starts with only other.sav, so a zq8s.sav found in it later can only have been
  // written by "Save As".
  const SaveFolder elsewhere(false, false, QStringLiteral("other.sav"));
  const struct {
    const SaveFolder* folder;
    const char* loaded;
    const char* saved;
  } CASES[] = {
      {&with_system, "'zq8s.sav' and 'zq8a.sav' loaded", "'zq8s.sav' and 'zq8a.sav'  saved"},
      {&without_system, "'zq8a.sav' loaded", "'zq8a.sav'  saved"},
  };
  // Both cases run in the same window, the pair first. The second thus also checks that the system
  // save of the earlier load is dropped from the report.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.loaded);
    ASSERT_TRUE(m_window.Commands().LoadSave(c.folder->Path(QStringLiteral("zq8a.sav"))));
    EXPECT_EQ(StatusLine()->toolTip(), QLatin1String(c.loaded));
    Action("saveAction")->trigger();
    EXPECT_EQ(StatusLine()->toolTip(), QLatin1String(c.saved));
    // The whole report is the tool-tip; the strip shows as much of it as fits.
    EXPECT_LE(QFontMetrics(StatusLine()->font()).horizontalAdvance(StatusLine()->text()),
              StatusLine()->width());
  }

  // Saving a main save that was loaded alone must not create a system save beside it.
  EXPECT_FALSE(QFile::exists(without_system.Path(QStringLiteral("zq8s.sav"))));

  // "Save As" into another folder moves the folder there, the system save with it.
  ASSERT_TRUE(m_window.Commands().LoadSave(with_system.Path(QStringLiteral("zq8a.sav"))));
  m_chosen_path = elsewhere.Path(QStringLiteral("copy.sav"));
  Action("saveAsAction")->trigger();
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("'zq8s.sav' and 'copy.sav'  saved"));
  EXPECT_EQ(m_window.Commands().SaveFolder(), elsewhere.Folder());
  EXPECT_EQ(ReadBytes(elsewhere.Path(QStringLiteral("zq8s.sav"))).size(), SYSTEM_SAVE_MIN_SIZE);
  // The quick slots follow the folder "Save As" moved to: slot 3 writes zq8c.sav there, not in the
  // folder of the first load.
  Action("quickSaveAction3")->trigger();
  EXPECT_EQ(ReadBytes(elsewhere.Path(QStringLiteral("zq8c.sav"))).size(), MAIN_SAVE_MIN_SIZE);
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(MainWindowTest, FailedSaveKeepsTheStatusLineAndRetriesTheSamePath) {
  const SaveFolder folder;
  ASSERT_TRUE(m_window.Commands().LoadSave(folder.Path(QStringLiteral("zq8a.sav"))));
  const QString status = StatusLine()->text();
  // The subfolder "missing" does not exist, so the write fails after the path has been chosen.
  m_chosen_path = folder.Path(QStringLiteral("missing/copy.sav"));
  Action("saveAsAction")->trigger();
  EXPECT_EQ(m_errors.size(), 1);
  EXPECT_EQ(StatusLine()->text(), status);
  // The second error shows that "Save" tried copy.sav again. Had it gone back to zq8a.sav, which
  // can be written, the count would have stayed at 1.
  Action("saveAction")->trigger();
  EXPECT_EQ(m_errors.size(), 2);
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("copy.sav"));
}

TEST_F(MainWindowTest, SavingCommitsTheFocusedBoundBoxOnly) {
  const SaveFolder folder;
  const QString path = folder.Path(QStringLiteral("zq8a.sav"));
  ShowActive();
  ASSERT_TRUE(m_window.Commands().LoadSave(path));

  Type(Box("Money"), QStringLiteral("987654"));  // typed, not confirmed
  QTest::keyClick(&m_window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(m_window.Document().Model().Money, 987654u);
  EXPECT_EQ(Word32(ReadBytes(path), 76), 987654u);

  // A labeled edit that is not bound (as the item editor's) is left alone.
  LabeledEdit item_box(QStringLiteral("Amount"), FindWidget<QWidget>(&m_window, "itemsPage"));
  item_box.show();
  Type(&item_box, QStringLiteral("5"));
  // Secures the premise: if the focus were elsewhere, the save would have no reason to touch this
  // box and the checks below would prove nothing.
  ASSERT_EQ(m_window.focusWidget(), &item_box);
  Action("saveAction")->trigger();
  EXPECT_EQ(item_box.text(), QStringLiteral("5"));
  EXPECT_EQ(Word32(ReadBytes(path), 76), 987654u);
  EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(MainWindowTest, SaveCommandsDoNothingBeforeALoad) {
  const SaveFolder folder;
  // The working folder holds real saves, so a command that fell back to it before a load would
  // leave a trace in the checks below.
  ASSERT_TRUE(QDir::setCurrent(folder.Folder()));
  ShowActive();
  const QDir dir(folder.Folder());
  const QStringList files_before = dir.entryList(QDir::Files);
  QTest::keyClick(&m_window, Qt::Key_S, Qt::ControlModifier);
  for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) {
    QTest::keyClick(&m_window, key, Qt::ShiftModifier);
  }
  FileCommands& commands = m_window.Commands();
  // Called directly because a disabled action swallows its shortcut: the key presses above cannot
  // show that the commands themselves refuse to run without a loaded save.
  commands.Save();
  commands.SaveAs();
  commands.SaveSlot(0);
  EXPECT_FALSE(commands.WriteSave(folder.Path(QStringLiteral("zq8b.sav"))));
  // The list of names reveals a newly created file such as zq8b.sav; the byte comparison after it
  // reveals an overwritten zq8a.sav.
  EXPECT_EQ(dir.entryList(QDir::Files), files_before);
  EXPECT_EQ(ReadBytes(folder.Path(QStringLiteral("zq8a.sav"))), folder.Main());
  EXPECT_EQ(m_dialogs_shown, 0);
  EXPECT_TRUE(m_errors.isEmpty());
  EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));
}

TEST_F(MainWindowTest, QuickLoadSlotsFollowTheFilesPresent) {
  const SaveFolder folder;
  ASSERT_TRUE(QDir().mkdir(folder.Path(QStringLiteral("zq8b.sav"))));  // a folder is no file
  ASSERT_TRUE(QDir::setCurrent(folder.Folder()));
  ShowActive();
  QMenu* quick_load = FindWidget<QMenu>(&m_window, "quickLoadMenu");
  // Emitting aboutToShow stands for opening the menu, which is when the slots are checked against
  // the files. Between openings the actions keep their last state, so each check has to go through
  // this helper.
  const auto slots_enabled = [&] {
    emit quick_load->aboutToShow();
    return std::vector<bool>{Action("quickLoadAction1")->isEnabled(),
                             Action("quickLoadAction2")->isEnabled(),
                             Action("quickLoadAction3")->isEnabled()};
  };
  // Before any load the slots are looked for in the working folder.
  EXPECT_EQ(slots_enabled(), (std::vector<bool>{true, false, false}));
  QTest::keyClick(&m_window, Qt::Key_F2);  // disabled at the last opening: nothing happens
  EXPECT_TRUE(m_errors.isEmpty());
  EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));

  QTest::keyClick(&m_window, Qt::Key_F1);
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("'zq8s.sav' and 'zq8a.sav' loaded"));
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("zq8a.sav"));
  // Saving to slot 3 also makes zq8c.sav the open save, which is the name the failed load at the
  // end must leave in place.
  QTest::keyClick(&m_window, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("'zq8s.sav' and 'zq8c.sav'  saved"));
  EXPECT_EQ(slots_enabled(), (std::vector<bool>{true, false, true}));

  // F2 follows the state of the last opening; its file is missing anyway.
  Action("quickLoadAction2")->setEnabled(true);
  // trigger() does nothing on a disabled action, hence the forced enabling. The load then fails
  // with one error, and the open save stays as it was.
  Action("quickLoadAction2")->trigger();
  EXPECT_EQ(m_errors.size(), 1);
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("zq8c.sav"));
}

TEST_F(MainWindowTest, DroppingFilesLoadsTheFirstWhateverItsExtension) {
  const SaveFolder folder(true, true, QStringLiteral("first.bin"));
  // The second file is just as loadable and has the usual name, so choosing by extension or taking
  // the last file would show up in the file name.
  test::WriteBytes(folder.Path(QStringLiteral("zq8a.sav")), folder.Main());
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(folder.Path(QStringLiteral("first.bin"))),
                QUrl::fromLocalFile(folder.Path(QStringLiteral("zq8a.sav")))});
  // Qt offers a drop only to a widget that accepted the drag, but sendEvent skips that rule, so
  // acceptance is checked separately before the drop is sent.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&m_window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&m_window, &drop);
  EXPECT_EQ(m_window.Commands().SaveFileName(), QStringLiteral("first.bin"));
  EXPECT_EQ(StatusLine()->toolTip(), QStringLiteral("'zq8s.sav' and 'first.bin' loaded"));
}

TEST_F(MainWindowTest, CancelledLoadDialogChangesNothing) {
  Action("loadAction")->trigger();
  EXPECT_EQ(m_dialogs_shown, 1);
  EXPECT_EQ(StatusLine()->text(), QStringLiteral("Ready"));
  EXPECT_TRUE(m_errors.isEmpty());
  // With no save loaded there is nothing to write, so a cancelled dialog must leave saving
  // disabled.
  EXPECT_FALSE(Action("saveAction")->isEnabled());
}

}  // namespace
}  // namespace zq8::gui
