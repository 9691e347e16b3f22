// From the Items page to the disk: an item picked and edited in the window reaches its slot's
// bytes, and no other byte of the save changes.
#include <QComboBox>
#include <QScrollArea>

#include "gui/items/item_grid.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

constexpr std::size_t BACKPACK_SLOT_3 = 23512 + 3 * 28;  // full slots of 28 bytes
constexpr std::size_t SPELLPACK_SLOT_2 = 25192 + 2 * 2;  // two-byte slots
constexpr std::size_t CHECKSUM_END = 4;

class ItemsRoundTripTest : public MainWindowTest {
 protected:
  template <typename T>
  T* Find(const char* name) {
    return test::FindWidget<T>(&m_window, name);
  }
  void SelectLeftCell(int cell) {
    auto* grid = qobject_cast<ItemGrid*>(Find<QScrollArea>("leftGridArea")->widget());
    const QPoint centre = grid->FrameRect(cell).center();
    QTest::mousePress(grid, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, centre);
  }
  /// Chooses a type, lets the "Item" list drop down and picks its entry `row`.
  void Pick(int category, int row) {
    Find<QComboBox>("itemTypeBox")->setCurrentIndex(category);
    test::PickFromList(Find<QComboBox>("itemBox"), row);
  }
  void Commit(const char* edit, const QString& text) {
    auto* box = Find<LabeledEdit>(edit);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
};

TEST_F(ItemsRoundTripTest, APickedItemReachesItsSlotBytesAndNothingElseChanges) {
  const test::SaveFolder folder;
  ShowActive();
  ASSERT_TRUE(m_window.Commands().LoadSave(folder.Path(QStringLiteral("zq8a.sav"))));
  ASSERT_TRUE(m_window.Commands().WriteSave(folder.Path(QStringLiteral("before.sav"))));
  const std::vector<uint8_t> before = test::ReadBytes(folder.Path(QStringLiteral("before.sav")));

  SelectLeftCell(3);
  Pick(16, 2);  // "Food": item 134
  Commit("amountEdit", QStringLiteral("4"));
  QTest::mouseClick(Find<QWidget>("maxButton"), Qt::LeftButton);  // "Max": levels 10
  Find<QComboBox>("leftContainerBox")->setCurrentIndex(SPELLPACK);
  SelectLeftCell(2);
  Pick(13, 5);  // "Spells": item 1029, level 1 in a slot that held another level or nothing
  Commit("levelsEdit", QStringLiteral("7"));

  ASSERT_TRUE(m_window.Commands().WriteSave(folder.Path(QStringLiteral("after.sav"))));
  const std::vector<uint8_t> after = test::ReadBytes(folder.Path(QStringLiteral("after.sav")));
  ASSERT_EQ(after.size(), before.size());
  EXPECT_TRUE(m_errors.isEmpty());

  const std::size_t o = BACKPACK_SLOT_3;
  EXPECT_EQ(test::Word16(after, o), 134 | 4 << 11);
  EXPECT_EQ(after[o + 2] & 1, 0);  // not crafted
  EXPECT_EQ(after[o + 2] >> 1, before[o + 2] >> 1);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[o + 4 + i] & 0x0F, 9);                     // level 10, stored minus one
    EXPECT_EQ(after[o + 4 + i] >> 4, before[o + 4 + i] >> 4);  // the high nibble is kept
  }
  EXPECT_EQ(test::Word16(after, SPELLPACK_SLOT_2), 1029 | (7 - 1) << 11);

  // Every other byte, the checksum aside, is the same as in the save before the edits.
  for (std::size_t at = CHECKSUM_END; at < after.size(); ++at) {
    const bool in_backpack_slot = at >= o && at < o + 4 + 4;
    const bool in_spellpack_slot = at >= SPELLPACK_SLOT_2 && at < SPELLPACK_SLOT_2 + 2;
    if (!in_backpack_slot && !in_spellpack_slot) {
      ASSERT_EQ(after[at], before[at]) << at;
    }
  }
}

}  // namespace
}  // namespace zq8::gui
