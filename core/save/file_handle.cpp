// Opening regular files without blocking, and writing whole buffers.
#include "core/save/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/save/file_error.h"

namespace zq8 {

// Opens files without blocking, handing out a descriptor only once fstat shows a regular file, and
// writes whole buffers however the system splits them.
int OpenRegular(const std::string& path, int access) {
  const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowSystemError("Cannot open", path, errno);
  // Owns the descriptor from here, so a throw below closes it.
  FileHandle file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) ThrowSystemError("Cannot read", path, errno);
  if (S_ISDIR(info.st_mode)) ThrowSystemError("Cannot read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw SaveFileError("\"" + path + "\" is not a regular file");
  // O_NONBLOCK served only the open; the caller gets a descriptor without it.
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
    // An interrupted write is retried from the same position; a short one continues after the
    // bytes taken.
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowSystemError("Cannot write", path, errno);
    written += static_cast<std::size_t>(put);
  }
}

}  // namespace zq8
