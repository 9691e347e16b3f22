// A one-line edit box with its caption label on the left, placed like the box itself, and the
// rule by which typed text becomes an edit.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace zq8::gui {

/// While one of these lives, the window is showing the model: boxes that this hides, disables or
/// unfocuses commit nothing. Every routine that fills boxes from the model holds one.
class ShowingScope {
 public:
  ShowingScope() { ++s_depth; }
  ~ShowingScope() { --s_depth; }
  ShowingScope(const ShowingScope&) = delete;
  ShowingScope& operator=(const ShowingScope&) = delete;
  static bool Active() { return s_depth > 0; }

 private:
  static inline int s_depth = 0;
};

/// The box's geometry is the edit's own; the caption is a sibling label kept just left of it,
/// shown, hidden and enabled with the box.
///
/// Committed() is the box's editing-done signal. It follows only the user's own typing, and fires
/// once for it: on Enter, when the box loses the focus outside a show (a click elsewhere, Tab, a
/// page or window change), or through Commit(). Text put in by Show() is never committed, so the
/// owner stores the typed text into what the box showed when the user typed it.
///
/// Undo and redo keys (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) undo the box's own typing only while it holds
/// typing not yet committed; otherwise they are left to the window, whose undo is the save's.
/// While the box holds typed text that a commit would refuse, it is framed in red; a shown value
/// is never framed.
class LabeledEdit final : public QLineEdit {
  Q_OBJECT
 public:
  LabeledEdit(const QString& caption, QWidget* parent);

  QLabel* Caption() const { return m_caption; }
  void setVisible(bool visible) override;

  /// Shows a value: the text is replaced and whatever was typed is dropped.
  void Show(const QString& text);
  /// Whether the text holds typing that has not been committed yet.
  bool HasTypedText() const { return m_typed; }
  /// Emits Committed() when the text holds typing not yet committed.
  void Commit();
  /// Tells whether typed text would be refused; checked after each change the user types.
  void SetRefusalCheck(std::function<bool(const QString& text)> refuses);
  /// Checks the typed text again (the rule depends on more than this box).
  void CheckTypedText();
  /// Shows `note` beside the box for a moment, where it covers no other control (a value held at
  /// its limit, a refusal; the status line may be too narrow for the whole sentence).
  void ShowNote(const QString& note);
  /// Whether the box is framed in red: it holds typed text that a commit would refuse.
  bool IsMarkedRefused() const { return m_refused; }

 signals:
  void Committed();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceCaption();
  void SetRefused(bool refused);
  /// Whether the key undoes or redoes this box's own uncommitted typing.
  bool UndoesOwnTyping(const QKeyEvent* key) const;

  QLabel* m_caption;
  std::function<bool(const QString&)> m_refuses;
  bool m_typed = false;
  bool m_refused = false;
};

/// Commits the box that has the keyboard focus, when it is a LabeledEdit: what it shows is what
/// the user sees as stored.
void CommitFocusedBox();

}  // namespace zq8::gui
