// Files replaced through flushed temporary files beside them, or, where the folder refuses new
// files, written in place.
#include "core/save/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/save/file_handle.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

// Overwrites the open file from its start with `bytes`, cuts it to their length and flushes it.
void WriteInPlace(int fd, const std::string& path, const std::vector<uint8_t>& bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0) ThrowSystemError("Cannot write", path, errno);
  WriteAll(fd, bytes, path);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
    ThrowSystemError("Cannot write", path, errno);
  }
}

}  // namespace

FileTarget ExamineTarget(const std::string& path) {
  FileTarget target{path, path};
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return target;  // a new file
    ThrowSystemError("Cannot examine", path, errno);
  }
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!real) {
    if (S_ISLNK(info.st_mode) && errno == ENOENT) {
      throw SaveFileError("\"" + path + "\" is a symbolic link to a file that does not exist");
    }
    ThrowSystemError("Cannot examine", path, errno);
  }
  target.real = real.get();
  if (::stat(target.real.c_str(), &info) != 0) ThrowSystemError("Cannot examine", path, errno);
  if (!S_ISREG(info.st_mode)) throw SaveFileError("\"" + path + "\" is not a regular file");
  if (::faccessat(AT_FDCWD, target.real.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
      throw SaveFileError("\"" + path + "\" is write-protected");
    }
    ThrowSystemError("Cannot examine", path, errno);
  }
  target.exists = true;
  target.mode = info.st_mode & 0777;
  target.owner = info.st_uid;
  target.group = info.st_gid;
  target.device = info.st_dev;
  target.inode = info.st_ino;
  target.links = info.st_nlink;
  return target;
}

PreparedReplacement::PreparedReplacement(const FileTarget& target, std::vector<uint8_t> bytes)
    : m_target(target), m_bytes(std::move(bytes)) {
  if (m_target.exists && m_target.links > 1) {
    m_in_place = true;  // a rename would part the target from its other names
    return;
  }
  std::string temp;
  const int fd = CreateTemporary(m_target.real, temp);
  if (fd < 0) {
    // A folder the user may not add files to, holding a file the user may write.
    if (m_target.exists && (errno == EACCES || errno == EPERM)) {
      m_in_place = true;
      return;
    }
    ThrowSystemError("Cannot create a file beside", m_target.given, errno);
  }
  mode_t mode = m_target.mode;
  if (!m_target.exists) {
    mode = ::umask(0);
    ::umask(mode);
    mode = 0666 & ~mode;
  } else if (m_target.owner != ::geteuid() || m_target.group != ::getegid()) {
    // Keeps the owner where the system allows it (a save replaced by an administrator).
    [[maybe_unused]] const int ignored = ::fchown(fd, m_target.owner, m_target.group);
  }
  FillTemporary(fd, temp, m_target.given, m_bytes, mode);
  m_temp = temp;
}

PreparedReplacement::~PreparedReplacement() {
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
}

void PreparedReplacement::Commit() {
  if (m_in_place) {
    FileHandle file(OpenRegular(m_target.real, O_WRONLY));
    m_touched = true;
    WriteInPlace(file.Get(), m_target.real, m_bytes);
    return;
  }
  if (::rename(m_temp.c_str(), m_target.real.c_str()) != 0) {
    ThrowSystemError("Cannot write", m_target.given, errno);
  }
  m_touched = true;
  m_temp.clear();
}

void PreparedReplacement::Restore(const std::vector<uint8_t>& old_bytes) {
  if (!m_target.exists) {
    if (::unlink(m_target.real.c_str()) != 0 && errno != ENOENT) {
      ThrowSystemError("Cannot remove", m_target.given, errno);
    }
    return;
  }
  // The old bytes go back the way the new ones came, with the same permission bits and owner.
  PreparedReplacement old(m_target, old_bytes);
  old.Commit();
  SyncFolderOf(m_target.real);
}

}  // namespace zq8
