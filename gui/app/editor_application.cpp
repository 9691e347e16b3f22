// The editor's pictures live in a resource file of the static GUI library; it is registered here.
#include "gui/app/editor_application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QTimer>
#include <exception>

#include "gui/common/editor_style.h"

// Q_INIT_RESOURCE must run outside any namespace.
static void InitEditorResources() {
  Q_INIT_RESOURCE(editor);
}

namespace zq8::gui {

using namespace Qt::Literals::StringLiterals;

namespace {
// The page layouts were drawn for a narrow 9-point sans-serif font: the Arial-metric families
// keep every caption inside its box; any sans-serif stands in where none of them is installed.
constexpr int LAYOUT_FONT_POINTS = 9;
}  // namespace

bool EditorApplication::notify(QObject* receiver, QEvent* event) {
  QString reason;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    reason = QString::fromLocal8Bit(error.what());
  } catch (...) {
    reason = QCoreApplication::translate("EditorApplication", "an unknown error");
  }
  // Shown once the event that failed is over, not from inside its delivery.
  QTimer::singleShot(0, this, [reason] {
    QMessageBox::critical(
        QApplication::activeWindow(), EditorTitle(),
        QCoreApplication::translate("EditorApplication", "The command could not be finished: %1")
            .arg(reason));
  });
  return false;
}

void ConfigureEditorApplication(QApplication& app) {
  InitEditorResources();
  QApplication::setStyle(new EditorStyle(QApplication::style()));
  app.setFont(LayoutFont());
  // Read as PNG outright: asking the image plugins which of them knows the file loads them all.
  QImageReader icon(QStringLiteral(":/zq8/icon.png"), "png");
  icon.setAutoDetectImageFormat(false);
  app.setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
}

QFont LayoutFont() {
  // Only the installed ones are named: a first choice that is missing would be looked up among
  // the desktop's substitutes for it, which costs more than the whole list. Nimbus Sans comes as
  // Type 1 fonts (foundry "urw") and as OpenType fonts of the same glyphs, which fontconfig lists
  // under the foundry "UKWN": FreeType opens the OpenType file in a tenth of the time.
  const QStringList wanted = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("Nimbus Sans")};
  QStringList installed;
  // A family that several foundries make is listed once for each, as "Family [foundry]".
  for (const QString& family : QFontDatabase::families()) {
    installed << family;
    if (family.contains(" ["_L1)) installed << family.section(" ["_L1, 0, 0);
  }
  QStringList families;
  for (const QString& family : wanted) {
    if (installed.contains(family, Qt::CaseInsensitive)) families << family;
  }
  QFont font;
  font.setFamilies(families.isEmpty() ? wanted : families);
  font.setPointSize(LAYOUT_FONT_POINTS);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont FontWithFallback(const QString& family, QFont::StyleHint fallback, int pixel_size) {
  QFont font(family);
  font.setStyleHint(fallback);
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace zq8::gui
