// Replacing a set of files as one: all new, or all as they were, even across a crash.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/safe_write.h"
#include "core/save/save_lock.h"

namespace zq8 {

/// How a write treats the files it replaces.
struct WriteOptions {
  /// Keep a copy of each existing file in the backup folder once the save is committed.
  bool Backup = true;
  /// How long to wait for another program's save in the same folder.
  std::chrono::milliseconds LockWait = SAVE_LOCK_WAIT;
};

/// What a write did besides writing the files.
struct WriteResult {
  /// The backups made of the files replaced, main save first.
  std::vector<std::string> Backups;
  /// What was done with a save interrupted earlier in that folder (see FinishInterruptedCommit).
  std::vector<std::string> Recovered;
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

/// Replaces `files` as one, through the commit record at `record` (see commit_record.h); the
/// caller holds the folder's exclusive lock. New contents are written and flushed first, and a
/// copy of each old file is made; then the record; then each file is renamed into place or
/// written in place. A failure puts back the files already replaced and leaves no backup. Backups
/// are kept only with `options.Backup`. Throws SaveFileError.
WriteResult CommitFiles(const std::string& record, std::vector<PendingFile>& files,
                        const WriteOptions& options);

}  // namespace zq8
