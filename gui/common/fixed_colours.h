// Fixed background colours of the layout, each with text that reads on it under any desktop theme.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace zq8::gui {

/// Black or white, whichever stands out more against `background`.
QColor TextColourOn(const QColor& background);

/// The contrast ratio of two colours after WCAG: 1 for the same luminance to 21 for black on white.
double Contrast(const QColor& a, const QColor& b);

/// `wanted` when it reads well on `background`, otherwise the nearest shade of it, darker or
/// lighter, that does (a contrast of at least `least`: 7:1 for text, 3:1 for a control's edge).
QColor ReadableShade(const QColor& wanted, const QColor& background, double least = 7.0);

/// Fills `widget`'s `background_role` (Window for a panel, Base for an edit box) with `colour`
/// and gives the text drawn on it a colour that reads on it, in every colour group; disabled text
/// is a dimmer shade of the same. Children inherit both. Everything else stays the desktop's.
void SetFixedBackground(QWidget* widget, QPalette::ColorRole background_role, const QColor& colour);

/// Gives `widget` the desktop's own window colours again, below a parent with a fixed colour;
/// with `fill`, it paints its background in them too.
void FollowDesktopPalette(QWidget* widget, bool fill);

}  // namespace zq8::gui
