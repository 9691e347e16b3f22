// The record of a save in progress, which lets any later run finish or undo an interrupted save.
//
// Before the first file of a save is replaced, a small text file ".zq8-commit" is written and
// flushed in the backup folder of the save's folder (see FolderStateOf). It names, for each file,
// where the complete new contents wait (a temporary file beside it, or a private copy when it is
// written in place), the copy of its old contents and the size and CRC-32 of both. It is removed
// when the last file is in place. A run that finds one finishes the save when every new file is
// complete, and otherwise puts every file back from its copy: the pair is wholly old or new.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zq8 {

/// The size and whole-file CRC-32 of some contents.
struct ContentId {
  uint64_t size = 0;
  uint32_t crc = 0;
  bool operator==(const ContentId&) const = default;
};

/// The identity of `bytes`.
ContentId IdOf(const std::vector<uint8_t>& bytes);

/// One file replaced by a save.
struct CommitEntry {
  std::string target;  ///< the file replaced, links resolved
  std::string staged;  ///< where its complete new contents wait
  ContentId new_id;    ///< of the new contents
  bool old_exists = false;
  ContentId old_id;          ///< of the old contents, when the file existed
  std::string backup;        ///< the copy of the old contents, when the file existed
  bool backup_kept = false;  ///< a backup for the user; otherwise a private copy
};

/// The record of the folder holding the save at `save_path`.
std::string CommitRecordOf(const std::string& save_path);

/// Writes the record (temporary file, flushed, renamed, folder flushed). Throws SaveFileError.
void WriteCommitRecord(const std::string& record, const std::vector<CommitEntry>& entries);

/// Removes the record. Throws SaveFileError.
void RemoveCommitRecord(const std::string& record);

/// Finishes or undoes the save interrupted in the folder of `save_path`, when its record is there;
/// the caller holds the folder's exclusive lock. Returns what was done as sentences ("finished an
/// interrupted save of zq8a.sav and zq8s.sav"), none when there was nothing to do. Throws
/// SaveFileError, keeping the record, when neither the new nor the old files can be had whole.
std::vector<std::string> FinishInterruptedCommit(const std::string& save_path);

/// Whether the backup folder `state_folder` of a save folder (see FolderStateOf) holds a record.
bool HasCommitRecordIn(const std::string& state_folder);

/// For tests: a function called after each step of a save ("prepared", "recorded", "replaced"
/// once per file, "kept", "finished"); nullptr for none.
using CommitStepHook = void (*)(const char* step);
void SetCommitStepHook(CommitStepHook hook);
/// Calls the hook, if any, with `step`.
void CommitStep(const char* step);

}  // namespace zq8
