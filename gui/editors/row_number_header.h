// The vertical header of a table whose rows are numbered 1, 2, 3, …
#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>

namespace zq8::gui {

/// A vertical header whose labels are numbers. Qt sizes a header by asking the style for each of
/// up to 200 of its sections, twice while a window opens; when the font's digits are all equally
/// wide, every label of as many digits takes the same size, so the style is asked once for each
/// count of digits. Labels that are not plain numbers are measured as QHeaderView measures them.
class RowNumberHeader final : public QHeaderView {
  Q_OBJECT
 public:
  explicit RowNumberHeader(QWidget* parent);

 protected:
  QSize sectionSizeFromContents(int logical_index) const override;

 private:
  /// Whether the digits of the font the sections are measured in are all equally wide; forgets
  /// the sizes measured in another font or style.
  bool DigitsAreEquallyWide() const;

  mutable QFont m_font;                     // the sizes' font
  mutable const QStyle* m_style = nullptr;  // and style
  mutable bool m_equal_digits = false;
  mutable QHash<qsizetype, QSize> m_sizes;  // by the label's count of digits
};

}  // namespace zq8::gui
