// A show never stores anything: a focused box that a load hides or disables commits nothing into
// the new save, and a save stores the typing that the focused box shows.
#include <QComboBox>
#include <QScrollArea>
#include <QTabWidget>

#include "core/save/save_document.h"
#include "gui/items/item_grid.h"
#include "tests/gui/app/main_window_fixture.h"

namespace zq8::gui {
namespace {

using test::FindWidget;

constexpr std::size_t ANIMAL_NAMES = 114096;  // name records, 36 bytes each
constexpr uint16_t TURNIP = 5;
constexpr uint16_t SPEAR = 400;

class ShowingNeverWritesTest : public MainWindowTest {
 protected:
  ShowingNeverWritesTest() { ShowActive(); }

  static SaveModel FreshLoad(const QString& path) {
    SaveDocument document;
    document.Load(QFile::encodeName(path).toStdString());
    return document.Model();
  }
  void ShowPage(int page) { FindWidget<QTabWidget>(&m_window, "mainTabs")->setCurrentIndex(page); }
  /// Types into a box and leaves it uncommitted, the cursor still in it.
  static void TypeOnly(LabeledEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    ASSERT_TRUE(box->hasFocus());
  }
  LabeledEdit* Edit(const char* name) { return FindWidget<LabeledEdit>(&m_window, name); }
  void ClickLeftCell(int cell) {
    auto* grid =
        qobject_cast<ItemGrid*>(FindWidget<QScrollArea>(&m_window, "leftGridArea")->widget());
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->FrameRect(cell).center());
  }
};

TEST_F(ShowingNeverWritesTest, ALoadDoesNotStoreWhatTheFocusedBoxHeld) {
  // The second save has no named animal, so its Stats boxes are disabled by the load.
  test::SaveFolder first;
  test::SaveFolder second;
  std::vector<uint8_t> image = second.Main();
  for (int i = 0; i < ANIMAL_COUNT; ++i) image[ANIMAL_NAMES + 36 * i] = 0;
  const QString second_path = second.Path(QStringLiteral("zq8a.sav"));
  test::WriteBytes(second_path, image);
  const SaveModel expected = FreshLoad(second_path);
  const QString first_path = first.Path(QStringLiteral("zq8a.sav"));

  const struct {
    const char* box;
    int page;
    const char* typed;  // nullptr: the cursor only
  } CASES[] = {
      {"Quality", 2, "77"}, {"Quality", 2, nullptr}, {"Amount", 2, "4"},
      {"Level", 4, "12"},   {"FP", 4, nullptr},      {"Level", 3, "3"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::string(c.box) + " on page " + std::to_string(c.page));
    ASSERT_TRUE(m_window.Commands().LoadSave(first_path));
    // The "Hand" slot shows a crafted spear, so that "Quality" and "Rarity" are shown.
    m_window.Document().Model().Equipment[0] = {SPEAR, 1, {4}, 1, 90, 90};
    m_window.ShowModel();
    ShowPage(c.page);
    LabeledEdit* box = nullptr;
    const QString caption = QLatin1String(c.box);
    for (auto* candidate : FindWidget<QTabWidget>(&m_window, "mainTabs")
                               ->currentWidget()
                               ->findChildren<LabeledEdit*>()) {
      if (candidate->Caption()->text() == caption && candidate->isEnabled()) box = candidate;
    }
    ASSERT_NE(box, nullptr);
    if (c.typed) {
      TypeOnly(box, QLatin1String(c.typed));
    } else {
      box->setFocus();
    }
    ASSERT_TRUE(m_window.Commands().LoadSave(second_path));
    const SaveModel& model = m_window.Document().Model();
    EXPECT_EQ(0, std::memcmp(&model.Equipment, &expected.Equipment, sizeof(model.Equipment)));
    EXPECT_EQ(0, std::memcmp(&model.Animals, &expected.Animals, sizeof(model.Animals)));
    EXPECT_EQ(0, std::memcmp(&model.People, &expected.People, sizeof(model.People)));
  }
}

TEST_F(ShowingNeverWritesTest, ASaveStoresTheTypingTheFocusedItemBoxShows) {
  test::SaveFolder folder;
  const QString path = folder.Path(QStringLiteral("zq8a.sav"));
  const struct {
    const char* box;
    ItemSlot slot;
    const char* typed;
    uint8_t ItemSlot::*field;
    uint8_t stored;
  } CASES[] = {
      {"amountEdit", {TURNIP, 3, {1, 1, 1}}, "4", &ItemSlot::Amount, 4},
      {"qualityEdit", {SPEAR, 1, {4}, 1, 90, 90}, "120", &ItemSlot::Quality, 120},
      {"rarityEdit", {SPEAR, 1, {4}, 1, 90, 90}, "150", &ItemSlot::Rarity, 150},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.box);
    ASSERT_TRUE(m_window.Commands().LoadSave(path));
    m_window.Document().Model().Backpack[0] = c.slot;
    m_window.ShowModel();
    ShowPage(2);
    ClickLeftCell(0);
    TypeOnly(Edit(c.box), QLatin1String(c.typed));
    ASSERT_TRUE(m_window.Commands().WriteSave(path));
    EXPECT_EQ(FreshLoad(path).Backpack[0].*c.field, c.stored);
    EXPECT_EQ(Edit(c.box)->text(), QLatin1String(c.typed));
  }
}

}  // namespace
}  // namespace zq8::gui
