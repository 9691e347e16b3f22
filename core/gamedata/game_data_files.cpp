// Checked reads of game data files: the kind and length first, then at most the allowed bytes.
#include "core/gamedata/game_data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/gamedata/game_data.h"

namespace zq8 {
namespace {

[[noreturn]] void ThrowSystemError(const char* action, int error) {
  throw GameDataError(std::string(action) + ": " + std::strerror(error));
}

// Refuses what is not a regular file of at most `max_size` bytes.
void RequireFittingFile(const struct stat& info, std::size_t max_size) {
  if (S_ISDIR(info.st_mode)) throw GameDataError("is a folder, not a file");
  if (!S_ISREG(info.st_mode)) throw GameDataError("is not a regular file");
  if (static_cast<uintmax_t>(info.st_size) > max_size) {
    throw GameDataError("is " + std::to_string(info.st_size) + " bytes long; at most " +
                        std::to_string(max_size) + " bytes fit this file");
  }
}

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : m_fd(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

std::vector<uint8_t> ReadGameDataFile(const std::filesystem::path& path, std::size_t max_size) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) ThrowSystemError("cannot be examined", errno);
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) throw GameDataError("is a link to nothing");
    ThrowSystemError("cannot be examined", errno);
  }
  RequireFittingFile(info, max_size);

  // O_NONBLOCK: should the file have been swapped for a FIFO since, the open does not wait.
  const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) ThrowSystemError("cannot be opened", errno);
  if (::fstat(file.Get(), &info) != 0) ThrowSystemError("cannot be read", errno);
  RequireFittingFile(info, max_size);

  // One byte more than allowed is asked for, so that a file that grew since is noticed.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError("cannot be read", errno);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_size) {
    throw GameDataError("grew beyond " + std::to_string(max_size) + " bytes while being read");
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace zq8
