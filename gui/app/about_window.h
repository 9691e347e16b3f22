// The About window: a picture with a credit over it; a click on the picture closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace zq8::gui {

class AboutWindow final : public QDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateWidgets();

  QLabel* m_picture = nullptr;
};

}  // namespace zq8::gui
