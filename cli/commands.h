// The commands of zq8-save. Each prints its result to standard output and returns the exit
// status; errors are thrown (CommandError, SaveFileError) before anything is written, except by
// the commands over several saves, which report each failed save on standard error and go on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/model_json.h"
#include "core/save/save_document.h"
#include "core/save/save_files.h"

namespace zq8 {

/// Writes "zq8-save: <message>" to standard error as one line (line ends become blanks).
void PrintError(std::string message);

/// Loads a save to read from, warning on standard error of each file whose checksum does not
/// match its bytes.
std::unique_ptr<SaveDocument> LoadDocumentToRead(const std::string& path);

/// Where a command that writes puts the save, and how.
struct WriteTarget {
  std::string out;  ///< the main save's new path; empty: the save itself
  WriteOptions options;
};

/// Prints every model value as one JSON object (with `names`, the names beside them).
int DumpCommand(const std::string& save, const ShownNames* names);
/// Prints the value of each path, one per line; a path naming a part of the model prints that
/// part as dump does.
int GetCommand(const std::string& save, const std::vector<std::string>& paths,
               const ShownNames* names);
/// Applies every PATH=VALUE, all or none, and writes the save to the target and the system save
/// beside it.
int SetCommand(const std::string& save, const std::vector<std::string>& assignments,
               const WriteTarget& target);
/// Applies the values of the JSON file `edits` (see MatchEdits) by the rules of set.
int ApplyCommand(const std::string& save, const std::string& edits, const WriteTarget& target);
/// Loads each save and writes it back without an edit, with the checksums recomputed; a line per
/// save. 0 when all were written, 2 when any failed.
int FixCommand(const std::vector<std::string>& saves, const WriteTarget& target);
/// A line per file; 0 when every stored checksum matches the computed one, 1 when one differs,
/// 2 when a save could not be read.
int CheckCommand(const std::vector<std::string>& saves);
/// A line per path whose values differ; 0 when none differ, 1 otherwise.
int DiffCommand(const std::string& first, const std::string& second, const ShownNames* names);

}  // namespace zq8
