// The files last loaded or saved, newest first, kept across runs.
#pragma once

#include <QStringList>

namespace zq8::gui {

constexpr int RECENT_FILE_COUNT = 8;

/// The list lives in the editor's settings file; every change is written at once.
class RecentFiles {
 public:
  /// Puts `path` (made absolute) first, without a second entry for it, and keeps the newest 8.
  static void Add(const QString& path);
  static void Remove(const QString& path);
  static QStringList List();
};

}  // namespace zq8::gui
