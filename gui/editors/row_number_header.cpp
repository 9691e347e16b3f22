// The numbered rows' header: one measurement for each count of digits.
#include "gui/editors/row_number_header.h"

#include <QFontMetricsF>
#include <algorithm>

namespace zq8::gui {

RowNumberHeader::RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
  // As QTableView's own vertical header: a click chooses the row, the current row's number is bold.
  setSectionsClickable(true);
  setHighlightSections(true);
}

bool RowNumberHeader::DigitsAreEquallyWide() const {
  if (m_style == style() && m_font == font()) return m_equal_digits;
  m_style = style();
  m_font = font();
  m_sizes.clear();
  // QHeaderView measures its sections in the bold face of the header's font.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetricsF metrics(bold);
  const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
  m_equal_digits = true;
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    if (metrics.horizontalAdvance(QChar(digit)) != zero) m_equal_digits = false;
  }
  return m_equal_digits;
}

QSize RowNumberHeader::sectionSizeFromContents(int logical_index) const {
  if (model() == nullptr) return QHeaderView::sectionSizeFromContents(logical_index);
  const QString label =
      model()->headerData(logical_index, orientation(), Qt::DisplayRole).toString();
  const bool number = !label.isEmpty() && std::all_of(label.begin(), label.end(), [](QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
  });
  if (!number || !DigitsAreEquallyWide())
    return QHeaderView::sectionSizeFromContents(logical_index);
  auto found = m_sizes.constFind(label.size());
  if (found == m_sizes.constEnd())
    found = m_sizes.insert(label.size(), QHeaderView::sectionSizeFromContents(logical_index));
  return *found;
}

}  // namespace zq8::gui
