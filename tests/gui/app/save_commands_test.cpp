// "Max All Skills" and "Revert to Saved" in the editor window, with the bytes on disk afterwards.
#include <gtest/gtest.h>

#include "core/editing/fields.h"
#include "tests/gui/app/record_tools_fixture.h"

namespace zq8::gui {
namespace {

using SaveCommandsTest = RecordToolsTest;

TEST_F(SaveCommandsTest, CommandsOnTheOpenSaveWaitForALoad) {
  for (const char* name :
       {"revertAction", "maxAllSkillsAction", "compareWithAction", "restoreBackupAction"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(Action(name), nullptr);
    EXPECT_FALSE(Action(name)->isEnabled());
    Action(name)->trigger();  // a shortcut or a script cannot reach past the disabled state
  }
  EXPECT_EQ(Steps(), 0);
  EXPECT_TRUE(m_questions.isEmpty());
  Load();
  for (const char* name : {"revertAction", "maxAllSkillsAction"}) {
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  }
}

TEST_F(SaveCommandsTest, MaxAllSkillsIsOneStepThePageShowsAndTheFileKeeps) {
  Load();
  // The file as the editor writes it without an edit, to compare with.
  ASSERT_TRUE(m_window.Commands().Save());
  std::vector<uint8_t> expected = test::ReadBytes(Path());
  const auto before = std::make_unique<SaveModel>(m_window.Document().Model());
  Action("maxAllSkillsAction")->trigger();
  EXPECT_EQ(Steps(), 1);
  EXPECT_EQ(m_window.History().Stack().text(0), "Max All Skills");
  for (const std::string_view caption : SKILL_CAPTIONS) {
    EXPECT_EQ(PageBoxText(QStringLiteral("Skill Levels"),
                          QString::fromUtf8(caption.data(), caption.size())),
              "65535")
        << caption;
  }
  m_window.History().Stack().undo();
  EXPECT_EQ(PageBoxText(QStringLiteral("Skill Levels"),
                        QString::fromUtf8(SKILL_CAPTIONS[0].data(), SKILL_CAPTIONS[0].size())),
            QString::number(before->Skills[0].Level));
  m_window.History().Stack().redo();

  const auto saved = SaveAndReadBack();
  for (int i = 0; i < SKILL_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(saved->Skills[i].Level, 65535);
    EXPECT_EQ(saved->Skills[i].Value, before->Skills[i].Value);
  }
  // Only the levels' bytes changed.
  for (int i = 0; i < SKILL_COUNT; ++i) {
    expected[22884 + 8 * i] = 0xFF;  // the level word of skill i, 8 bytes apart
    expected[22885 + 8 * i] = 0xFF;
  }
  const std::vector<uint8_t> written = test::ReadBytes(Path());
  ASSERT_EQ(written.size(), expected.size());
  std::size_t differing = 0;
  for (std::size_t i = 4; i < written.size(); ++i) differing += written[i] != expected[i];
  EXPECT_EQ(differing, 0u);  // bytes 0..3 hold the checksum
}

TEST_F(SaveCommandsTest, RevertAsksWhetherToDropTheChangesAndNeverWrites) {
  Load();
  const uint32_t money = m_window.Document().Model().Money;
  LabeledEdit* box = Box("Money");
  ASSERT_NE(box, nullptr);
  box->setText(QStringLiteral("5"));
  emit box->textEdited(box->text());
  box->Commit();
  ASSERT_TRUE(m_window.isWindowModified());
  // Whatever Load's question would answer, Revert never saves.
  m_answer = UnsavedAnswer::Save;

  // Cancel, the default, keeps everything.
  m_confirm = false;
  Action("revertAction")->trigger();
  const QStringList question{
      QStringLiteral("Discard the changes to zq8a.sav and read it again from disk?")};
  EXPECT_EQ(m_asked, question);
  EXPECT_TRUE(m_questions.isEmpty());
  EXPECT_EQ(m_window.Document().Model().Money, 5u);
  EXPECT_EQ(box->text(), "5");
  EXPECT_EQ(test::ReadBytes(Path()), m_folder.Main());

  // Revert reads the file again; nothing is written.
  m_confirm = true;
  Action("revertAction")->trigger();
  EXPECT_EQ(m_asked.size(), 2);
  EXPECT_TRUE(m_questions.isEmpty());
  EXPECT_EQ(m_window.Document().Model().Money, money);
  EXPECT_EQ(box->text(), QString::number(money));
  EXPECT_FALSE(m_window.isWindowModified());
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(test::ReadBytes(Path()), m_folder.Main());

  // Another program changed the file: revert shows what is there now, without a question.
  std::vector<uint8_t> changed = m_folder.Main();
  changed[60] ^= 1;  // a byte of the lumber
  test::WriteBytes(Path(), changed);
  Action("revertAction")->trigger();
  EXPECT_EQ(m_asked.size(), 2);
  EXPECT_EQ(m_window.Document().Model().Lumber & 1, (test::Word32(changed, 60) & 1));
  EXPECT_TRUE(m_errors.isEmpty());
}

}  // namespace
}  // namespace zq8::gui
