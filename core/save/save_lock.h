// One writer at a time per save: advisory locks on the save's own folder and files, which every
// program that reads or writes the save takes, whatever its home folder, its user or the name it
// uses for the save.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zq8 {

/// How long a save waits for another program's save in the same folder before it gives up.
constexpr std::chrono::milliseconds SAVE_LOCK_WAIT{5000};

/// Holds the lock of a save for its lifetime: flock() on the real folder of the save (links
/// followed), and on each file of its pair (the save and the zq8s.sav beside it) that has other
/// names (hard links), which may lie in other folders. Exclusive locks are taken by every program
/// that writes the save; shared ones by reads, so that they never see a pair half replaced. A lock
/// this process already holds is reused (its holder stays the owner), so a save inside a command
/// that holds the lock does not wait for itself; a lock held shared is never made exclusive that
/// way: the request fails with a message. Threads of one process share the lock.
class SaveFolderLock {
 public:
  enum class Mode { Exclusive, Shared };

  /// Takes the lock of the save at `save_path`. Waits up to `wait` for another program, then
  /// throws SaveFileError "\"PATH\" is being saved by another program". Nothing is locked for a
  /// save whose folder does not exist, nor shared for one whose folder cannot be opened. Where the
  /// file system has no flock() on folders, the exclusive lock is a lock file in the user's backup
  /// folder of the save's folder (LockFileOf). Throws SaveFileError.
  explicit SaveFolderLock(const std::string& save_path, Mode mode = Mode::Exclusive,
                          std::chrono::milliseconds wait = SAVE_LOCK_WAIT);
  /// The same, with the folder holding the save known (FolderToLock(save_path)).
  SaveFolderLock(const std::string& save_path, const std::string& folder, Mode mode,
                 std::chrono::milliseconds wait = SAVE_LOCK_WAIT);
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;
  ~SaveFolderLock();

  /// Whether this process holds the save's lock exclusively (through this or an outer lock).
  bool Exclusive() const;

 private:
  void Take(const std::string& path, const std::string& save_path, bool folder, Mode mode,
            std::chrono::steady_clock::time_point deadline);
  void Release();

  std::vector<std::string> m_keys;  // of the locks held, in the registry of this process
};

/// The folder a lock of the save at `save_path` locks, as a name to open: the real folder of the
/// file a symbolic link leads to, otherwise the folder part of the path (without a trailing '/',
/// "." for a bare name).
std::string FolderToLock(const std::string& save_path);

/// The lock file used where folders cannot be locked: in the user's backup folder of the folder
/// holding `save_path`.
std::string LockFileOf(const std::string& save_path);

/// The real folder holding the save at `save_path`, without a trailing '/' (but for "/"): the
/// folder of the file a symbolic link leads to, otherwise the folder of the path with its links
/// resolved. Empty when that folder does not exist.
std::string RealFolderOf(const std::string& save_path);

}  // namespace zq8
