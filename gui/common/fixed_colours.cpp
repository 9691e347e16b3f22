// Text colours for fixed backgrounds, chosen by relative luminance so that any theme reads.
#include "gui/common/fixed_colours.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zq8::gui {

namespace {

// How much of the background a disabled text takes on: dimmer, still readable.
constexpr float DISABLED_BLEND = 0.4F;

// The relative luminance of a colour, 0 for black to 1 for white.
double Luminance(const QColor& colour) {
  const auto linear = [](float channel) {
    return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

QColor Blend(const QColor& from, const QColor& to, float part) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * part,
                          from.greenF() + (to.greenF() - from.greenF()) * part,
                          from.blueF() + (to.blueF() - from.blueF()) * part);
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColourOn(const QColor& background) {
  // Black stands out more exactly when (L + 0.05) / 0.05 > 1.05 / (L + 0.05).
  const double l = Luminance(background);
  return (l + 0.05) * (l + 0.05) > 0.05 * 1.05 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ReadableShade(const QColor& wanted, const QColor& background, double least) {
  constexpr int STEPS = 20;
  const QColor towards = TextColourOn(background);
  QColor shade = wanted;
  for (int step = 1; step <= STEPS && Contrast(shade, background) < least; ++step)
    shade = Blend(wanted, towards, static_cast<float>(step) / STEPS);
  return shade;
}

void SetFixedBackground(QWidget* widget, QPalette::ColorRole background_role,
                        const QColor& colour) {
  const QColor text = TextColourOn(colour);
  const QColor disabled_text = Blend(text, colour, DISABLED_BLEND);
  QPalette palette = widget->palette();
  palette.setColor(background_role, colour);
  // An edit box's typed and placeholder text lie on its Base; a panel's captions on its Window.
  const std::vector<QPalette::ColorRole> text_roles =
      background_role == QPalette::Base
          ? std::vector<QPalette::ColorRole>{QPalette::Text, QPalette::PlaceholderText}
          : std::vector<QPalette::ColorRole>{QPalette::WindowText};
  for (QPalette::ColorRole role : text_roles) {
    palette.setColor(role, text);
    palette.setColor(QPalette::Disabled, role, disabled_text);
  }
  widget->setPalette(palette);
}

void FollowDesktopPalette(QWidget* widget, bool fill) {
  const QPalette desktop = QApplication::palette();
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
      palette.setBrush(group, role, desktop.brush(group, role));
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(fill);
}

}  // namespace zq8::gui
