// Copies of save files kept before they are replaced, outside the save's folder.
//
// BackupRoot()/<folder>/<file name>/<sequence>_<UTC time><extension>, for example
// ~/.local/share/zq8-save-editor/backups/_home_me_saves/zq8a.sav/000042_2026-12-16T08-15-02Z.sav.
// <folder> is the absolute folder of the save with each '/' written '_' (and '_' and '%' written
// %5F and %25, so that two folders never share a name); a folder too long for one name keeps its
// end behind a hash of the whole path. The sequence number grows by one with each backup of a
// file, whatever the clock says, and orders the backups; names of the older form
// <UTC time>[-N]<extension> are understood as older than every numbered one. The newest
// BACKUPS_KEPT copies of each file are kept.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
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

/// The backup folder of the folder holding the save at `save_path` (links followed as in
/// BackupFolderOf): the parent of its files' backup folders. It holds the lock file where a folder
/// cannot be locked, and the record of a save into a folder that refuses new files.
std::string FolderStateOf(const std::string& save_path);
/// The same for the real folder `folder` itself (absolute, links resolved).
std::string FolderStateOfFolder(const std::string& folder);

/// Creates `folder` and the folders above it that are missing (mode 0700). Throws SaveFileError.
void CreateFolders(const std::string& folder);

/// Copies `bytes`, the present contents of the file at `real_path`, into a private copy in its
/// backup folder (written and flushed) and returns the copy's path; KeepBackup makes it a backup
/// once the save is committed. Leftover private copies of earlier runs are removed. Throws
/// SaveFileError naming the backup folder.
std::string StageBackup(const std::string& real_path, const std::vector<uint8_t>& bytes);

/// Creates the backup folder of the file at `real_path`, so that a save finds a place for its
/// backups before it replaces anything. Throws SaveFileError naming the backup folder.
void PrepareBackupFolder(const std::string& real_path);

/// Renames the private copy `staged` of the file at `real_path` to the next numbered backup (a
/// copy on another file system is copied, flushed and removed), prunes the oldest beyond
/// BACKUPS_KEPT and returns the backup's path. Throws SaveFileError.
std::string KeepBackup(const std::string& real_path, const std::string& staged);

/// A backup's sequence number of any width, as its digits without leading zeros ("" for 0).
struct SequenceNumber {
  std::string digits;
  std::strong_ordering operator<=>(const SequenceNumber& other) const {
    if (digits.size() != other.digits.size()) return digits.size() <=> other.digits.size();
    return digits.compare(other.digits) <=> 0;
  }
  bool operator==(const SequenceNumber&) const = default;
  /// The number after this one.
  SequenceNumber Next() const;
};

/// A backup as its name places it among its file's backups: its sequence number (0 for a name of
/// the older, clock-stamped form), the UTC time in its name ("2026-12-16T08-15-02Z") and its
/// counter within that second (1 when it has none). Backups compare oldest first.
struct BackupName {
  SequenceNumber sequence;
  std::string stamp;
  unsigned long counter = 1;
  std::string name;  // the file's name in the backup folder

  // Spelled out: not every standard library gives std::string a three-way comparison yet.
  std::strong_ordering operator<=>(const BackupName& other) const {
    if (const auto order = sequence <=> other.sequence; order != 0) return order;
    if (const int order = stamp.compare(other.stamp); order != 0) return order <=> 0;
    if (counter != other.counter) return counter <=> other.counter;
    return name.compare(other.name) <=> 0;
  }
  bool operator==(const BackupName&) const = default;
};
/// The backups in `folder`, the backup folder of one file (see BackupFolderOf), oldest first;
/// other names in it are left out. None when the folder does not exist or cannot be read.
std::vector<BackupName> BackupsIn(const std::string& folder);
/// The time in a backup's name, in seconds since the epoch.
std::time_t BackupTime(const BackupName& backup);

}  // namespace zq8
