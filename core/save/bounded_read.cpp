// One bounded reader of whole files, and its refusals worded for save files.
#include "core/save/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/save/file_error.h"
#include "core/save/file_handle.h"

namespace zq8 {
namespace {

BoundedRead Refused(ReadRefusal refusal, int error = 0, uintmax_t size = 0) {
  BoundedRead read;
  read.refusal = refusal;
  read.error = error;
  read.size = size;
  return read;
}

// The refusal of a file of this kind and length, or None.
ReadRefusal Fitting(const struct stat& info, std::size_t max_size) {
  if (S_ISDIR(info.st_mode)) return ReadRefusal::Folder;
  if (!S_ISREG(info.st_mode)) return ReadRefusal::NotRegular;
  if (static_cast<uintmax_t>(info.st_size) > max_size) return ReadRefusal::TooLong;
  return ReadRefusal::None;
}

}  // namespace

BoundedRead ReadBoundedFile(const std::string& path, std::size_t max_size, std::size_t room) {
  // Examined before it is opened: opening a device can have effects of its own.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return Refused(ReadRefusal::ExamineFailed, errno);
  if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Refused(ReadRefusal::LinkToNothing, ENOENT);
    return Refused(ReadRefusal::ExamineFailed, errno);
  }
  if (const ReadRefusal refusal = Fitting(info, max_size); refusal != ReadRefusal::None) {
    return Refused(refusal, 0, static_cast<uintmax_t>(info.st_size));
  }

  // O_NONBLOCK: should the file have been swapped for a FIFO since, the open does not wait.
  const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) return Refused(ReadRefusal::OpenFailed, errno);
  if (::fstat(file.Get(), &info) != 0) return Refused(ReadRefusal::ReadFailed, errno);
  if (const ReadRefusal refusal = Fitting(info, max_size); refusal != ReadRefusal::None) {
    return Refused(refusal, 0, static_cast<uintmax_t>(info.st_size));
  }

  // One byte more than its length is asked for, so that a file that grew since is noticed.
  BoundedRead read;
  read.device = info.st_dev;
  read.inode = info.st_ino;
  read.bytes.reserve(static_cast<std::size_t>(info.st_size) + 1 + room);
  read.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t filled = 0;
  while (filled < read.bytes.size()) {
    const ssize_t got = ::read(file.Get(), read.bytes.data() + filled, read.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused(ReadRefusal::ReadFailed, errno);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    // A regular file gives less than asked only at its end: its whole length is its end.
    if (filled == static_cast<std::size_t>(info.st_size)) break;
  }
  if (filled > max_size) return Refused(ReadRefusal::Grew, 0, filled);
  read.bytes.resize(filled);
  return read;
}

std::vector<uint8_t> ReadRegularFile(const std::string& path, std::size_t max_size,
                                     const char* what) {
  return BytesOrThrow(ReadBoundedFile(path, max_size), path, max_size, what);
}

std::vector<uint8_t> BytesOrThrow(BoundedRead read, const std::string& path, std::size_t max_size,
                                  const char* what) {
  switch (read.refusal) {
    case ReadRefusal::None:
      return std::move(read.bytes);
    case ReadRefusal::ExamineFailed:
    case ReadRefusal::LinkToNothing:
    case ReadRefusal::OpenFailed:
      ThrowSystemError("Cannot open", path, read.error);
    case ReadRefusal::Folder:
      ThrowSystemError("Cannot read", path, EISDIR);
    case ReadRefusal::NotRegular:
      throw SaveFileError("\"" + path + "\" is not a regular file");
    case ReadRefusal::Grew:
      throw SaveFileError("\"" + path + "\" grew beyond " + std::to_string(max_size) +
                          " bytes while being read");
    case ReadRefusal::TooLong:
      throw SaveFileError("\"" + path + "\" is " + std::to_string(read.size) + " bytes long; " +
                          what + " must be at most " + std::to_string(max_size) + " bytes");
    case ReadRefusal::ReadFailed:
      break;
  }
  ThrowSystemError("Cannot read", path, read.error);
}

}  // namespace zq8
