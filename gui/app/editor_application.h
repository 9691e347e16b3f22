// Application-wide settings of the editor: its font, its icon and its embedded pictures.
#pragma once

#include <QApplication>
#include <QFont>

namespace zq8::gui {

/// The window title before a save is loaded, and the title of the editor's message boxes:
/// "ZQ8 Save Editor - v0.0.8".
QString EditorTitle();

/// The editor's application: an error that escapes a command is reported in a message box and
/// ends that command, never the program.
class EditorApplication final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

/// Call once after the QApplication is made and before the main window is built.
void ConfigureEditorApplication(QApplication& app);

/// The font the page layouts were drawn for: a narrow 9-point sans-serif, an installed one of the
/// Arial-metric families where there is one.
QFont LayoutFont();

/// A font asked for by name, with the kind of font that stands in where it is not installed.
QFont FontWithFallback(const QString& family, QFont::StyleHint fallback, int pixel_size);

}  // namespace zq8::gui
