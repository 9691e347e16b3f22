// The caption follows the box: placed to its left, vertically centred, with a 3-pixel gap.
// Typed text becomes an edit only by the user's own action.
#include "gui/editors/labeled_edit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include "gui/editors/box_note.h"

namespace zq8::gui {

namespace {
constexpr int CAPTION_GAP = 3;
constexpr int REFUSED_FRAME_WIDTH = 2;
const QColor REFUSED_FRAME_COLOUR(0xD0, 0x00, 0x00);

enum class HistoryKey { None, Undo, Redo };

HistoryKey HistoryKeyOf(const QKeyEvent* key) {
  if (key->matches(QKeySequence::Undo)) return HistoryKey::Undo;
  if (key->matches(QKeySequence::Redo)) return HistoryKey::Redo;
  const QKeyCombination combination = key->keyCombination();
  if (combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
      combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
    return HistoryKey::Redo;
  }
  return HistoryKey::None;
}

}  // namespace

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : QLineEdit(parent), m_caption(new QLabel(caption, parent)) {
  m_caption->setBuddy(this);
  // Placed by the move and resize events that every widget receives when first shown, so that
  // boxes of pages not yet shown cost nothing here.
  connect(this, &QLineEdit::textEdited, this, [this] {
    m_typed = true;
    HideBoxNote(this);
    CheckTypedText();
  });
  connect(this, &QLineEdit::returnPressed, this, &LabeledEdit::Commit);
}

void LabeledEdit::setVisible(bool visible) {
  QLineEdit::setVisible(visible);
  m_caption->setVisible(visible);
}

void LabeledEdit::Show(const QString& text) {
  m_typed = false;
  SetRefused(false);
  HideBoxNote(this);
  setText(text);  // drops the text undo history too
}

void LabeledEdit::Commit() {
  if (!m_typed) return;
  m_typed = false;
  SetRefused(false);
  // The committed text stays as typed, but its typing is no longer the box's to undo.
  const int cursor = cursorPosition();
  setText(text());
  setCursorPosition(cursor);
  emit Committed();
}

void LabeledEdit::SetRefusalCheck(std::function<bool(const QString&)> refuses) {
  m_refuses = std::move(refuses);
}

void LabeledEdit::CheckTypedText() {
  SetRefused(m_typed && m_refuses && m_refuses(text()));
}

void LabeledEdit::ShowNote(const QString& note) {
  ShowBoxNote(this, note);
}

void LabeledEdit::SetRefused(bool refused) {
  if (m_refused == refused) return;
  m_refused = refused;
  update();
}

bool LabeledEdit::UndoesOwnTyping(const QKeyEvent* key) const {
  switch (HistoryKeyOf(key)) {
    case HistoryKey::Undo:
      return m_typed && isUndoAvailable();
    case HistoryKey::Redo:
      return m_typed && isRedoAvailable();
    case HistoryKey::None:
      break;
  }
  return false;
}

bool LabeledEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (HistoryKeyOf(key) != HistoryKey::None) {
      // Claimed, the key comes to keyPressEvent; left, it reaches the window's Undo or Redo.
      key->setAccepted(UndoesOwnTyping(key));
      return true;
    }
  }
  return QLineEdit::event(event);
}

void LabeledEdit::keyPressEvent(QKeyEvent* event) {
  const HistoryKey history_key = HistoryKeyOf(event);
  if (history_key == HistoryKey::None) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Never the box's own history of committed or shown text, even with no window action to take it.
  if (!UndoesOwnTyping(event)) {
    event->ignore();
    return;
  }
  if (history_key == HistoryKey::Undo) {
    undo();
  } else {
    redo();
  }
  event->accept();
}

void LabeledEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!m_refused) return;
  // A frame drawn over the style's own, so that the box keeps its colours.
  QPainter painter(this);
  QPen pen(REFUSED_FRAME_COLOUR, REFUSED_FRAME_WIDTH);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const int inset = REFUSED_FRAME_WIDTH / 2;
  painter.drawRect(rect().adjusted(inset, inset, -inset, -inset));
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
