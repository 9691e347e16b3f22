// File stamps: the time from the file system, the size and checksum from the bytes.
#include "core/save/file_stamp.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/save/bounded_read.h"
#include "core/save/file_error.h"
#include "core/save/save_files.h"

namespace zq8 {

namespace {

int64_t ModifiedNs(const struct stat& info) {
  return static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::string& path, const std::vector<uint8_t>& bytes) {
  struct stat info {};
  const int64_t modified = ::stat(path.c_str(), &info) == 0 ? ModifiedNs(info) : -1;
  return {bytes.size(), modified, Crc32(bytes.data(), bytes.size())};
}

std::optional<FileStamp> CurrentStamp(const std::string& path, std::size_t max_size) {
  // The time is taken first: a write between the two changes the checksum, so a stamp made while
  // another program writes never equals the stamp of either version.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    ThrowSystemError("Cannot examine", path, errno);
  }
  const std::vector<uint8_t> bytes = ReadRegularFile(path, max_size, "a save");
  return FileStamp{bytes.size(), ModifiedNs(info), Crc32(bytes.data(), bytes.size())};
}

bool ChangedSince(const std::string& path, const FileStamp& stamp, std::size_t max_size) {
  try {
    const std::optional<FileStamp> now = CurrentStamp(path, max_size);
    return now && *now != stamp;
  } catch (const SaveFileError&) {
    return true;  // whatever is there now, it is not what was read
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace zq8
