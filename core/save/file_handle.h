// An open file descriptor owned by one object, and the calls that open and fill one safely.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zq8 {

/// Closes a file descriptor when it goes out of scope.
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

/// Opens the file at `path` with `access` (O_RDONLY, O_WRONLY) without waiting on a FIFO or a
/// device, and refuses any file that is not regular. Throws SaveFileError.
int OpenRegular(const std::string& path, int access);

/// Writes all of `bytes` at the descriptor's position. Throws SaveFileError naming `path`.
void WriteAll(int fd, const std::vector<uint8_t>& bytes, const std::string& path);

}  // namespace zq8
