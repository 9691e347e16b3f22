// The editor's name as its windows and message boxes show it.
#pragma once

namespace zq8::gui {

/// The window title before a save is loaded, and the title of the editor's message boxes.
constexpr const char* EDITOR_TITLE = "ZQ8 Save Editor - v" ZQ8_VERSION;

}  // namespace zq8::gui
