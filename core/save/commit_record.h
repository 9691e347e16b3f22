// The record of a save in progress, which lets any later run finish or undo an interrupted save.
//
// Before the first file of a save is replaced, a small text file ".zq8-commit" is written and
// flushed in the save's real folder (or, when that folder refuses new files, in the user's backup
// folder of it, see FolderStateOf), where every program that saves there finds it, whatever its
// home folder. It names, for each file, where the complete new contents wait (a temporary file
// beside it, or a copy beside the record when it is written in place), the copy of its old
// contents beside the record, and the size and CRC-32 of both. It is removed when the last file
// is in place. A run that finds one checks it first (see ParseCommitRecord and the files it
// names); it finishes the save when every new file is complete, and otherwise puts every file back
// from its copy: the pair is wholly old or new. A record that fails a check is obeyed in nothing:
// it is set aside as ".zq8-commit-refused-…" and the run stops with a message.
#pragma once

#include <string>
#include <vector>

#include "core/save/commit_record_text.h"

namespace zq8 {

/// Where the record of a save folder is kept.
struct RecordPlace {
  std::string folder;         ///< the real folder of the saves
  std::string record_folder;  ///< the folder, or the user's backup folder of it
  std::string Record() const;
};

/// The place of the record a save into the real folder `folder` writes: the folder itself when
/// this user may add files to it, otherwise the user's backup folder of it.
RecordPlace RecordPlaceFor(const std::string& folder);

/// The record a save of `save_path` writes now (see RecordPlaceFor).
std::string CommitRecordOf(const std::string& save_path);

/// Writes the record (temporary file, flushed, renamed, folder flushed). Throws SaveFileError.
void WriteCommitRecord(const RecordPlace& place, const CommitRecord& record);

/// Removes the record. Throws SaveFileError.
void RemoveCommitRecord(const std::string& record);

/// Finishes or undoes the save interrupted in the real folder `folder`, when a record is there
/// or in the user's backup folder of it; the caller holds the save's exclusive lock. Returns what
/// was done as sentences ("finished an interrupted save of zq8a.sav and zq8s.sav"), none when
/// there was nothing to do. Throws RecordRefused, after setting the record aside, for a record
/// that fails a check, and SaveFileError, keeping the record, when neither the new nor the old
/// files can be had whole.
std::vector<std::string> FinishInterruptedCommit(const std::string& folder);

/// Whether a record waits for the real folder `folder`.
bool HasCommitRecordFor(const std::string& folder);
/// The same, cheaper, for any name of a folder: the user's backup folder is looked at only when
/// the user may not add files to the folder, where a record of this user would then be.
bool RecordMayWait(const std::string& folder);

/// Removes what runs killed while saving `names` in `place` left behind (their temporary files
/// and copies, and those of the record); the caller holds the save's lock and no record waits.
void RemoveLeftovers(const RecordPlace& place, const std::vector<std::string>& names);

/// For tests: a function called after each step of a save ("prepared", "recorded", "replaced"
/// once per file, "kept", "finished"), and of finishing one ("finishing", "restored" once per
/// file put in place, "kept" once per copy kept or removed); nullptr for none.
using CommitStepHook = void (*)(const char* step);
void SetCommitStepHook(CommitStepHook hook);
/// Calls the hook, if any, with `step`.
void CommitStep(const char* step);

}  // namespace zq8
