// The editor's application style: the desktop's style, with pictures it rarely shows made late.
#pragma once

#include <QHash>
#include <QProxyStyle>
#include <memory>

namespace zq8::gui {

/// A combo box with this property set to true drops its list down below itself, as a list box
/// does, instead of popping it up as a menu centred on the current entry.
constexpr const char* DROP_DOWN_LIST_PROPERTY = "zq8DropDownList";

/// The desktop's style, drawing exactly as it does. The menu bar's overflow button, which the
/// editor's fixed-width window never shows, gets an icon that reads its pictures only when first
/// drawn: reading them at start loads every image format plugin to identify one file. Combo boxes
/// marked with DROP_DOWN_LIST_PROPERTY drop their lists down. A check box whose edge the style
/// draws too faint to see on its background (a contrast under 3:1, as some styles do on a dark
/// palette) gets a clear edge drawn over it.
///
/// The pages' fixed places were drawn for compact metrics. Whatever the desktop's style, the parts
/// that decide whether a control fits its place (a group box's title and frame, the row of page
/// tabs, scroll bars, check box indicators, combo boxes) take their sizes from Fusion; the
/// desktop's style still draws them.
class EditorStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  explicit EditorStyle(QStyle* base = nullptr);
  ~EditorStyle() override;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* hint_return = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl sub_control, const QWidget* widget = nullptr) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget = nullptr) const override;

 private:
  /// Whether the base style draws this check box's edge with a contrast under 3:1 against
  /// `background`; measured once for each look of a box.
  bool EdgeIsFaint(const QStyleOption& option, const QColor& background,
                   const QWidget* widget) const;

  mutable QHash<QString, bool> m_faint_edges;
  std::unique_ptr<QStyle> m_layout_style;  // the metrics the layouts were drawn for
};

}  // namespace zq8::gui
