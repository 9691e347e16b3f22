// Backups of replaced save files: where they go, how they are named, written and pruned.
#include "core/save/backups.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/save/bounded_read.h"
#include "core/save/file_error.h"
#include "core/save/path_parts.h"
#include "core/save/save_files.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

constexpr std::size_t FOLDER_NAME_MAX = 200;  // below the 255 bytes a name may have
constexpr std::size_t STAMP_LENGTH = 20;      // 2026-12-16T08-15-02Z
constexpr std::size_t SEQUENCE_DIGITS = 6;    // 000042, more digits once beyond 999999
constexpr mode_t BACKUP_MODE = 0600;
constexpr mode_t BACKUP_FOLDER_MODE = 0700;

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* user = ::getpwuid(::geteuid());
  if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') return user->pw_dir;
  throw SaveFileError("Cannot find a folder for backups: no home folder is known");
}

// The absolute path of a save, links resolved as far as the file or its folder exist.
std::string AbsoluteSavePath(const std::string& save_path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path = fs::weakly_canonical(fs::absolute(save_path, error), error);
  if (error) path = fs::absolute(save_path).lexically_normal();
  return path.string();
}

// 64-bit FNV-1a, for folder paths too long to be a name.
uint64_t PathHash(const std::string& text) {
  uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3u;
  return hash;
}

// One name for an absolute folder path, readable and never shared by two folders.
std::string FolderName(const std::string& folder) {
  std::string name;
  for (const char c : folder) {
    if (c == '%')
      name += "%25";
    else if (c == '_')
      name += "%5F";
    else
      name += c == '/' ? '_' : c;
  }
  if (name.size() <= FOLDER_NAME_MAX) return name;
  // Keeps the nearest folders, from a folder boundary, after a hash of the whole path.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(folder)));
  std::string tail = name.substr(name.size() - (FOLDER_NAME_MAX - 20));
  const std::size_t boundary = tail.find('_');
  if (boundary != std::string::npos) tail.erase(0, boundary);
  return std::string(hash) + "~" + tail;
}

// The file name's extension (".sav"), or "" when it has none.
std::string ExtensionOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[STAMP_LENGTH + 1];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%SZ", &utc);
  return stamp;
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsStamp(std::string_view text) {
  static constexpr char SHAPE[] = "0000-00-00T00-00-00Z";
  if (text.size() != STAMP_LENGTH) return false;
  for (std::size_t i = 0; i < STAMP_LENGTH; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (SHAPE[i] == '0' ? !digit : text[i] != SHAPE[i]) return false;
  }
  return true;
}

// The place of a backup's file name; nothing for a name that is not a backup's.
std::optional<BackupName> NameOf(const std::string& file_name, const std::string& extension) {
  std::string_view name = file_name;
  if (!name.ends_with(extension)) return std::nullopt;
  name.remove_suffix(extension.size());
  // The numbered form: 000042_2026-12-16T08-15-02Z.
  const std::size_t underscore = name.find('_');
  if (underscore != std::string_view::npos) {
    const std::string_view number = name.substr(0, underscore);
    if (number.size() < SEQUENCE_DIGITS || !AllDigits(number) ||
        !IsStamp(name.substr(underscore + 1))) {
      return std::nullopt;
    }
    const std::size_t first = std::min(number.find_first_not_of('0'), number.size());
    return BackupName{{std::string(number.substr(first))},
                      std::string(name.substr(underscore + 1)),
                      1,
                      file_name};
  }
  // The older form: 2026-12-16T08-15-02Z, then -2, -3, ... within one second.
  if (name.size() < STAMP_LENGTH || !IsStamp(name.substr(0, STAMP_LENGTH))) return std::nullopt;
  const std::string_view counter = name.substr(STAMP_LENGTH);
  BackupName order{{}, std::string(name.substr(0, STAMP_LENGTH)), 1, file_name};
  if (counter.empty()) return order;
  if (counter.size() > 10 || counter[0] != '-' || !AllDigits(counter.substr(1))) {
    return std::nullopt;
  }
  order.counter = std::stoul(std::string(counter.substr(1)));
  return order;
}

}  // namespace

void CreateFolders(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), BACKUP_FOLDER_MODE) == 0) {
      SyncFolderOf(part);
    } else if (errno != EEXIST) {
      ThrowSystemError("Cannot create", part, errno);
    } else if (::stat(part.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
      ThrowSystemError("Cannot use", part, ENOTDIR);  // a file in the way, named as it is
    }
    if (slash == std::string::npos) break;
  }
  if (::stat(folder.c_str(), &info) != 0) ThrowSystemError("Cannot create", folder, errno);
  if (!S_ISDIR(info.st_mode)) ThrowSystemError("Cannot create", folder, ENOTDIR);
}

