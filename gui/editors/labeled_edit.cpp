// The caption follows the box: placed to its left, vertically centred, with a 3-pixel gap.
// Typed text becomes an edit only by the user's own action.
#include "gui/editors/labeled_edit.h"

#include <QApplication>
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
  connect(this, &QLineEdit::textEdited, this, [this] { m_typed = true; });
  connect(this, &QLineEdit::returnPressed, this, &LabeledEdit::Commit);
}

void LabeledEdit::setVisible(bool visible) {
  QLineEdit::setVisible(visible);
  m_caption->setVisible(visible);
}

void LabeledEdit::Show(const QString& text) {
  m_typed = false;
  setText(text);
}

void LabeledEdit::Commit() {
  if (!m_typed) return;
  m_typed = false;
  emit Committed();
}

void LabeledEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A show that hides or disables the box takes the focus too; that is not the user leaving it.
  if (!ShowingScope::Active()) Commit();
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

void CommitFocusedBox() {
  if (auto* box = qobject_cast<LabeledEdit*>(QApplication::focusWidget())) box->Commit();
}

}  // namespace zq8::gui
