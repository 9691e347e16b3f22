// Replacing a set of files as one: all new, or all as they were, even across a crash.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/commit_record.h"
#include "core/save/safe_write.h"
#include "core/save/save_lock.h"

namespace zq8 {

/// How a write treats the files it replaces.
struct WriteOptions {
  /// Keep a copy of each existing file in the backup folder once the save is committed.
  bool Backup = true;
  /// How long to wait for another program's save in the same folder.
  std::chrono::milliseconds LockWait = SAVE_LOCK_WAIT;
  /// Write nothing, and keep no backup, when every file already holds exactly the new bytes.
  bool SkipUnchanged = false;
};

/// What a write did besides writing the files.
struct WriteResult {
  /// The backups made of the files replaced, main save first.
  std::vector<std::string> Backups;
  /// What was done with a save interrupted earlier in that folder (see FinishInterruptedCommit).
  std::vector<std::string> Recovered;
  /// What failed after the files were committed (a backup not kept, the record not removed):
  /// the save itself succeeded.
  std::vector<std::string> Warnings;
  /// With WriteOptions::SkipUnchanged: every file already held exactly the new bytes, and
  /// nothing was written.
  bool Unchanged = false;
};

/// One file a commit replaces: what lies there now, its old and new contents.
struct PendingFile {
  FileTarget target;
  const std::vector<uint8_t>* bytes = nullptr;  // the new contents, outliving the commit
  std::vector<uint8_t> old_bytes;
};

/// Examines the file at `path` (see ExamineTarget) and reads what it holds now; `max_size` and
/// `what` as for ReadRegularFile. Throws SaveFileError.
PendingFile ExaminePending(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::size_t max_size, const char* what);

/// Replaces `files`, all in the real folder `place.folder`, as one, through the commit record of
/// `place` (see commit_record.h); the caller holds the save's exclusive lock. New contents are
/// written and flushed first, and a copy of each old file is made beside the record (another
/// name of the old file, where it is renamed over; a copy, where it is written in place); then
/// the record; then each file is renamed into place or written in place. A failure puts back the
/// files already replaced and leaves no backup. Backups are kept only with `options.Backup`.
/// Throws SaveFileError before the files are committed; what fails after is a warning.
WriteResult CommitFiles(const RecordPlace& place, std::vector<PendingFile>& files,
                        const WriteOptions& options);

}  // namespace zq8
