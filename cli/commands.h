// The commands of zq8-save. Each prints its result to standard output and returns the exit
// status; errors are thrown (CommandError, SaveFileError) before anything is written.
#pragma once

#include <string>
#include <vector>

namespace zq8 {

/// Prints every model value as one JSON object.
int DumpCommand(const std::string& save);
/// Prints the value of each path, one per line.
int GetCommand(const std::string& save, const std::vector<std::string>& paths);
/// Applies every PATH=VALUE, all or none, and writes the save to `out` (the save itself when
/// empty) and the system save beside it.
int SetCommand(const std::string& save, const std::vector<std::string>& assignments,
               const std::string& out);
/// Loads and writes back without an edit, with the checksums recomputed.
int FixCommand(const std::string& save, const std::string& out);
/// A line per file; 0 when every stored checksum matches the computed one, 1 otherwise.
int CheckCommand(const std::string& save);
/// A line per path whose values differ; 0 when none differ, 1 otherwise.
int DiffCommand(const std::string& first, const std::string& second);

}  // namespace zq8
