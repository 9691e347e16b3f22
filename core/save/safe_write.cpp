// Regular files read whole without blocking, and files replaced through flushed temporary files
// (or, where the folder refuses new files, written in place).
#include "core/save/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace zq8 {
namespace {

constexpr const char* TEMPORARY_MARK = ".zq8-tmp-";
constexpr std::size_t TEMPORARY_SUFFIX = 6;  // mkstemp's XXXXXX

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : m_fd(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  int Get() const { return m_fd; }
  /// Gives the descriptor up without closing it.
  int Release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  /// Closes now; false with errno set when the system reports an error.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int m_fd;
};

void RequireRegular(const std::string& path, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) ThrowSystemError("Cannot read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw SaveFileError("\"" + path + "\" is not a regular file");
}

void RequireAtMost(const std::string& path, const struct stat& info, std::size_t max_size,
                   const char* what) {
  if (static_cast<std::size_t>(info.st_size) <= max_size) return;
  throw SaveFileError("\"" + path + "\" is " + std::to_string(info.st_size) + " bytes long; " +
                      what + " must be at most " + std::to_string(max_size) + " bytes");
}

// Opens a file for reading or writing without waiting on a FIFO or a device, and refuses any
// file that is not regular before clearing O_NONBLOCK again.
int OpenRegular(const std::string& path, int access) {
  const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowSystemError("Cannot open", path, errno);
  FileHandle file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowSystemError("Cannot read", path, errno);
  RequireRegular(path, info);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ThrowSystemError("Cannot open", path, errno);
  }
  return file.Release();
}

void WriteAll(int fd, const std::vector<uint8_t>& bytes, const std::string& path) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowSystemError("Cannot write", path, errno);
    written += static_cast<std::size_t>(put);
  }
}

// Overwrites the open file from its start with `bytes`, cuts it to their length and flushes it.
void WriteInPlace(int fd, const std::string& path, const std::vector<uint8_t>& bytes) {
  if (::lseek(fd, 0, SEEK_SET) != 0) ThrowSystemError("Cannot write", path, errno);
  WriteAll(fd, bytes, path);
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0) {
    ThrowSystemError("Cannot write", path, errno);
  }
}

// Creates our temporary file beside `path`; -1 with errno set when the folder refuses it.
int CreateTemporary(const std::string& path, std::string& temp) {
  temp = TemporaryPattern(path);
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

// Fills a new temporary file and flushes it; on failure removes it.
void FillTemporary(int fd, const std::string& temp, const std::string& path,
                   const std::vector<uint8_t>& bytes, mode_t mode) {
  FileHandle file(fd);
  try {
    if (::fchmod(fd, mode) != 0) ThrowSystemError("Cannot write", path, errno);
    WriteAll(fd, bytes, path);
    if (::fsync(fd) != 0 || !file.Close()) ThrowSystemError("Cannot write", path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace

void ThrowSystemError(const char* action, const std::string& path, int error) {
  throw SaveFileError(std::string(action) + " \"" + path + "\": " + std::strerror(error));
}

std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  return path.substr(DirectoryPart(path).size());
}

std::vector<uint8_t> ReadRegularFile(const std::string& path, std::size_t max_size,
                                     const char* what) {
  // Examined before it is opened: opening a device can have effects of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) ThrowSystemError("Cannot open", path, errno);
  RequireRegular(path, info);
  RequireAtMost(path, info, max_size, what);
  FileHandle file(OpenRegular(path, O_RDONLY));
  if (::fstat(file.Get(), &info) != 0) ThrowSystemError("Cannot read", path, errno);
  RequireAtMost(path, info, max_size, what);  // it may have been replaced meanwhile

  // The file is taken at the length it had when opened; one that shrinks meanwhile ends early.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError("Cannot read", path, errno);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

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

std::string TemporaryPattern(const std::string& path) {
  return DirectoryPart(path) + "." + NamePart(path) + TEMPORARY_MARK +
         std::string(TEMPORARY_SUFFIX, 'X');
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool IsTemporaryOf(const std::string& name, const std::string& path) {
  const std::string prefix = "." + NamePart(path) + TEMPORARY_MARK;
  return name.size() == prefix.size() + TEMPORARY_SUFFIX && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = DirectoryPart(path).empty() ? "./" : DirectoryPart(path);
  for (const std::string& name : FolderEntries(folder)) {
    if (IsTemporaryOf(name, path)) ::unlink((folder + name).c_str());
  }
}

void SyncFolderOf(const std::string& path) {
  const std::string folder = DirectoryPart(path).empty() ? "." : DirectoryPart(path);
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

std::string WriteTemporaryBeside(const std::string& path, const std::vector<uint8_t>& bytes,
                                 mode_t mode) {
  // `path` may name no file yet: errors name its folder, which exists.
  std::string folder = DirectoryPart(path).empty() ? "." : DirectoryPart(path);
  if (folder.size() > 1) folder.pop_back();
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) ThrowSystemError("Cannot create a file in", folder, errno);
  FillTemporary(fd, temp, folder, bytes, mode);
  return temp;
}

PreparedReplacement::PreparedReplacement(const FileTarget& target,
                                         const std::vector<uint8_t>& bytes)
    : m_target(target), m_bytes(bytes) {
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
