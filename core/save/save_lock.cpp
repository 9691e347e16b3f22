// Save locks: flock() on the save's real folder and on its files that have other names, shared
// within a process.
#include "core/save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "core/save/backups.h"
#include "core/save/file_error.h"
#include "core/save/path_parts.h"

namespace zq8 {
namespace {

constexpr const char* LOCK_FILE_NAME = "/.zq8-lock";
constexpr const char* SYSTEM_NAME = "zq8s.sav";

// The locks this process holds: a descriptor per locked file or folder, and how many holders
// share it.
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

std::string KeyOf(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// Takes flock() on `fd` until `deadline`; false when another program kept it (errno EWOULDBLOCK)
// or the call failed.
bool LockUntil(int fd, int operation, std::chrono::steady_clock::time_point deadline) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

std::string RealPath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : std::string();
}

}  // namespace

std::string RealFolderOf(const std::string& save_path) {
  // A link's target decides the folder; a missing file is looked for in its folder.
  std::string real = RealPath(save_path);
  real = real.empty() ? RealPath(FolderOf(save_path)) : DirectoryPart(real);
  while (real.size() > 1 && real.back() == '/') real.pop_back();
  return real;
}

std::string LockFileOf(const std::string& save_path) {
  return FolderStateOf(save_path) + LOCK_FILE_NAME;
}

std::string FolderToLock(const std::string& save_path) {
  struct stat info {};
  if (::lstat(save_path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    return RealFolderOf(save_path);
  }
  std::string folder = FolderOf(save_path);
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

SaveFolderLock::SaveFolderLock(const std::string& save_path, Mode mode,
                               std::chrono::milliseconds wait)
    : SaveFolderLock(save_path, FolderToLock(save_path), mode, wait) {}

SaveFolderLock::SaveFolderLock(const std::string& save_path, const std::string& folder, Mode mode,
                               std::chrono::milliseconds wait) {
  // A folder that does not exist holds no save to protect; its writes fail on their own.
  if (folder.empty()) return;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  try {
    Take(folder, save_path, true, mode, deadline);
    // Files with other names, and a system save that links elsewhere, may be reached through
    // other folders: they are locked themselves, in one order, so that two programs never wait
    // for each other.
    std::vector<std::pair<std::string, std::string>> linked;
    for (const std::string& file : {save_path, folder + "/" + SYSTEM_NAME}) {
      struct stat info {};
      if (::lstat(file.c_str(), &info) != 0) continue;
      const bool link = S_ISLNK(info.st_mode);
      if (link && ::stat(file.c_str(), &info) != 0) continue;
      if (S_ISREG(info.st_mode) && (info.st_nlink > 1 || (link && file != save_path))) {
        linked.emplace_back(KeyOf(info), file);
      }
    }
    std::sort(linked.begin(), linked.end());
    for (const auto& [key, file] : linked) Take(file, save_path, false, mode, deadline);
  } catch (...) {
    Release();
    throw;
  }
}

void SaveFolderLock::Take(const std::string& path, const std::string& save_path, bool folder,
                          Mode mode, std::chrono::steady_clock::time_point deadline) {
  const bool exclusive = mode == Mode::Exclusive;
  for (;;) {
    const int flags = folder ? O_RDONLY | O_DIRECTORY : O_RDONLY | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
      if (!exclusive) return;  // not ours to read, nor to lock: reading needs no lock then
      ThrowSystemError("Cannot lock", path, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
      const int error = errno;
      ::close(fd);
      ThrowSystemError("Cannot lock", path, error);
    }
    const std::string key = KeyOf(info);
    const std::lock_guard<std::mutex> guard(RegistryMutex());
    if (auto found = Registry().find(key); found != Registry().end()) {
      ::close(fd);
      if (exclusive && !found->second.exclusive) {
        throw SaveFileError("\"" + save_path +
                            "\" cannot be saved while this program is reading it");
      }
      ++found->second.holders;
      m_keys.push_back(key);
      return;
    }
    if (!LockUntil(fd, exclusive ? LOCK_EX : LOCK_SH, deadline)) {
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) {
        throw SaveFileError("\"" + save_path + "\" is being saved by another program");
      }
      if (!folder || !exclusive) return;
      // A file system without flock() on folders: the lock file of this user's backup folder.
      const std::string lock_file = LockFileOf(save_path);
      CreateFolders(DirectoryPart(lock_file));
      fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) ThrowSystemError("Cannot create the lock file", lock_file, errno);
      if (!LockUntil(fd, LOCK_EX, deadline)) {
        const int lock_error = errno;
        ::close(fd);
        if (lock_error != EWOULDBLOCK) ThrowSystemError("Cannot lock", lock_file, lock_error);
        throw SaveFileError("\"" + save_path + "\" is being saved by another program");
      }
    }
    // A file renamed over while we waited is no longer the save's: its new file is locked.
    struct stat now {};
    if (!folder && (::stat(path.c_str(), &now) != 0 || KeyOf(now) != key)) {
      ::close(fd);
      continue;
    }
    Registry()[key] = {fd, 1, exclusive};
    m_keys.push_back(key);
    return;
  }
}

SaveFolderLock::~SaveFolderLock() {
  Release();
}

void SaveFolderLock::Release() {
  const std::lock_guard<std::mutex> guard(RegistryMutex());
  for (const std::string& key : m_keys) {
    auto found = Registry().find(key);
    if (found == Registry().end() || --found->second.holders > 0) continue;
    ::close(found->second.fd);  // releases the lock
    Registry().erase(found);
  }
  m_keys.clear();
}

bool SaveFolderLock::Exclusive() const {
  if (m_keys.empty()) return false;
  const std::lock_guard<std::mutex> guard(RegistryMutex());
  auto found = Registry().find(m_keys.front());
  return found != Registry().end() && found->second.exclusive;
}

}  // namespace zq8
