// The editor's style: the desktop's style with the overflow button's icon made late, and marked
// combo boxes that drop their lists down.
#include "gui/common/editor_style.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>
#include <memory>

#include "gui/items/item_list.h"

namespace zq8::gui {
namespace {

class EditorStyleTest : public ::testing::Test {
 protected:
  EditorStyleTest()
      : m_base(QStyleFactory::create(QApplication::style()->name())),
        m_style(std::make_unique<EditorStyle>(QStyleFactory::create(m_base->name()))) {}

  std::unique_ptr<QStyle> m_base;  // the same style as the one the editor's style stands on
  std::unique_ptr<EditorStyle> m_style;
};

QImage Painted(const QIcon& icon, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(QPoint(0, 0), size));
  return image;
}

TEST_F(EditorStyleTest, StandardIconsLookAsTheBaseStylesDo) {
  const struct {
    QStyle::StandardPixmap icon;
    const char* name;
  } CASES[] = {
      {QStyle::SP_ToolBarHorizontalExtensionButton, "horizontal overflow"},  // made late
      {QStyle::SP_ToolBarVerticalExtensionButton, "vertical overflow"},      // made late
      {QStyle::SP_MessageBoxWarning, "warning"},                             // passed through
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    const QIcon expected = m_base->standardIcon(c.icon);
    const QIcon icon = m_style->standardIcon(c.icon);
    ASSERT_FALSE(expected.isNull());
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 24), QSize(32, 32)}) {
      EXPECT_EQ(icon.actualSize(size), expected.actualSize(size)) << size.width();
      EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage()) << size.width();
      EXPECT_EQ(icon.pixmap(size, QIcon::Disabled).toImage(),
                expected.pixmap(size, QIcon::Disabled).toImage())
          << size.width();
      EXPECT_EQ(Painted(icon, size), Painted(expected, size)) << size.width();
    }
    // A copy of the icon, as a button keeps, draws the same.
    const QIcon copy = icon;
    EXPECT_EQ(copy.pixmap(16).toImage(), expected.pixmap(16).toImage());
  }
}

TEST_F(EditorStyleTest, OnlyMarkedComboBoxesDropTheirListsDown) {
  QComboBox marked;
  marked.setProperty(DROP_DOWN_LIST_PROPERTY, true);
  QComboBox plain;
  QStyleOptionComboBox option;
  option.initFrom(&plain);
  const int base_hint = m_base->styleHint(QStyle::SH_ComboBox_Popup, &option, &plain);
  EXPECT_EQ(m_style->styleHint(QStyle::SH_ComboBox_Popup, &option, &plain), base_hint);
  EXPECT_EQ(m_style->styleHint(QStyle::SH_ComboBox_Popup, &option, nullptr), base_hint);
  EXPECT_EQ(m_style->styleHint(QStyle::SH_ComboBox_Popup, &option, &marked), 0);
  // Other hints of a marked box are the base style's.
  EXPECT_EQ(m_style->styleHint(QStyle::SH_ComboBox_ListMouseTracking, &option, &marked),
            m_base->styleHint(QStyle::SH_ComboBox_ListMouseTracking, &option, &plain));
}

TEST_F(EditorStyleTest, AMarkedBoxOpensItsListBelowItselfWhateverEntryIsCurrent) {
  QWidget window;
  window.resize(300, 600);
  auto* box = new QComboBox(&window);
  box->setStyle(m_style.get());
  box->setGeometry(20, 280, 200, 23);
  for (int k = 0; k < 20; ++k) box->addItem(QStringLiteral("Entry %1").arg(k));
  SetDropDownLines(box, 8);  // marks the box (and, here, gives it a style of its own)
  box->setStyle(m_style.get());
  box->setCurrentIndex(15);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  box->showPopup();
  QWidget* list = box->view()->window();
  ASSERT_TRUE(list->isVisible());
  EXPECT_GE(list->geometry().top(), box->mapToGlobal(QPoint(0, box->height())).y() - 1);
  box->hidePopup();
}

}  // namespace
}  // namespace zq8::gui
