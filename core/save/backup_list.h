// The backups kept of a main save, as the editor lists them: which there are, newest first, and
// their contents read without touching the backup folder.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8 {

/// One backup of a save file: its path and the time in its name.
struct BackupEntry {
  std::string path;
  std::string name;
  std::time_t time = 0;  // seconds since the epoch; the name gives it in UTC
};

/// The backups of the file at `save_path` (see BackupFolderOf), newest first: by sequence number,
/// then time, then the counter of the older names. Other files in the folder are left out. None
/// when the folder does not exist or cannot be read; nothing is created.
std::vector<BackupEntry> ListBackups(const std::string& save_path);

/// Reads a backup of a main save as a main save alone (no system save, no lock, nothing
/// finished or written). Throws SaveFileError for a file that is not regular, too short or too
/// long.
SaveImages ReadBackup(const std::string& path);

/// Whether the checksum stored in the main image matches its bytes.
bool MainChecksumMatches(const SaveImages& images);

/// Takes every value of the main save in `backup` into `model`; the values of the system save
/// (the Extra Orders flag) stay as they are.
void UnpackBackup(const SaveImages& backup, SaveModel& model);

}  // namespace zq8
