// The text cells' delegate draws what QStyledItemDelegate draws; the numbered rows' header is as
// wide as QHeaderView's.
#include "gui/editors/text_cell_delegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>
#include <string>

#include "gui/editors/row_number_header.h"

namespace zq8::gui {
namespace {

// Names and numbers as the record tables show them, and texts the cells must cut or wrap.
std::unique_ptr<QStandardItemModel> Cells() {
  // Besides plain names there are escaped bytes, a lone backslash at the end of a text, and a text
  // that starts like an escape but has an M in place of the backslash. The long ones do not fit
  // columns of 90, 60 and 50 pixels.
  const QString TEXTS[][3] = {
      {"Moo", "0", "12"},
      {"", "4294967295", "7"},
      {"\\x8F\\xA2k\\x03\\xE9\\x10QQ\\xFF", "65535", ""},
      {"Big Moo the Second of Many", "150", "123456789012345"},
      {"MMMMMMMMMMMM", "1", "42"},
      {"\\xE9\\", "\\x8F\\xA2k\\x03\\xE9", "\\"},
      {"Mx8F\\xA2k\\x03\\xE9\\x10QQ\\xFF", "2", "3"},
  };
  auto model = std::make_unique<QStandardItemModel>(7, 3);
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 3; ++column) {
      auto* item = new QStandardItem(TEXTS[row][column]);
      // Column 0 keeps the default alignment, so the three columns cover left, right and centred
      // text.
      if (column == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (column == 2) item->setTextAlignment(Qt::AlignCenter);
      // The model takes ownership of the item.
      model->setItem(row, column, item);
    }
  }
  return model;
}

// Where two drawings differ: "same", or the box around the differing pixels.
std::string Difference(const QImage& a, const QImage& b) {
  // Must come first, since the loop below reads both images at the same coordinates.
  if (a.size() != b.size()) return "sizes differ";
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // Uniting with a null rectangle gives the other one, so the box starts at the first
      // differing pixel and grows from there.
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    }
  }
  if (box.isNull()) return "same";
  // Returned as text, so that a failed comparison prints where the drawings part.
  return QStringLiteral("differ in %1 x %2 pixels at %3, %4")
      .arg(box.width())
      .arg(box.height())
      .arg(box.x())
      .arg(box.y())
      .toStdString();
}

QImage Drawn(QTableView& view) {
  // Lets pending layout and style changes take effect before the picture is taken.
  QApplication::processEvents();
  view.viewport()->update();
  return view.viewport()->grab().toImage();
}

// Each case draws the same view first with the delegate it starts with, a QStyledItemDelegate, and
// then with TextCellDelegate. The pictures must agree pixel for pixel.
TEST(TextCellDelegateTest, CellsLookAsTheStandardDelegateDrawsThem) {
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(40, 90, 160));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  const struct {
    const char* style;
    bool dark;
    bool word_wrap;
    Qt::LayoutDirection direction;
    int row_height;
  } CASES[] = {
      {"Fusion", false, true, Qt::LeftToRight, 22},   // long texts with spaces wrapped by Qt
      {"Fusion", true, false, Qt::LeftToRight, 22},   // a dark palette; every long text cut
      {"Fusion", false, false, Qt::RightToLeft, 22},  // the ellipsis at the other end
      {"Windows", false, true, Qt::LeftToRight, 30},  // another style's margins
      {"Windows", true, false, Qt::LeftToRight, 8},   // too low for a line: cut at top and bottom
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.style << (c.dark ? " dark" : "") << " wrap " << c.word_wrap
                                    << " direction " << c.direction << " height " << c.row_height);
    // Declared before the view so that it outlives it: setStyle does not take ownership. The same
    // order keeps the model alive for the view.
    std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(c.style)));
    ASSERT_NE(style, nullptr);
    const auto model = Cells();
    QTableView view;
    view.setStyle(style.get());
    if (c.dark) view.setPalette(dark);
    view.setLayoutDirection(c.direction);
    view.setWordWrap(c.word_wrap);
    view.verticalHeader()->setDefaultSectionSize(c.row_height);
    view.setModel(model.get());
    view.setColumnWidth(0, 90);
    view.setColumnWidth(1, 60);
    view.setColumnWidth(2, 50);
    view.resize(320, 240);
    view.setCurrentIndex(model->index(2, 0));
    // Adds a second selected cell that is not the current one. It has to follow setCurrentIndex,
    // which replaces the selection; the drawing then holds current, selected and plain cells.
    view.selectionModel()->select(model->index(4, 1), QItemSelectionModel::Select);
    view.show();
    view.setFocus();
    QApplication::processEvents();

    // The reference must be taken before the delegate is replaced.
    const QImage standard = Drawn(view);
    // setItemDelegate does not take ownership; the view deletes the delegate as its parent.
    view.setItemDelegate(new TextCellDelegate(&view));
    EXPECT_EQ(Difference(Drawn(view), standard), "same");
    // Again, from the layouts kept by the first drawing.
    EXPECT_EQ(Difference(Drawn(view), standard), "same");
    // In another font the kept layouts are not used.
    QFont larger = view.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    view.setFont(larger);
    // The reference has to be drawn afresh, since the first one shows the smaller font.
    view.setItemDelegate(new QStyledItemDelegate(&view));
    const QImage standard_larger = Drawn(view);
    // Makes sure the new font really changed the drawing; otherwise the comparison after it would
    // prove nothing.
    EXPECT_NE(standard_larger, standard);
    view.setItemDelegate(new TextCellDelegate(&view));
    EXPECT_EQ(Difference(Drawn(view), standard_larger), "same");
  }
}

TEST(RowNumberHeaderTest, IsAsWideAsQtsHeaderAndBehavesAlike) {
  const struct {
    int rows;
    // The row counts go from one digit to four, with 9 and 10 on either side of a step in width.
    // The last case has names instead of numbers.
    bool numbered;
  } CASES[] = {{1, true}, {9, true}, {10, true}, {200, true}, {1200, true}, {12, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows" << (c.numbered ? "" : ", named"));
    QStandardItemModel model(c.rows, 1);
    if (!c.numbered) {
      // Row 0 is named W, row 1 WW and so on, so the last of the 12 rows is the widest.
      for (int row = 0; row < c.rows; ++row)
        model.setHeaderData(row, Qt::Vertical, QString(row + 1, QLatin1Char('W')));
    }
    QTableView plain;
    QTableView numbered;
    numbered.setVerticalHeader(new RowNumberHeader(&numbered));
    // Both views share one model, so only the header class can make their widths differ.
    for (QTableView* view : {&plain, &numbered}) view->setModel(&model);
    EXPECT_EQ(numbered.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
    // QTableView turns these two on for its own header, but a plain QHeaderView has them off, so
    // the replacement must set them itself.
    EXPECT_TRUE(numbered.verticalHeader()->sectionsClickable());
    EXPECT_TRUE(numbered.verticalHeader()->highlightSections());
    // Measured again in another font.
    QFont larger = plain.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    // At twice the size, a width remembered from the first font would no longer match.
    for (QTableView* view : {&plain, &numbered}) view->setFont(larger);
    EXPECT_EQ(numbered.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
  }
}

}  // namespace
}  // namespace zq8::gui
