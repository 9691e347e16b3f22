// Our temporary files beside a file: their names, writing one flushed, and clearing leftovers.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zq8 {

/// The files a save keeps for a file NAME while it replaces it: the new contents beside it
/// (".NAME.zq8-tmp-XXXXXX"), and, in the folder of the save's record, the new contents waiting to
/// be written over it in place (".NAME.zq8-new-XXXXXX") and a copy of its old contents
/// (".NAME.zq8-old-XXXXXX").
enum class WorkFile { Temporary, NewContents, OldContents };

/// The name pattern of our temporary files beside `path`: ".NAME.zq8-tmp-XXXXXX".
std::string TemporaryPattern(const std::string& path, WorkFile kind = WorkFile::Temporary);

/// Whether `name`, a name in the folder of `path`, is one of our temporary files of `path`.
bool IsTemporaryOf(const std::string& name, const std::string& path,
                   WorkFile kind = WorkFile::Temporary);

/// The names in a folder (without "." and ".."); none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

/// Removes leftover temporary files of `path` (exactly our pattern for that name); errors ignored.
void RemoveStaleTemporaries(const std::string& path);

/// Flushes the folder holding `path`, so that a rename in it lasts; errors ignored.
void SyncFolderOf(const std::string& path);

/// Creates a temporary file beside `path` named after TemporaryPattern, its name in `temp`;
/// returns its descriptor, or -1 with errno set when the folder refuses it.
int CreateTemporary(const std::string& path, std::string& temp,
                    WorkFile kind = WorkFile::Temporary);

/// Fills the new temporary file `temp` open at `fd` with `bytes` and permission bits `mode`,
/// flushes and closes it; on failure removes it and throws SaveFileError naming `path`.
void FillTemporary(int fd, const std::string& temp, const std::string& path,
                   const std::vector<uint8_t>& bytes, mode_t mode);

/// Writes `bytes` into a new temporary file beside `path` with permission bits `mode`, flushed
/// and closed, and returns its name. Throws SaveFileError naming the folder, leaving no temporary
/// file.
std::string WriteTemporaryBeside(const std::string& path, const std::vector<uint8_t>& bytes,
                                 mode_t mode, WorkFile kind = WorkFile::Temporary);

}  // namespace zq8
