// Places a child in its parent's client area, the way the page layouts give their positions.
#pragma once

#include <QRect>
#include <QWidget>

namespace zq8::gui {

/// Sets `widget`'s geometry from a rectangle in its parent's client coordinates: inside a group
/// box they start below the title and inside the frame (the parent's contentsRect).
inline void SetClientGeometry(QWidget* widget, int left, int top, int width, int height) {
  const QPoint origin = widget->parentWidget()->contentsRect().topLeft();
  widget->setGeometry(origin.x() + left, origin.y() + top, width, height);
}

}  // namespace zq8::gui
