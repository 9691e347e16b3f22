// The editor's application style: the desktop's style, with pictures it rarely shows made late.
#pragma once

#include <QProxyStyle>

namespace zq8::gui {

/// A combo box with this property set to true drops its list down below itself, as a list box
/// does, instead of popping it up as a menu centred on the current entry.
constexpr const char* DROP_DOWN_LIST_PROPERTY = "zq8DropDownList";

/// The desktop's style, drawing exactly as it does. The menu bar's overflow button, which the
/// editor's fixed-width window never shows, gets an icon that reads its pictures only when first
/// drawn: reading them at start loads every image format plugin to identify one file. Combo boxes
/// marked with DROP_DOWN_LIST_PROPERTY drop their lists down.
class EditorStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* hint_return = nullptr) const override;
};

}  // namespace zq8::gui
