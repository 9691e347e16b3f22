// The editor's pictures live in a resource file of the static GUI library; it is registered here.
#include "gui/app/editor_application.h"

#include <QApplication>
#include <QIcon>

// Q_INIT_RESOURCE must run outside any namespace.
static void InitEditorResources() {
  Q_INIT_RESOURCE(editor);
}

namespace zq8::gui {

namespace {
// The page layouts were drawn for a narrow 9-point sans-serif font: the Arial-metric families
// keep every caption inside its box; any sans-serif stands in where none of them is installed.
constexpr int LAYOUT_FONT_POINTS = 9;
}  // namespace

void ConfigureEditorApplication(QApplication& app) {
  InitEditorResources();
  QFont font;
  font.setFamilies(
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
  font.setPointSize(LAYOUT_FONT_POINTS);
  font.setStyleHint(QFont::SansSerif);
  app.setFont(font);
  app.setWindowIcon(QIcon(QStringLiteral(":/zq8/icon.png")));
}

QFont FontWithFallback(const QString& family, QFont::StyleHint fallback, int pixel_size) {
  QFont font(family);
  font.setStyleHint(fallback);
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace zq8::gui
