// Where the windows of the editors running on the desktop are, so that a second editor (a second
// save opened from the file manager) puts its window where it hides none of them.
#pragma once

#include <QLockFile>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace zq8::gui {

/// Each running editor holds a numbered place: a lock file while it runs, and beside it the
/// window's frame on the screen, written whenever the window moves.
class WindowPlaces final {
 public:
  /// The folder of places: "zq8-save-editor/windows" in the user's runtime folder.
  static QString DefaultFolder();
  explicit WindowPlaces(const QString& folder = DefaultFolder());
  ~WindowPlaces();

  /// The frames of the other editors' windows that still run.
  std::vector<QRect> Others() const;
  /// Records this editor's window frame.
  void Record(const QRect& frame);

 private:
  QString m_folder;
  int m_number = -1;  // this editor's place; -1 when none could be held
  std::unique_ptr<QLockFile> m_lock;
};

/// Where a window of `size` goes on `screen`: at `wanted` when that hides none of `others`,
/// otherwise at the place nearest to it that hides none; where every place hides some, at the
/// one that hides the least of them and leaves their title bars in sight where it can.
QPoint PlaceAmong(const QPoint& wanted, const QSize& size, const QRect& screen,
                  const std::vector<QRect>& others);

}  // namespace zq8::gui
