// The steps of a commit: new contents and old copies first, then the record, then the renames.
#include "core/save/save_commit.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <random>

#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/commit_record.h"
#include "core/save/path_parts.h"
#include "core/save/save_files.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

constexpr mode_t COPY_MODE = 0600;

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Another name, beside the record, for the old file that a rename is about to replace: its old
// contents stay without a byte copied. Empty when the file system refuses (another file system,
// or a file this user may not link).
std::string LinkOldFile(const std::string& real, const std::string& record_folder) {
  std::random_device random;
  static constexpr char LETTERS[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = TemporaryPattern(Join(record_folder, NamePart(real)), WorkFile::OldContents);
    for (auto c = name.end() - 6; c != name.end(); ++c) *c = LETTERS[random() % 62];
    if (::link(real.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

// A commit's files on their way: what replaces each and its line in the record.
struct Staging {
  RecordPlace place;
  std::vector<std::unique_ptr<PreparedReplacement>> prepared;
  CommitRecord record;

  std::string Staged(const CommitEntry& e) const {
    return Join(e.InPlace() ? place.record_folder : place.folder, e.staged);
  }
  std::string Copy(const CommitEntry& e) const { return Join(place.record_folder, e.copy); }

  // Removes the copies made for the commit: the new contents waiting beside the record, and the
  // old ones (those to keep are already renamed when `keep_backups`).
  void RemoveCopies(bool keep_backups) const {
    for (const CommitEntry& entry : record.entries) {
      if (entry.InPlace()) ::unlink(Staged(entry).c_str());
      if (!entry.copy.empty() && !(keep_backups && entry.copy_kept)) {
        ::unlink(Copy(entry).c_str());
      }
    }
  }
};

// Copies of the old files, then the new contents beside each target (or, for one written in
// place, beside the record).
void Stage(std::vector<PendingFile>& files, const WriteOptions& options, Staging& staging) {
  for (std::size_t k = 0; k < files.size(); ++k) {
    const PendingFile& file = files[k];
    CommitEntry& entry = staging.record.entries.emplace_back();
    // A zq8s.sav linked elsewhere keeps its name in the folder (see CommitFiles).
    const bool here = DirectoryPart(file.target.real) == Join(staging.place.folder, "");
    entry.target = NamePart(here ? file.target.real : file.target.given);
    entry.new_id = IdOf(*file.bytes);
    auto& prepared = staging.prepared.emplace_back(
        std::make_unique<PreparedReplacement>(file.target, *file.bytes));
    const std::string beside_record = Join(staging.place.record_folder, entry.target);
    entry.staged = prepared->InPlace()
                       ? NamePart(WriteTemporaryBeside(beside_record, *file.bytes, COPY_MODE,
                                                       WorkFile::NewContents))
                       : NamePart(prepared->TemporaryPath());
    if (!file.target.exists) continue;
    entry.old_exists = true;
    entry.old_id = IdOf(file.old_bytes);
    entry.copy_kept = options.Backup;
    if (entry.copy_kept) PrepareBackupFolder(file.target.real);
    std::string copy;
    if (!prepared->InPlace()) copy = LinkOldFile(file.target.real, staging.place.record_folder);
    if (copy.empty()) {
      copy = WriteTemporaryBeside(beside_record, file.old_bytes, COPY_MODE, WorkFile::OldContents);
    }
    entry.copy = NamePart(copy);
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
      if (const CommitEntry& entry = staging.record.entries[k]; !entry.copy.empty()) {
        report += ", its old bytes are in \"" + staging.Copy(entry) + "\"";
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

WriteResult CommitFiles(const RecordPlace& place, std::vector<PendingFile>& files,
                        const WriteOptions& options) {
  Staging staging;
  staging.place = place;
  staging.record.folder = place.folder;
  for (const PendingFile& file : files) {
    // A zq8s.sav that links elsewhere is named in the folder and replaced where it leads.
    const bool linked_system = NamePart(file.target.given) == SYSTEM_SAVE_NAME &&
                               DirectoryPart(file.target.given) == Join(place.folder, "");
    if (!linked_system && DirectoryPart(file.target.real) != Join(place.folder, "")) {
      throw SaveFileError("\"" + file.target.given + "\" is not in the folder \"" + place.folder +
                          "\" of the save");
    }
  }
  try {
    if (place.record_folder != place.folder) CreateFolders(place.record_folder);
    Stage(files, options, staging);
    CommitStep("prepared");
    WriteCommitRecord(place, staging.record);
  } catch (...) {
    staging.RemoveCopies(false);
    throw;
  }
  CommitStep("recorded");
  const std::string record = place.Record();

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
  SyncFolderOf(files[0].target.real);
  // The copies of the old files become backups while the record still stands: a run that finds
  // it finishes the save, backups included. From here on the save is done, and what fails is a
  // warning.
  WriteResult result;
  for (CommitEntry& entry : staging.record.entries) {
    if (!entry.copy_kept) continue;
    try {
      result.Backups.push_back(KeepBackup(Join(place.folder, entry.target), staging.Copy(entry)));
    } catch (const SaveFileError& error) {
      result.Warnings.push_back(error.what() + std::string("; it was saved without a backup"));
      entry.copy_kept = false;
    }
  }
  CommitStep("kept");
  try {
    RemoveCommitRecord(record);
  } catch (const SaveFileError& error) {
    result.Warnings.push_back(error.what());
  }
  CommitStep("finished");
  staging.RemoveCopies(true);
  return result;
}

}  // namespace zq8
