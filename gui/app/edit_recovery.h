// Unsaved edits kept on disk after every step, so that a killed or logged-out editor loses none.
#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/editing/unsaved_edits.h"
#include "core/save/save_files.h"

namespace zq8::gui {

class EditHistory;

/// Keeps the difference between the model and the open save's files in a recovery file of the
/// editor's data folder: written after each step of the history, once the event that made it is
/// handled and at most once a second (each write is flushed to the disk), removed when the edits
/// are saved, undone or discarded. A lock beside the file tells
/// other running editors that its edits are still being made.
class EditRecovery final : public QObject {
  Q_OBJECT
 public:
  EditRecovery(const SaveModel& model, EditHistory& history, QObject* parent);

  /// The folder of recovery files: "zq8-save-editor/recovery" in the user's data folder.
  static QString DefaultFolder();
  /// Tests keep their recovery files apart, and need not wait between writes.
  void SetFolder(const QString& folder) { m_folder = folder; }
  void SetWriteSpacing(int milliseconds) { m_spacing_ms = milliseconds; }

  /// After a load or a save: `path` and `base` are the open save's files and nothing is unsaved.
  /// The edits kept for the save open before are removed. False when another running editor
  /// keeps the edits of this save; they are then neither kept nor offered here.
  bool Follow(const QString& path, const SaveImages& base);
  /// Writes the recovery file now, or removes it when nothing is unsaved any more.
  void KeepNow();
  /// The user gave the edits up: the file goes, and comes back only with the next step.
  void Discard();

  /// The edits kept for the save at `path` (the same file, whatever its name), when this editor
  /// follows that save and may restore them.
  std::optional<UnsavedEdits> Find(const QString& path) const;
  /// The newest edits kept for any save that is still there and that no running editor keeps.
  std::optional<UnsavedEdits> Newest() const;
  /// Removes the recovery file of the save at `path` when no running editor keeps it.
  void Remove(const QString& path);
  /// Renames each recovery file that cannot be read (damaged, cut short) and that no running
  /// editor keeps to "….damaged", so that it is reported once and never offered again; returns
  /// the new names.
  QStringList SetAsideDamaged();
  /// The same for the recovery file of the save this editor follows, whose edits do not apply to
  /// it; returns the new name.
  QString SetAsideFollowed();

 signals:
  /// Keeping the edits failed (said once until it works again).
  void Failed(const QString& message);

 private:
  QString FileFor(const QString& real_path) const;
  void Write();

  const SaveModel& m_model;
  EditHistory& m_history;
  QString m_folder;
  QString m_path;  // the open save's real path; "" before a load
  SaveImages m_base;
  std::unique_ptr<QLockFile> m_lock;
  QTimer m_timer;
  QElapsedTimer m_since_write;  // since the last write of the file
  int m_spacing_ms = 1000;      // between two writes at the least
  bool m_written = false;       // the file holds edits this editor kept
  bool m_discarded = false;     // no file until the next step
  bool m_failing = false;
};

}  // namespace zq8::gui
