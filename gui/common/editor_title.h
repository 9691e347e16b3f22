// The editor's name as its windows and message boxes show it.
#pragma once

#include <QString>

namespace zq8::gui {

/// The window title before a save is loaded, and the title of the editor's message boxes:
/// "ZQ8 Save Editor - v0.0.8".
QString EditorTitle();

}  // namespace zq8::gui
