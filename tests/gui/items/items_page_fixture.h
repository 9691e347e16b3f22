// An Items page on a plain tab sheet, with a hand-made model and plain coloured icons.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "gui/editors/edit_history.h"
#include "gui/editors/labeled_edit.h"
#include "gui/items/item_grid.h"
#include "gui/items/items_page.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {

/// Icon k is one plain colour, so that a painted cell tells which icon it shows.
inline QRgb IconColour(int item_id) {
  // Item 1081 gives red 57, green 200 and blue 200. Green stays within one byte for ids below
  // 1536, well past the last icon.
  return qRgb(item_id % 256, 40 + item_id / 256 * 40, 200);
}

// Names reach id 1107 but icons stop at 1082, so the last 25 ids have a name and no icon. Item 0
// is the empty item.
inline GameData MakeGameData() {
  GameData data;
  for (int id = 0; id < 1108; ++id) data.ItemNames.push_back("Item " + std::to_string(id));
  data.ItemNames[0] = "Nothing";
  for (int id = 0; id < 1083; ++id) {
    data.ItemIcons.push_back(std::make_shared<const IconBitmap>(
        IconBitmap{8, 8, std::vector<uint32_t>(64, IconColour(id))}));
  }
  return data;
}

// Gives each test a fresh model, a page built on it and helpers that send mouse and key events to
// the page's widgets, which are found by object name.
class ItemsPageTest : public ::testing::Test {
 protected:
  static constexpr uint16_t TURNIP = 5;
  static constexpr uint16_t TOOL = 563;
  static constexpr uint16_t SPEAR = 400;
  static constexpr uint16_t SPELL = 1030;
  // Lies beyond both the names and the icons, so the page has to cope with an id it cannot look
  // up.
  static constexpr uint16_t UNKNOWN = 1500;

  ItemsPageTest() {
    SaveModel& model = *m_model;
    // The fields are item, amount, levels, crafted flag, quality and rarity; the levels beyond the
    // amount stay 0.
    model.Backpack[0] = {TURNIP, 3, {1, 5, 10}, 0, 0, 0};
    model.Backpack[3] = {TOOL, 1, {6}, 0, 0, 0};
    model.Backpack[5] = {TURNIP + 1, 2, {2, 2}, 0, 0, 0};
    model.Backpack[9] = {SPEAR, 1, {4}, 1, 98, 40};
    model.Backpack[10] = {UNKNOWN, 1, {3}, 0, 0, 0};
    // Ids repeat every 50 slots: slot 5 holds 705 and slot 989 holds 739, so a wrong cell usually
    // shows a wrong icon.
    for (int i = 0; i < 990; ++i) model.Storage[i] = {static_cast<uint16_t>(700 + i % 50), 1, {1}};
    model.Spellpack[0] = {SPELL, 4};
    model.Equipment[0] = {SPEAR + 1, 1, {7}, 0, 0, 0};
    m_tab.resize(750, 480);
    m_page = new ItemsPage(&m_tab, model, m_game_data, m_history);
    // The model is filled before this call, which makes the page show it and select the hand.
    m_page->RefreshAfterLoad();
    m_tab.show();
  }

  template <typename T>
  T* Find(const char* name) {
    // EXPECT is used because ASSERT cannot leave a function that returns a value; a wrong name is
    // reported, and the null pointer still reaches the caller.
    T* found = m_tab.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  ItemGrid* Grid(const char* scroll_box) {
    return qobject_cast<ItemGrid*>(Find<QScrollArea>(scroll_box)->widget());
  }
  // These grids sit inside their group box, without the scroll area that Grid looks for.
  ItemGrid* EquipmentGrid(const char* group_box) {
    return Find<QGroupBox>(group_box)->findChild<ItemGrid*>();
  }
  QComboBox* ItemBox() { return Find<QComboBox>("itemBox"); }
  LabeledEdit* Edit(const char* name) { return Find<LabeledEdit>(name); }
  QString NameOf(int item_id) { return QString::fromStdString(m_game_data.ItemNames[item_id]); }

  static QPoint Centre(ItemGrid* grid, int cell) { return grid->FrameRect(cell).center(); }
  /// The colour painted in the middle of a cell: its icon's.
  static QRgb IconPixel(ItemGrid* grid, int cell) {
    // grab paints the whole grid, including rows scrolled out of view, so cell coordinates can be
    // used as they are.
    return grid->grab().toImage().pixel(Centre(grid, cell));
  }
  static void Move(ItemGrid* grid, QPoint point) {
    QMouseEvent move(QEvent::MouseMove, point, grid->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
  }
  static void Leave(ItemGrid* grid) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid, &leave);
  }
  static void Press(ItemGrid* grid, QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(grid, button, {}, point);
    QTest::mouseRelease(grid, button, {}, point);
  }
  // Leaves the text uncommitted; a test that wants it applied has to press Enter or call Commit.
  static void Type(LabeledEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  // The order of these members matters: the page refers to the data, the model and the history,
  // and members are destroyed in reverse, so the tab sheet deletes the page first.
  GameData m_game_data = MakeGameData();
  std::unique_ptr<SaveModel> m_model = std::make_unique<SaveModel>();
  EditHistory m_history{*m_model, nullptr};
  QWidget m_tab;
  ItemsPage* m_page = nullptr;  // owned by the tab sheet
};

}  // namespace zq8::gui
