// The captions of the core's tables as the editor shows them.
#pragma once

#include <QString>
#include <string_view>

namespace zq8::gui {

/// A caption of the core's tables ("Money", "Short Sword", "Backpack") as the editor shows it:
/// translated in the context "Caption", where the core marks its captions (CAPTION_MARK), and as
/// written when no translation has it.
QString CaptionText(std::string_view caption);

}  // namespace zq8::gui
