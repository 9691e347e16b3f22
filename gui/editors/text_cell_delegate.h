// A delegate for table cells of one line of text that lays each text out once, not per drawing.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace zq8::gui {

/// Draws a cell of plain text exactly as QStyledItemDelegate does, at a fraction of the cost. The
/// style's item drawing lays a cell's text out four times each time it is drawn (for the places of
/// the check box, the icon and the text, then to draw it); this delegate lets the style draw the
/// cell without its text and draws the text from a layout kept for the next drawing. A text too
/// long for its cell is cut with an ellipsis as the style cuts it. Other cells (an icon, a check
/// box, a text of several lines or one the style would wrap, the current cell, a cell being
/// edited) are drawn by QStyledItemDelegate.
class TextCellDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  /// A text laid out on one line of a width, aligned in it.
  struct Line {
    QString Text;
    int Width = 0;
    int Alignment = 0;
    bool operator==(const Line&) const = default;
    friend size_t qHash(const Line& line, size_t seed = 0) {
      return qHashMulti(seed, line.Text, line.Width, line.Alignment);
    }
  };
  /// How a text too long for its cell is shown.
  struct Cut {
    Qt::TextElideMode Mode = Qt::ElideNone;
    bool Wraps = false;  // the style would break it into lines: drawn by the style
    QString Text;
  };

  /// The line laid out in the cells' font and direction, kept for the next drawing.
  const QStaticText& Prepared(const Line& line) const;
  /// How `line`'s text is cut to its width in `cell`, kept for the next drawing.
  const Cut& CutTo(const QStyleOptionViewItem& cell, const Line& line) const;
  /// Forgets the kept layouts when the cells' font or direction is another.
  void UseLook(const QFont& font, Qt::LayoutDirection direction) const;

  mutable QFont m_font;
  mutable Qt::LayoutDirection m_direction = Qt::LeftToRight;
  mutable int m_line_height = 0;
  mutable QHash<Line, QStaticText> m_prepared;
  mutable QHash<Line, Cut> m_cuts;
};

}  // namespace zq8::gui
