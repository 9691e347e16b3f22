// Icons that the base style makes only when something first asks to see them, and check boxes
// whose edge shows on any palette.
#include "gui/common/editor_style.h"

#include <QAbstractItemView>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "gui/common/fixed_colours.h"

namespace zq8::gui {

namespace {

// WCAG's least contrast for the parts of a control that tell it is there.
constexpr double CONTROL_CONTRAST = 3.0;
// How deep into the box its edge is looked for.
constexpr int EDGE_DEPTH = 2;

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

EditorStyle::EditorStyle(QStyle* base)
    : QProxyStyle(base), m_layout_style(QStyleFactory::create(QStringLiteral("Fusion"))) {}

EditorStyle::~EditorStyle() = default;

int EditorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_ComboBoxFrameWidth:
    case PM_TabBarTabVSpace:
      return m_layout_style->pixelMetric(metric, option, widget);
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect EditorStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl sub_control, const QWidget* widget) const {
  if (control == CC_GroupBox && sub_control == SC_GroupBoxLabel) {
    // In the layout's place, as wide as the style's own title (some draw it bold).
    const QRect place = m_layout_style->subControlRect(control, option, sub_control, widget);
    const QRect own = QProxyStyle::subControlRect(control, option, sub_control, widget);
    return QRect(place.topLeft(), QSize(std::min(std::max(place.width(), own.width()),
                                                 option->rect.right() + 1 - place.left()),
                                        place.height()));
  }
  if (control == CC_GroupBox || control == CC_ComboBox)
    return m_layout_style->subControlRect(control, option, sub_control, widget);
  return QProxyStyle::subControlRect(control, option, sub_control, widget);
}

QRect EditorStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const {
  switch (element) {
    case SE_CheckBoxIndicator:
    case SE_CheckBoxContents:
    case SE_CheckBoxFocusRect:
    case SE_CheckBoxClickRect:
    case SE_PushButtonContents:
      return m_layout_style->subElementRect(element, option, widget);
    default:
      return QProxyStyle::subElementRect(element, option, widget);
  }
}

QSize EditorStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const {
  QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
  // A tab as wide as the style draws its caption, in a row no taller than the layouts allow for.
  if (type == CT_TabBarTab) {
    needed.setHeight(std::min(
        needed.height(), m_layout_style->sizeFromContents(type, option, size, widget).height()));
  }
  return needed;
}

void EditorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // A check box's parts where the layout's metrics put them: some styles place the caption by
  // measures of their own, which the layouts have no room for. The style draws the box.
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element == CE_CheckBox && button != nullptr) {
    QStyleOptionButton part = *button;
    part.rect = subElementRect(SE_CheckBoxIndicator, button, widget);
    drawPrimitive(PE_IndicatorCheckBox, &part, painter, widget);
    part.rect = subElementRect(SE_CheckBoxContents, button, widget);
    m_layout_style->drawControl(CE_CheckBoxLabel, &part, painter, widget);
    if (button->state.testFlag(State_HasFocus)) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(*button);
      focus.rect = subElementRect(SE_CheckBoxFocusRect, button, widget);
      drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void EditorStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  // Some styles draw an editable combo box's frame and arrow only at heights above the
  // layouts' 23 pixels: such a box is drawn as the metrics it was given draw it.
  const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (control == CC_ComboBox && combo != nullptr && combo->editable) {
    m_layout_style->drawComplexControl(control, option, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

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

namespace zq8::gui {

void EditorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element != PE_IndicatorCheckBox || option == nullptr ||
      !option->state.testFlag(State_Enabled) || option->rect.width() < 2 * EDGE_DEPTH ||
      option->rect.height() < 2 * EDGE_DEPTH)
    return;
  // A check box in a list lies on the list's colour, any other on the window's.
  const bool in_list = qobject_cast<const QAbstractItemView*>(widget) != nullptr;
  const QColor background = option->palette.color(in_list ? QPalette::Base : QPalette::Window);
  if (!EdgeIsFaint(*option, background, widget)) return;
  const QColor edge =
      ReadableShade(option->palette.color(QPalette::Mid), background, CONTROL_CONTRAST);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(QPen(edge, 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

bool EditorStyle::EdgeIsFaint(const QStyleOption& option, const QColor& background,
                              const QWidget* widget) const {
  const QPalette& palette = option.palette;
  const QString key = QStringLiteral("%1 %2 %3 %4 %5x%6 %7")
                          .arg(background.rgba())
                          .arg(palette.color(QPalette::Base).rgba())
                          .arg(palette.color(QPalette::Window).rgba())
                          .arg(palette.color(QPalette::WindowText).rgba())
                          .arg(option.rect.width())
                          .arg(option.rect.height())
                          .arg(static_cast<int>(option.state));
  const auto known = m_faint_edges.constFind(key);
  if (known != m_faint_edges.cend()) return *known;

  // The base style's box alone, on its background; then the strongest contrast along its edge.
  const QRect box(QPoint(EDGE_DEPTH, EDGE_DEPTH), option.rect.size());
  QImage image(box.size() + QSize(2 * EDGE_DEPTH, 2 * EDGE_DEPTH), QImage::Format_RGB32);
  image.fill(background);
  {
    QPainter painter(&image);
    painter.translate(box.topLeft() - option.rect.topLeft());
    baseStyle()->drawPrimitive(PE_IndicatorCheckBox, &option, &painter, widget);
  }
  const QRect inner = box.adjusted(EDGE_DEPTH, EDGE_DEPTH, -EDGE_DEPTH, -EDGE_DEPTH);
  double strongest = 1.0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) {
      if (inner.contains(x, y)) continue;
      strongest = std::max(strongest, Contrast(QColor::fromRgb(image.pixel(x, y)), background));
    }
  }
  const bool faint = strongest < CONTROL_CONTRAST;
  m_faint_edges.insert(key, faint);
  return faint;
}

}  // namespace zq8::gui
