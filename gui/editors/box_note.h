// A short note beside a box (a refusal, a value held at its limit) that never lies over another
// control and never takes a click or the focus.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace zq8::gui {

/// The free place for a rectangle of `size` inside `area` that is nearest to `anchor` (below it
/// first, then beside or above it) and overlaps none of `taken`; an empty rectangle when there is
/// none.
QRect FreePlaceNear(const QRect& anchor, const QSize& size, const QRect& area,
                    const std::vector<QRect>& taken);

/// Shows `text` in the note of `box`'s window (a label named "boxNote") at the free place nearest
/// to the box, for a few seconds. Where every place would cover a control no note shows; the
/// status line carries the same sentence.
void ShowBoxNote(QWidget* box, const QString& text);
/// Hides the note when it was shown for `box`.
void HideBoxNote(const QWidget* box);

}  // namespace zq8::gui
