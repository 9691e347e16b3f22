// The recent files are one list in QSettings, under the editor's own name.
#include "gui/app/recent_files.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace zq8::gui {

namespace {

const char* const KEY = "recentFiles";

// ~/.config/zq8-save-editor/zq8-editor.ini, or its place under XDG_CONFIG_HOME.
std::unique_ptr<QSettings> Settings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("zq8-save-editor"),
                                     QStringLiteral("zq8-editor"));
}

void Store(QStringList list) {
  while (list.size() > RECENT_FILE_COUNT) list.removeLast();
  Settings()->setValue(QLatin1String(KEY), list);
}

}  // namespace

void RecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList list = List();
  list.removeAll(absolute);
  list.prepend(absolute);
  Store(list);
}

void RecentFiles::Remove(const QString& path) {
  QStringList list = List();
  list.removeAll(path);
  Store(list);
}

QStringList RecentFiles::List() {
  return Settings()->value(QLatin1String(KEY)).toStringList();
}

}  // namespace zq8::gui
