// Icons that the base style makes only when something first asks to see them.
#include "gui/app/editor_style.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <utility>

namespace zq8::gui {

namespace {

// Stands for the icon `make` returns, calling it when the icon is first painted or measured.
class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  QString iconName() override { return Icon().name(); }
  bool isNull() override { return Icon().isNull(); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (m_make) m_icon = std::exchange(m_make, nullptr)();
    return m_icon;
  }

  std::function<QIcon()> m_make;
  QIcon m_icon;
};

}  // namespace

int EditorStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* hint_return) const {
  if (hint == SH_ComboBox_Popup && widget != nullptr &&
      widget->property(DROP_DOWN_LIST_PROPERTY).toBool()) {
    return 0;
  }
  return QProxyStyle::styleHint(hint, option, widget, hint_return);
}

QIcon EditorStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
  const bool overflow_button =
      icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
  // Without an option the icon depends on nothing that may be gone when it is first drawn.
  if (!overflow_button || option != nullptr) return QProxyStyle::standardIcon(icon, option, widget);
  return QIcon(new DeferredIconEngine(
      [base = baseStyle(), icon] { return base->standardIcon(icon, nullptr, nullptr); }));
}

}  // namespace zq8::gui
