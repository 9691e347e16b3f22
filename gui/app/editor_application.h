// Application-wide settings of the editor: its font, its icon and its embedded pictures.
#pragma once

#include <QFont>

class QApplication;

namespace zq8::gui {

/// The window title before a save is loaded, and the title of the editor's message boxes.
constexpr const char* EDITOR_TITLE = "ZQ8 Save Editor - v0.0.8";

/// Call once after the QApplication is made and before the main window is built.
void ConfigureEditorApplication(QApplication& app);

/// A font asked for by name, with the kind of font that stands in where it is not installed.
QFont FontWithFallback(const QString& family, QFont::StyleHint fallback, int pixel_size);

}  // namespace zq8::gui
