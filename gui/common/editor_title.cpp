// The editor's title, translated with the application's other texts.
#include "gui/common/editor_title.h"

#include <QCoreApplication>
#include <QLatin1String>

namespace zq8::gui {

QString EditorTitle() {
  return QCoreApplication::translate("EditorApplication", "ZQ8 Save Editor - v%1")
      .arg(QLatin1String(ZQ8_VERSION));
}

}  // namespace zq8::gui