namespace {

std::string SequenceName(const SequenceNumber& sequence, const std::string& stamp,
                         const std::string& extension) {
  std::string number = sequence.digits;
  if (number.size() < SEQUENCE_DIGITS) number.insert(0, SEQUENCE_DIGITS - number.size(), '0');
  return number + "_" + stamp + extension;
}

// Renames `temp` to the numbered backup name after the newest of `backups`, or the first free one
// after it.
std::string RenameToNextNumber(const std::string& temp, const std::string& folder,
                               const std::vector<BackupName>& backups,
                               const std::string& extension) {
  SequenceNumber sequence = backups.empty() ? SequenceNumber{"1"} : backups.back().sequence.Next();
  const std::string stamp = TimeStamp();
  for (;; sequence = sequence.Next()) {
    const std::string path = folder + "/" + SequenceName(sequence, stamp, extension);
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
      return path;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) ThrowSystemError("Cannot write", path, errno);
    // A file system without RENAME_NOREPLACE: the backup folder is ours, and its lock is held.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) continue;
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowSystemError("Cannot write", path, errno);
    return path;
  }
}

}  // namespace

SequenceNumber SequenceNumber::Next() const {
  std::string next = digits;
  for (auto digit = next.rbegin(); digit != next.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return {next};
    }
    *digit = '0';
  }
  return {"1" + next};
}

std::string BackupRoot() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const std::string base = data != nullptr && data[0] == '/' ? WithoutTrailingSlashes(data)
                                                             : HomeFolder() + "/.local/share";
  return base + "/zq8-save-editor/backups";
}

std::string BackupFolderOf(const std::string& save_path) {
  const std::string path = AbsoluteSavePath(save_path);
  const std::string folder = WithoutTrailingSlashes(DirectoryPart(path));
  return BackupRoot() + "/" + FolderName(folder) + "/" + NamePart(path);
}

std::string FolderStateOf(const std::string& save_path) {
  const std::string path = AbsoluteSavePath(save_path);
  return FolderStateOfFolder(WithoutTrailingSlashes(DirectoryPart(path)));
}

std::string FolderStateOfFolder(const std::string& folder) {
  return BackupRoot() + "/" + FolderName(folder);
}

std::string StageBackup(const std::string& real_path, const std::vector<uint8_t>& bytes) {
  const std::string folder = BackupFolderOf(real_path);
  const std::string temp_owner = folder + "/backup";  // names the private copies
  try {
    CreateFolders(folder);
    for (const std::string& name : FolderEntries(folder)) {
      if (IsTemporaryOf(name, temp_owner)) {
        ::unlink((folder + "/" + name).c_str());
      }
    }
    return WriteTemporaryBeside(temp_owner, bytes, BACKUP_MODE);
  } catch (const SaveFileError& error) {
    // The cause names the path that failed: a folder on the way or the backup folder.
    throw SaveFileError("Cannot back up \"" + real_path + "\": " + error.what());
  }
}

void PrepareBackupFolder(const std::string& real_path) {
  try {
    const std::string folder = BackupFolderOf(real_path);
    CreateFolders(folder);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      ThrowSystemError("Cannot write in", folder, errno);
  } catch (const SaveFileError& error) {
    throw SaveFileError("Cannot back up \"" + real_path + "\": " + error.what());
  }
}

std::string KeepBackup(const std::string& real_path, const std::string& staged) {
  const std::string folder = BackupFolderOf(real_path);
  const std::string extension = ExtensionOf(NamePart(real_path));
  try {
    CreateFolders(folder);
    std::string copy = staged;
    struct stat from {};
    struct stat to {};
    if (::stat(staged.c_str(), &from) != 0) ThrowSystemError("Cannot read", staged, errno);
    if (::stat(folder.c_str(), &to) != 0) ThrowSystemError("Cannot examine", folder, errno);
    if (from.st_dev != to.st_dev) {
      // A copy on another file system is copied first; the backup folder holds only copies.
      copy = WriteTemporaryBeside(
          folder + "/backup", ReadRegularFile(staged, MAIN_SAVE_MAX_SIZE, "a save"), BACKUP_MODE);
    } else {
      ::chmod(staged.c_str(), BACKUP_MODE);  // a file that was the save itself; not fatal
    }
    const std::vector<BackupName> backups = BackupsIn(folder);
    const std::string path = RenameToNextNumber(copy, folder, backups, extension);
    if (copy != staged) ::unlink(staged.c_str());
    SyncFolderOf(path);
    // The oldest go, never the new one.
    for (std::size_t i = 0; i + BACKUPS_KEPT < backups.size() + 1; ++i) {
      ::unlink((folder + "/" + backups[i].name).c_str());
    }
    return path;
  } catch (const SaveFileError& error) {
    // The cause names the path that failed: a folder on the way, the backup folder or the backup.
    throw SaveFileError("Cannot back up \"" + real_path + "\": " + error.what());
  }
}

std::vector<BackupName> BackupsIn(const std::string& folder) {
  const std::string extension = ExtensionOf(NamePart(folder));
  std::vector<BackupName> backups;
  for (const std::string& name : FolderEntries(folder)) {
    if (auto backup = NameOf(name, extension)) backups.push_back(std::move(*backup));
  }
  std::sort(backups.begin(), backups.end());
  return backups;
}

std::time_t BackupTime(const BackupName& backup) {
  const auto part = [&](std::size_t at, std::size_t length) {
    return std::stoi(backup.stamp.substr(at, length));
  };
  std::tm utc{};
  utc.tm_year = part(0, 4) - 1900;
  utc.tm_mon = part(5, 2) - 1;
  utc.tm_mday = part(8, 2);
  utc.tm_hour = part(11, 2);
  utc.tm_min = part(14, 2);
  utc.tm_sec = part(17, 2);
  return ::timegm(&utc);
}

}  // namespace zq8
