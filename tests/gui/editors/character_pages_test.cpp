// The Character and Skill Levels pages: every box bound to its own value, and "Extra Orders".
#include "gui/editors/character_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "gui/editors/edit_history.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {
namespace {

using test::BoxByCaption;
using test::FindWidget;

// Builds both pages on two bare tab widgets, over one SaveModel, EditHistory and ValueBindings, so
// an edit typed into a box can be followed through its binding into the model. The order of the
// members matters: each object takes references to ones declared above it, and CharacterPage comes
// before SkillPage so that its 14 boxes get bindings 0 to 13 and the skills start at 14. The tests
// drive the boxes by text and signal or the model by direct writes, and read the other side. The
// tabs are never shown, so no window has to appear.
class CharacterPagesTest : public ::testing::Test {
 protected:
  CharacterPagesTest() {
    m_character_tab.resize(750, 450);
    m_skill_tab.resize(750, 450);
  }

  QWidget m_character_tab;
  QWidget m_skill_tab;
  SaveModel m_model;
  EditHistory m_history{m_model, nullptr};
  ValueBindings m_bindings{m_history};
  CharacterPage m_character{&m_character_tab, m_bindings, m_model, m_history};
  SkillPage m_skills{&m_skill_tab, m_bindings, m_model};
};

// Each caption's group, row and value; the binding index is the row's place in this table.
struct CharacterBox {
  const char* caption;
  const char* group;
  int row;
  uint32_t SaveModel::*long_word;  // null for "RP Mod", a 16-bit value
};

// Row numbers start again at 0 in each group, while the place in the table runs on: "Money" is row
// 0 of its group but binding 7. Reordering entries breaks the match with the bindings.
const CharacterBox CHARACTER_BOXES[] = {
    {"HP Mod", "characterStatsGroup", 0, &SaveModel::HpMod},
    {"RP Mod", "characterStatsGroup", 1, nullptr},
    {"Str Mod", "characterStatsGroup", 2, &SaveModel::StrMod},
    {"Vit Mod", "characterStatsGroup", 3, &SaveModel::VitMod},
    {"Int Mod", "characterStatsGroup", 4, &SaveModel::IntMod},
    {"Level", "characterStatsGroup", 5, &SaveModel::Level},
    {"XP", "characterStatsGroup", 6, &SaveModel::Xp},
    {"Money", "economyGroup", 0, &SaveModel::Money},
    {"Prince Points", "economyGroup", 1, &SaveModel::PrincePoints},
    {"Tourists", "economyGroup", 2, &SaveModel::Tourists},
    {"Lumber", "farmGroup", 0, &SaveModel::Lumber},
    {"Stone", "farmGroup", 1, &SaveModel::Stone},
    {"Compost", "farmGroup", 2, &SaveModel::Compost},
    {"Fodder", "farmGroup", 3, &SaveModel::Fodder},
};

TEST_F(CharacterPagesTest, CharacterBoxesEditTheirOwnValues) {
  // Stops the test early when the count is off, since the loop below reaches bindings by index.
  ASSERT_EQ(m_bindings.Count(), 14 + SKILL_COUNT);
  for (std::size_t i = 0; i < std::size(CHARACTER_BOXES); ++i) {
    const CharacterBox& c = CHARACTER_BOXES[i];
    SCOPED_TRACE(c.caption);
    LabeledEdit* box = BoxByCaption(&m_character_tab, QLatin1String(c.caption));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(m_bindings.At(i)->Box(), box);
    EXPECT_EQ(box->parent()->objectName(), QLatin1String(c.group));
    const QWidget* group = box->parentWidget();
    // The column is measured from the group's right side and rows are 25 apart, so "XP" in row 6
    // sits 15 + 150 = 165 below the top of the contents. A box 23 high leaves 2 pixels before the
    // next.
    EXPECT_EQ(box->geometry().topLeft(),
              group->contentsRect().topLeft() + QPoint(group->width() - 130, 15 + 25 * c.row));
    EXPECT_EQ(box->size(), QSize(100, 23));

    // 65536 tells a word from a longword; a commit changes this value alone.
    const SaveModel before = m_model;
    box->setText(QStringLiteral("65536"));
    // Setting the text does not finish an edit, so the signal is emitted by hand. The model is
    // read straight afterwards, so the binding must act within the emit.
    emit box->Committed();
    if (c.long_word == nullptr) {
      EXPECT_EQ(m_model.RpMod, before.RpMod);
      box->setText(QStringLiteral("65535"));
      emit box->Committed();
      EXPECT_EQ(m_model.RpMod, 65535);
    } else {
      EXPECT_EQ(m_model.*c.long_word, 65536u);
      box->setText(QStringLiteral("4294967295"));
      emit box->Committed();
      EXPECT_EQ(m_model.*c.long_word, 4294967295u);
    }
    // Compared with the copy taken for this row, not with a fresh model, because earlier rows
    // leave their values behind: HpMod already holds 4294967295 when "RP Mod" is edited. RpMod has
    // no pointer in the table and is compared separately below.
    for (const CharacterBox& other : CHARACTER_BOXES) {
      if (&other != &c && other.long_word != nullptr) {
        EXPECT_EQ(m_model.*other.long_word, before.*other.long_word) << other.caption;
      }
    }
    if (c.long_word != nullptr) {
      EXPECT_EQ(m_model.RpMod, before.RpMod);
    }
  }
}

TEST_F(CharacterPagesTest, SkillBoxesEditTheirOwnLevels) {
  // The ranges join without gaps: each first is the previous first plus its count, as in 17 + 4 =
  // 21, and the last ends at 33 + 5 = 38, covering skills 0 to 37.
  const struct {
    const char* group;
    int first;
    int count;
  } GROUPS[] = {{"weaponsGroup", 0, 6}, {"magicGroup", 6, 7}, {"farmingGroup", 13, 4},
                {"recipeGroup", 17, 4}, {"lifeGroup", 21, 4}, {"defenseGroup", 25, 8},
                {"otherGroup", 33, 5}};
  for (const auto& g : GROUPS) {
    for (int row = 0; row < g.count; ++row) {
      const int skill = g.first + row;
      SCOPED_TRACE(skill);
      // Skill bindings follow the 14 character ones, so skill 32, row 7 of "defenseGroup", is
      // binding 46.
      LabeledEdit* box = m_bindings.At(14 + skill)->Box();
      EXPECT_EQ(box->parent()->objectName(), QLatin1String(g.group));
      const QWidget* group = box->parentWidget();
      EXPECT_EQ(box->geometry(),
                QRect(group->contentsRect().topLeft() + QPoint(100, 10 + 25 * row), QSize(60, 23)));
      box->setText(QStringLiteral("65536"));
      emit box->Committed();
      EXPECT_EQ(m_model.Skills[skill].Level, 0);
      // Gives each skill a different level, from 100 to 137.
      box->setText(QString::number(skill + 100));
      emit box->Committed();
      EXPECT_EQ(m_model.Skills[skill].Level, skill + 100);
    }
  }
  // Ties captions to bindings at the first skill, the last (14 + 37 = 51) and the end of the
  // defense group.
  EXPECT_EQ(BoxByCaption(&m_skill_tab, QStringLiteral("Short Sword")), m_bindings.At(14)->Box());
  EXPECT_EQ(BoxByCaption(&m_skill_tab, QStringLiteral("Bartering")), m_bindings.At(51)->Box());
  EXPECT_EQ(BoxByCaption(&m_skill_tab, QStringLiteral("Resist Knockout")),
            m_bindings.At(14 + 32)->Box());
}

TEST_F(CharacterPagesTest, RefreshShowsEveryValue) {
  // Written past the bindings, so the boxes can learn of these values only through the refresh
  // calls. The largest longword must show as unsigned, not as -1.
  m_model.VitMod = 11;
  m_model.IntMod = 22;
  m_model.Level = 0xFFFFFFFF;
  m_model.RpMod = 65535;
  m_model.Skills[37].Level = 99;
  m_character.RefreshAfterLoad(false);
  m_skills.RefreshAfterLoad();
  EXPECT_EQ(BoxByCaption(&m_character_tab, QStringLiteral("Vit Mod"))->text(), "11");
  EXPECT_EQ(BoxByCaption(&m_character_tab, QStringLiteral("Int Mod"))->text(), "22");
  EXPECT_EQ(BoxByCaption(&m_character_tab, QStringLiteral("Level"))->text(), "4294967295");
  EXPECT_EQ(BoxByCaption(&m_character_tab, QStringLiteral("RP Mod"))->text(), "65535");
  EXPECT_EQ(BoxByCaption(&m_skill_tab, QStringLiteral("Bartering"))->text(), "99");
  EXPECT_EQ(BoxByCaption(&m_skill_tab, QStringLiteral("Fist"))->text(), "0");
}

TEST_F(CharacterPagesTest, ExtraOrdersFollowsTheSystemSave) {
  auto* group = FindWidget<QGroupBox>(&m_character_tab, "extraOrdersGroup");
  auto* active = FindWidget<QCheckBox>(&m_character_tab, "extraOrdersCheckBox");
  ASSERT_TRUE(group && active);
  // Asks for isHidden rather than isVisible, because the tab itself is never shown and isVisible
  // would be false in either state.
  EXPECT_TRUE(group->isHidden());
  EXPECT_EQ(active->text(), QStringLiteral("Active"));

  m_model.ExtraOrders = 1;
  m_character.RefreshAfterLoad(true);
  EXPECT_FALSE(group->isHidden());
  EXPECT_TRUE(active->isChecked());
  active->click();  // the user clears it
  EXPECT_EQ(m_model.ExtraOrders, 0);
  active->click();
  EXPECT_EQ(m_model.ExtraOrders, 1);

  // A load without a system save hides the group; the box keeps its state.
  m_model.ExtraOrders = 0;
  m_character.RefreshAfterLoad(false);
  EXPECT_TRUE(group->isHidden());
  // Still ticked although the model now holds 0, which shows that this load did not copy the value
  // into the box.
  EXPECT_TRUE(active->isChecked());
}

TEST_F(CharacterPagesTest, BulkButtonsAndDoneLabelsArePlaced) {
  // Positions are relative to each widget's parent and fixed one by one, not derived: the first
  // label starts 7 pixels below its button (56 + 25 = 81, then 88), the other two 15 below theirs.
  const struct {
    const char* button;
    const char* caption;
    QRect button_rect;
    const char* label;
    QRect label_rect;
  } CASES[] = {
      {"maxPeopleFpButton",
       "Max FP for people",
       {520, 56, 138, 25},
       "maxPeopleFpDoneLabel",
       {560, 88, 50, 25}},
      {"maxAnimalFpButton",
       "Max FP for animals",
       {520, 136, 138, 25},
       "maxAnimalFpDoneLabel",
       {560, 176, 50, 25}},
      {"maxFieldStatsButton",
       "Max Field Stats",
       {520, 224, 138, 25},
       "maxFieldStatsDoneLabel",
       {560, 264, 50, 25}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.button);
    auto* button = FindWidget<QPushButton>(&m_character_tab, c.button);
    auto* label = FindWidget<QLabel>(&m_character_tab, c.label);
    ASSERT_TRUE(button && label);
    EXPECT_EQ(button->text(), QLatin1String(c.caption));
    EXPECT_EQ(button->geometry(), c.button_rect);
    EXPECT_EQ(label->text(), QStringLiteral("Done"));
    EXPECT_EQ(label->geometry(), c.label_rect);
    EXPECT_TRUE(label->isHidden());
  }
}

}  // namespace
}  // namespace zq8::gui
