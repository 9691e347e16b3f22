// One writer at a time per save folder: an advisory lock on a file in that folder's backup folder.
#pragma once

#include <chrono>
#include <string>

namespace zq8 {

/// How long a save waits for another program's save in the same folder before it gives up.
constexpr std::chrono::milliseconds SAVE_LOCK_WAIT{5000};

/// Holds the lock of the folder of a save for its lifetime. Exclusive locks are taken by every
/// program that writes saves there; shared ones by reads, so that they never see a pair half
/// replaced. A lock this process already holds for the folder is reused (its holder stays the
/// owner), so a save inside a command that holds the lock does not wait for itself. Threads of one
/// process share the lock.
class SaveFolderLock {
 public:
  enum class Mode { Exclusive, Shared };

  /// Takes the lock of the folder holding `save_path` (links followed). Waits up to `wait` for
  /// another program, then throws SaveFileError "\"PATH\" is being saved by another program".
  /// A shared lock is taken only when the lock file exists: no program has locked the folder
  /// before otherwise. Nothing is locked for a save whose folder does not exist. Throws
  /// SaveFileError when the lock file cannot be created.
  explicit SaveFolderLock(const std::string& save_path, Mode mode = Mode::Exclusive,
                          std::chrono::milliseconds wait = SAVE_LOCK_WAIT);
  /// The same, with the folder's backup folder `state_folder` (FolderStateOf(save_path)) known.
  SaveFolderLock(const std::string& save_path, const std::string& state_folder, Mode mode,
                 std::chrono::milliseconds wait = SAVE_LOCK_WAIT);
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;
  ~SaveFolderLock();

  /// Whether this process holds the folder's lock exclusively (through this or an outer lock).
  bool Exclusive() const;

 private:
  std::string m_lock_path;  // empty: nothing held (a shared lock of a folder never locked)
};

/// The lock file of the folder holding `save_path`.
std::string LockFileOf(const std::string& save_path);

}  // namespace zq8
