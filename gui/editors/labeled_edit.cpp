// The caption follows the box: placed to its left, vertically centred, with a 3-pixel gap.
#include "gui/editors/labeled_edit.h"

#include <QEvent>

namespace zq8::gui {

namespace {
constexpr int CAPTION_GAP = 3;
}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), m_caption(new QLabel(caption, parent)) {
  m_caption->setBuddy(this);
  // Placed by the move and resize events that every widget receives when first shown, so that
  // boxes of pages not yet shown cost nothing here.
}

void LabeledEdit::setVisible(bool visible) {
  QLineEdit::setVisible(visible);
  m_caption->setVisible(visible);
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  PlaceCaption();
}

void LabeledEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceCaption();
}

void LabeledEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) m_caption->setEnabled(isEnabled());
}

void LabeledEdit::PlaceCaption() {
  m_caption->adjustSize();
  const QRect box = geometry();
  m_caption->move(box.left() - CAPTION_GAP - m_caption->width(),
                  box.top() + (box.height() - m_caption->height()) / 2);
}

}  // namespace zq8::gui
