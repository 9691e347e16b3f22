// Bound boxes: placement, refresh, and the commit rules for word and longword values.
#include "gui/editors/value_bindings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "gui/editors/edit_history.h"

namespace zq8::gui {
namespace {

class ValueBindingsTest : public ::testing::Test {
 protected:
  ValueBindingsTest() {
    m_group.setGeometry(0, 0, 200, 225);
    m_word_box = m_bindings.AddValueEdit(QStringLiteral("Word"), &m_group, 100, 30, 15);
    m_long_box = m_bindings.AddValueEdit(QStringLiteral("Long"), &m_group, 100, 30, 40);
    m_bindings.BindWord(0, m_word);
    m_bindings.BindLongWord(1, m_long);
  }

  QGroupBox m_group{QStringLiteral("Group")};
  SaveModel m_model;
  EditHistory m_history{m_model, nullptr};
  ValueBindings m_bindings{m_history};
  LabeledEdit* m_word_box;
  LabeledEdit* m_long_box;
  uint16_t m_word = 1234;
  uint32_t m_long = 1234;
};

TEST_F(ValueBindingsTest, BoxesArePlacedAndIndexedInCreationOrder) {
  const QPoint client = m_group.contentsRect().topLeft();
  EXPECT_EQ(m_word_box->geometry(), QRect(client.x() + 70, client.y() + 15, 100, 23));
  EXPECT_EQ(m_long_box->geometry(), QRect(client.x() + 70, client.y() + 40, 100, 23));
  m_group.show();  // captions are placed when their box is first shown
  EXPECT_LT(m_word_box->Caption()->geometry().right(), m_word_box->x());
  EXPECT_GT(m_word_box->Caption()->geometry().right(), m_word_box->x() - 10);
  EXPECT_LE(m_word_box->Caption()->y(), m_word_box->y() + 4);
  EXPECT_EQ(m_word_box->palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
  EXPECT_TRUE(m_word_box->text().isEmpty());
  ASSERT_EQ(m_bindings.Count(), 2);
  EXPECT_EQ(m_bindings.ValueEdits[0], m_word_box);
  EXPECT_EQ(m_bindings.Bindings[1].Control, m_long_box);
  EXPECT_EQ(m_bindings.Bindings[2].Kind, ValueKind::vkNone);
}

TEST_F(ValueBindingsTest, RefreshShowsUnsignedDecimal) {
  const struct {
    uint16_t word;
    uint32_t long_word;
    const char* word_text;
    const char* long_text;
  } CASES[] = {
      {0, 0, "0", "0"},
      {65535, 0xFFFFFFFF, "65535", "4294967295"},
      {7, 0x80000000, "7", "2147483648"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.long_text);
    m_word = c.word;
    m_long = c.long_word;
    m_bindings.SyncBinding(0, false);
    m_bindings.SyncBinding(1, false);
    EXPECT_EQ(m_word_box->text(), QLatin1String(c.word_text));
    EXPECT_EQ(m_long_box->text(), QLatin1String(c.long_text));
  }
}

// What a commit stores: accepted texts stay as typed, refused ones bring back the stored value.
struct CommitCase {
  const char* text;
  bool word_box;
  bool accepted;
  uint32_t stored;
};

const CommitCase COMMIT_CASES[] = {
    {"65535", true, true, 65535},    {"65536", true, false, 0},
    {"$FFFF", true, true, 65535},    {"4294967295", false, true, 4294967295u},
    {"4294967296", false, false, 0}, {"+7", false, true, 7},
    {"007", false, true, 7},         {" 7 ", false, true, 7},
    {"\t42\n", true, true, 42},      {"-0", false, false, 0},
    {"-1", true, false, 0},          {"$FF", false, true, 255},
    {"0xff", false, true, 255},      {"xFF", false, true, 255},
    {"0XfF", true, true, 255},       {"%101", false, true, 5},
    {"&17", false, true, 15},        {"&8", false, false, 0},
    {"%2", false, false, 0},         {"$", false, false, 0},
    {"0x", false, false, 0},         {"+", false, false, 0},
    {"", false, false, 0},           {"   ", true, false, 0},
    {"1 2", false, false, 0},        {"12a", false, false, 0},
    {"1.5", false, false, 0},        {"1e3", false, false, 0},
    {"++1", false, false, 0},        {"99999999999999999999", false, false, 0},
};

TEST_F(ValueBindingsTest, CommitStoresValidTextAsTypedAndRefusesTheRest) {
  for (const CommitCase& c : COMMIT_CASES) {
    SCOPED_TRACE(std::string("text '") + c.text + (c.word_box ? "' word" : "' longword"));
    m_word = 1234;
    m_long = 1234;
    LabeledEdit* box = c.word_box ? m_word_box : m_long_box;
    box->setText(QString::fromLatin1(c.text));
    m_bindings.ValueEdited(box);
    const uint32_t value = c.word_box ? m_word : m_long;
    EXPECT_EQ(value, c.accepted ? c.stored : 1234u);
    EXPECT_EQ(box->text(), c.accepted ? QString::fromLatin1(c.text) : QStringLiteral("1234"));
    EXPECT_EQ(c.word_box ? m_long : m_word, 1234u);  // the other value is untouched
  }
}

TEST_F(ValueBindingsTest, EnterAndFocusLossCommit) {
  m_group.show();
  QApplication::setActiveWindow(&m_group);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_group));
  m_word_box->setFocus();
  m_word_box->selectAll();
  QTest::keyClicks(m_word_box, QStringLiteral(" 42 "));
  QTest::keyClick(m_word_box, Qt::Key_Return);
  EXPECT_EQ(m_word, 42);
  EXPECT_EQ(m_word_box->text(), QStringLiteral(" 42 "));  // kept as typed until a refresh
  m_bindings.SyncBinding(0, false);
  EXPECT_EQ(m_word_box->text(), QStringLiteral("42"));

  m_long_box->setFocus();
  m_long_box->selectAll();
  QTest::keyClicks(m_long_box, QStringLiteral("12a"));
  m_word_box->setFocus();  // leaving a box with invalid text restores the stored value
  EXPECT_EQ(m_long, 1234u);
  EXPECT_EQ(m_long_box->text(), QStringLiteral("1234"));
}

TEST_F(ValueBindingsTest, UnboundBoxesAndOtherSendersAreIgnored) {
  LabeledEdit other(QStringLiteral("Other"), &m_group);
  other.setText(QStringLiteral("5"));
  m_bindings.ValueEdited(&other);
  m_bindings.ValueEdited(nullptr);
  m_bindings.ValueEdited(&m_group);
  EXPECT_EQ(other.text(), QStringLiteral("5"));

  // A box whose binding points nowhere shows and stores nothing.
  LabeledEdit* loose = m_bindings.AddValueEdit(QStringLiteral("Loose"), &m_group, 60, 40, 65);
  loose->setText(QStringLiteral("9"));
  m_bindings.ValueEdited(loose);
  m_bindings.SyncBinding(2, false);
  EXPECT_EQ(loose->text(), QStringLiteral("9"));
  EXPECT_EQ(m_word, 1234);
  EXPECT_EQ(m_long, 1234u);
}

}  // namespace
}  // namespace zq8::gui
