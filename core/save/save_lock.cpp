// Per-folder save locks: flock() on a file beside the folder's backups, shared within a process.
#include "core/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

#include "core/save/backups.h"
#include "core/save/file_error.h"
#include "core/save/path_parts.h"

namespace zq8 {
namespace {

constexpr const char* LOCK_FILE_NAME = "/.zq8-lock";

// The locks this process holds: a descriptor per lock file, and how many holders share it.
struct HeldLock {
  int fd = -1;
  int holders = 0;
  bool exclusive = false;
};

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, HeldLock>& Registry() {
  static std::map<std::string, HeldLock> held;
  return held;
}

// Takes flock() on `fd`, retrying until `wait` has passed; false when another program kept it.
bool LockWithin(int fd, int operation, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

}  // namespace

std::string LockFileOf(const std::string& save_path) {
  return FolderStateOf(save_path) + LOCK_FILE_NAME;
}

SaveFolderLock::SaveFolderLock(const std::string& save_path, Mode mode,
                               std::chrono::milliseconds wait)
    : SaveFolderLock(save_path, FolderStateOf(save_path), mode, wait) {}

SaveFolderLock::SaveFolderLock(const std::string& save_path, const std::string& state_folder,
                               Mode mode, std::chrono::milliseconds wait) {
  // A folder that does not exist holds no save to protect; its writes fail on their own.
  struct stat folder {};
  const std::string folder_path = FolderOf(save_path);
  if (::stat(folder_path.c_str(), &folder) != 0) return;
  const std::string lock_path = state_folder + LOCK_FILE_NAME;
  const std::lock_guard<std::mutex> guard(RegistryMutex());
  auto found = Registry().find(lock_path);
  if (found != Registry().end()) {
    ++found->second.holders;
    m_lock_path = lock_path;
    return;
  }
  const bool exclusive = mode == Mode::Exclusive;
  if (exclusive) CreateFolders(DirectoryPart(lock_path));
  const int fd =
      ::open(lock_path.c_str(), (exclusive ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (!exclusive) return;  // never locked, or not ours to lock: reading needs no lock then
    ThrowSystemError("Cannot create the lock file", lock_path, errno);
  }
  if (!LockWithin(fd, exclusive ? LOCK_EX : LOCK_SH, wait)) {
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK && error != EINTR) ThrowSystemError("Cannot lock", lock_path, error);
    throw SaveFileError("\"" + save_path + "\" is being saved by another program");
  }
  Registry()[lock_path] = {fd, 1, exclusive};
  m_lock_path = lock_path;
}

SaveFolderLock::~SaveFolderLock() {
  if (m_lock_path.empty()) return;
  const std::lock_guard<std::mutex> guard(RegistryMutex());
  auto found = Registry().find(m_lock_path);
  if (found == Registry().end() || --found->second.holders > 0) return;
  ::close(found->second.fd);  // releases the lock
  Registry().erase(found);
}

bool SaveFolderLock::Exclusive() const {
  if (m_lock_path.empty()) return false;
  const std::lock_guard<std::mutex> guard(RegistryMutex());
  auto found = Registry().find(m_lock_path);
  return found != Registry().end() && found->second.exclusive;
}

}  // namespace zq8
