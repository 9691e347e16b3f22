// A one-line edit box with its caption label on the left, placed like the box itself.
#pragma once

#include <QLabel>
#include <QLineEdit>

namespace zq8::gui {

/// The box's geometry is the edit's own; the caption is a sibling label kept just left of it,
/// shown, hidden and enabled with the box. editingFinished() is the box's editing-done signal.
class LabeledEdit final : public QLineEdit {
  Q_OBJECT
 public:
  LabeledEdit(const QString& caption, QWidget* parent);

  QLabel* Caption() const { return m_caption; }
  void setVisible(bool visible) override;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceCaption();

  QLabel* m_caption;
};

}  // namespace zq8::gui
