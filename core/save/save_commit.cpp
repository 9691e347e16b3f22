// The steps of a commit: new contents and old copies first, then the record, then the renames.
#include "core/save/save_commit.h"

#include <unistd.h>

#include <memory>

#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/commit_record.h"
#include "core/save/path_parts.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

// A commit's files on their way: what replaces each and its line in the record.
struct Staging {
  std::vector<std::unique_ptr<PreparedReplacement>> prepared;
  std::vector<CommitEntry> entries;
  std::vector<bool> staged_copy;  // the new contents wait in the backup folder

  // Removes the copies made for the commit: the new contents waiting in the backup folder, and
  // the old ones (those to keep are already renamed when `keep_backups`).
  void RemoveCopies(bool keep_backups) const {
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const CommitEntry& entry = entries[k];
      if (k < staged_copy.size() && staged_copy[k]) ::unlink(entry.staged.c_str());
      if (!entry.backup.empty() && !(keep_backups && entry.backup_kept)) {
        ::unlink(entry.backup.c_str());
      }
    }
  }
};

// Copies of the old files, then the new contents beside each target (or, for one written in
// place, in its backup folder).
void Stage(std::vector<PendingFile>& files, const WriteOptions& options, Staging& staging) {
  for (const PendingFile& file : files) {
    CommitEntry& entry = staging.entries.emplace_back();
    entry.target = file.target.real;
    entry.new_id = IdOf(*file.bytes);
    entry.old_exists = file.target.exists;
    if (file.target.exists) {
      entry.old_id = IdOf(file.old_bytes);
      entry.backup = StageBackup(file.target.real, file.old_bytes);
      entry.backup_kept = options.Backup;
    }
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    auto& prepared = staging.prepared.emplace_back(
        std::make_unique<PreparedReplacement>(files[k].target, *files[k].bytes));
    staging.staged_copy.push_back(prepared->InPlace());
    staging.entries[k].staged = prepared->InPlace()
                                    ? StageNewContents(files[k].target.real, *files[k].bytes)
                                    : prepared->TemporaryPath();
  }
}

// Puts back the files up to `failed` that their commit changed (`failed` itself only when it was
// written in place in part); returns what a person needs to know about them, and whether all of
// them are back.
std::pair<std::string, bool> RestoreUpTo(std::vector<PendingFile>& files, Staging& staging,
                                         std::size_t failed) {
  std::string report;
  bool restored = true;
  for (std::size_t k = 0; k <= failed; ++k) {
    const PendingFile& file = files[k];
    PreparedReplacement& prepared = *staging.prepared[k];
    if (!prepared.Touched()) continue;
    try {
      prepared.Restore(file.old_bytes);
      report += "; \"" + file.target.given + "\" " +
                (file.target.exists ? "was put back as it was" : "was removed again");
    } catch (const SaveFileError& error) {
      restored = false;
      report += "; \"" + file.target.given + "\" could not be put back (" + error.what() + ")";
      if (!staging.entries[k].backup.empty()) {
        report += ", its old bytes are in \"" + staging.entries[k].backup + "\"";
      }
    }
  }
  return {report, restored};
}

}  // namespace

PendingFile ExaminePending(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::size_t max_size, const char* what) {
  PendingFile file{ExamineTarget(path), &bytes, {}};
  if (file.target.exists) file.old_bytes = ReadRegularFile(file.target.real, max_size, what);
  return file;
}

WriteResult CommitFiles(const std::string& record, std::vector<PendingFile>& files,
                        const WriteOptions& options) {
  Staging staging;
  try {
    Stage(files, options, staging);
    CommitStep("prepared");
    WriteCommitRecord(record, staging.entries);
  } catch (...) {
    staging.RemoveCopies(false);
    throw;
  }
  CommitStep("recorded");

  for (std::size_t k = 0; k < files.size(); ++k) {
    try {
      staging.prepared[k]->Commit();
    } catch (const SaveFileError& error) {
      const auto [report, restored] = RestoreUpTo(files, staging, k);
      if (restored) {
        // Every file is as it was: the record and the copies have done their part.
        try {
          RemoveCommitRecord(record);
          staging.RemoveCopies(false);
        } catch (const SaveFileError&) {
          // the next run finds the record and the files as they were
        }
      }
      throw SaveFileError(error.what() + report);
    }
    CommitStep("replaced");
  }
  for (std::size_t k = 0; k < files.size(); ++k) {
    const std::string& real = files[k].target.real;
    if (k == 0 || DirectoryPart(real) != DirectoryPart(files[0].target.real)) SyncFolderOf(real);
  }
  // The copies of the old files become backups while the record still stands: a run that finds
  // it finishes the save, backups included.
  WriteResult result;
  for (CommitEntry& entry : staging.entries) {
    if (!entry.backup_kept) continue;
    try {
      entry.backup = KeepBackup(entry.target, entry.backup);
      result.Backups.push_back(entry.backup);
    } catch (const SaveFileError&) {
      // The save itself is done; its old contents stay as a private copy, named in the record.
      entry.backup_kept = false;
      entry.backup.clear();
    }
  }
  CommitStep("kept");
  RemoveCommitRecord(record);
  CommitStep("finished");

  staging.RemoveCopies(true);
  for (const CommitEntry& entry : staging.entries) {
    RemoveStaleTemporaries(entry.target);  // under the folder's lock, held by the caller
  }
  return result;
}

}  // namespace zq8
