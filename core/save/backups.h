// Copies of save files kept before they are replaced, outside the save's folder.
//
// BackupRoot()/<folder>/<file name>/<UTC time><extension>, for example
// ~/.local/share/zq8-save-editor/backups/_home_me_saves/zq8a.sav/2026-12-16T08-15-02Z.sav.
// <folder> is the absolute folder of the save with each '/' written '_' (and '_' and '%' written
// %5F and %25, so that two folders never share a name); a folder too long for one name keeps its
// end behind a hash of the whole path. A second copy within the same second gets "-2", "-3", ...
// after the time. The newest BACKUPS_KEPT copies of each file are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zq8 {

constexpr std::size_t BACKUPS_KEPT = 50;

/// The folder holding all backups: $XDG_DATA_HOME/zq8-save-editor/backups when XDG_DATA_HOME is
/// an absolute path, otherwise ~/.local/share/zq8-save-editor/backups. It may not exist yet.
/// Throws SaveFileError when no home folder is known.
std::string BackupRoot();

/// The folder holding the backups of the file at `save_path` (symbolic links followed when the
/// file exists; a relative path taken from the working folder). It may not exist yet.
std::string BackupFolderOf(const std::string& save_path);

/// Copies `bytes`, the present contents of the file at `real_path`, into a new backup of it
/// (written, flushed, renamed into place), prunes its oldest backups beyond BACKUPS_KEPT and
/// returns the backup's path. Throws SaveFileError naming the file and the backup folder.
std::string BackupFile(const std::string& real_path, const std::vector<uint8_t>& bytes);

}  // namespace zq8
