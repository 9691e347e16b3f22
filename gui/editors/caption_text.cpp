#include "gui/editors/caption_text.h"

#include <QCoreApplication>
#include <string>

namespace zq8::gui {

QString CaptionText(std::string_view caption) {
  // translate() reads a terminated text; the core's captions are views.
  return QCoreApplication::translate("Caption", std::string(caption).c_str());
}

}  // namespace zq8::gui
