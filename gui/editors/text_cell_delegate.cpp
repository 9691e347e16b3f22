// The text cells' delegate: the style draws the cell's background and selection, the delegate the
// text, laid out and placed as the style's own item drawing lays it out and places it.
#include "gui/editors/text_cell_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace zq8::gui {

namespace {

// The layouts kept are forgotten past this many (a table shows a few hundred texts at a time).
constexpr qsizetype MAX_KEPT = 4096;

// Whether the cell holds one line of text and nothing else, and is neither edited nor the current
// cell (whose focus frame some styles draw over the text).
bool IsOneLineOfText(const QStyleOptionViewItem& cell) {
  constexpr QStyleOptionViewItem::ViewItemFeatures OTHER_PARTS =
      QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
  return !(cell.features & OTHER_PARTS) && (cell.features & QStyleOptionViewItem::HasDisplay) &&
         !(cell.state & (QStyle::State_Editing | QStyle::State_HasFocus)) &&
         !cell.text.contains(QLatin1Char('\n')) && !cell.text.contains(QChar::LineSeparator);
}

// The colour the style's item drawing gives the text.
QColor TextColour(const QStyleOptionViewItem& cell) {
  QPalette::ColorGroup group = QPalette::Disabled;
  if (cell.state & QStyle::State_Enabled)
    group = cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
  return cell.palette.color(
      group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
}

}  // namespace

void TextCellDelegate::UseLook(const QFont& font, Qt::LayoutDirection direction) const {
  if (font == m_font && direction == m_direction && m_line_height > 0) return;
  m_font = font;
  m_direction = direction;
  const QFontMetricsF metrics(font);
  m_line_height = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
  m_prepared.clear();
  m_cuts.clear();
}

const QStaticText& TextCellDelegate::Prepared(const Line& line) const {
  const auto found = m_prepared.constFind(line);
  if (found != m_prepared.constEnd()) return *found;
  if (m_prepared.size() >= MAX_KEPT) m_prepared.clear();
  QStaticText prepared(line.Text);
  prepared.setTextFormat(Qt::PlainText);
  QTextOption text_option(Qt::Alignment::fromInt(line.Alignment));
  text_option.setWrapMode(QTextOption::ManualWrap);
  text_option.setTextDirection(m_direction);
  prepared.setTextOption(text_option);
  prepared.setTextWidth(line.Width);
  prepared.prepare(QTransform(), m_font);
  return *m_prepared.insert(line, prepared);
}

const TextCellDelegate::Cut& TextCellDelegate::CutTo(const QStyleOptionViewItem& cell,
                                                     const Line& line) const {
  const auto found = m_cuts.constFind(line);
  if (found != m_cuts.constEnd() && found->Mode == cell.textElideMode) return *found;
  if (m_cuts.size() >= MAX_KEPT) m_cuts.clear();
  Cut cut;
  cut.Mode = cell.textElideMode;
  // Whether the style would break the text into lines (and show the first with an ellipsis).
  if (cell.features & QStyleOptionViewItem::WrapText) {
    QTextLayout layout(line.Text, m_font);
    layout.setTextOption(QTextOption(Qt::Alignment::fromInt(line.Alignment)));
    layout.beginLayout();
    layout.createLine().setLineWidth(line.Width);
    cut.Wraps = layout.createLine().isValid();
    layout.endLayout();
  }
  cut.Text = QFontMetrics(m_font).elidedText(line.Text, cell.textElideMode, line.Width);
  return *m_cuts.insert(line, cut);
}

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (!IsOneLineOfText(cell)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  UseLook(cell.font, cell.direction);
  const QWidget* widget = cell.widget;
  const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // The text's place: the cell less the focus frame's margins; the line centred in it as the
  // cell's alignment asks.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect place = cell.rect.adjusted(margin, 0, -margin, 0);
  const QStaticText* shown = nullptr;
  QPoint top_left;
  if (!cell.text.isEmpty()) {
    if (m_line_height > place.height()) {
      QStyledItemDelegate::paint(painter, option, index);  // cut at the top and bottom
      return;
    }
    top_left = QStyle::alignedRect(cell.direction, cell.displayAlignment,
                                   QSize(place.width(), m_line_height), place)
                   .topLeft();
    Line line{cell.text, place.width(),
              static_cast<int>(QStyle::visualAlignment(cell.direction, cell.displayAlignment))};
    shown = &Prepared(line);
    if (shown->size().width() > place.width()) {
      const Cut& cut = CutTo(cell, line);
      if (cut.Wraps) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
      }
      line.Text = cut.Text;
      shown = &Prepared(line);
    }
  }

  cell.text.clear();
  cell.features &= ~QStyleOptionViewItem::HasDisplay;
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  if (shown == nullptr) return;
  painter->save();
  painter->setClipRect(cell.rect);
  painter->setPen(TextColour(cell));
  painter->setFont(m_font);
  painter->drawStaticText(top_left, *shown);
  painter->restore();
}

}  // namespace zq8::gui
