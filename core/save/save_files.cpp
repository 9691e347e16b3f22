// Reading both save files all or nothing, their checksums, and writing them without risk to the
// files they replace.
#include "core/save/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/save/byte_order.h"

namespace zq8 {
namespace {

// Where each image's checksum is stored, and the range it covers (both ends included).
struct ChecksumPlace {
  std::size_t field;
  std::size_t first;
  std::size_t last;
};
constexpr ChecksumPlace MAIN_CHECKSUM = {0, 4, 140063};  // 0x0, 0x4..0x2231F
constexpr ChecksumPlace SYSTEM_CHECKSUM = {4, 8, 507};   // 0x4, 0x8..0x1FB
static_assert(MAIN_CHECKSUM.last + 1 == MAIN_SAVE_MIN_SIZE);
static_assert(SYSTEM_CHECKSUM.last + 1 == SYSTEM_SAVE_MIN_SIZE);

ChecksumPlace PlaceOf(ImageKind which) {
  return which == ImageKind::Main ? MAIN_CHECKSUM : SYSTEM_CHECKSUM;
}

const std::vector<uint8_t>& ImageOf(const SaveImages& images, ImageKind which) {
  return which == ImageKind::Main ? images.SaveImage : images.SystemImage;
}

// The image must hold its whole checksummed range; a short one would be read past its end.
void RequireChecksumRange(const std::vector<uint8_t>& image, ImageKind which) {
  if (image.size() <= PlaceOf(which).last) {
    throw std::length_error("save image too short for its checksum");
  }
}

[[noreturn]] void ThrowSystemError(const char* action, const std::string& path, int error) {
  throw SaveFileError(std::string(action) + " \"" + path + "\": " + std::strerror(error));
}

// Closes a file descriptor when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd) : m_fd(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Close(); }
  int Get() const { return m_fd; }
  /// Closes now; false with errno set when the system reports an error.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int m_fd;
};

// Reads a regular file whole and refuses it when shorter than `min_size`.
std::vector<uint8_t> ReadWholeFile(const std::string& path, std::size_t min_size,
                                   const char* what) {
  FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) ThrowSystemError("Cannot open", path, errno);
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) ThrowSystemError("Cannot read", path, errno);
  if (S_ISDIR(info.st_mode)) ThrowSystemError("Cannot read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw SaveFileError("\"" + path + "\" is not a regular file");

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
  if (bytes.size() < min_size) {
    throw SaveFileError("\"" + path + "\" is " + std::to_string(bytes.size()) + " bytes long; " +
                        what + " must be at least " + std::to_string(min_size) + " bytes");
  }
  return bytes;
}

// Whether a file that is not a folder lies at `path`.
bool IsPresentFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return !S_ISDIR(info.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  ThrowSystemError("Cannot examine", path, errno);
}

// The permission bits a new file gets: 0666 less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

// Writes the bytes to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, keeping the permission bits of the file it replaces. On failure `path` is untouched
// and the temporary file removed.
void ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = DirectoryPart(path) + "." + NamePart(path) + ".XXXXXX";
  FileHandle file(::mkostemp(temp.data(), O_CLOEXEC));
  if (file.Get() < 0) ThrowSystemError("Cannot create a file beside", path, errno);
  try {
    struct stat target {};
    const mode_t mode = ::stat(path.c_str(), &target) == 0 ? target.st_mode & 0777 : NewFileMode();
    if (::fchmod(file.Get(), mode) != 0) ThrowSystemError("Cannot write", path, errno);
    WriteAll(file.Get(), bytes, path);
    if (::fsync(file.Get()) != 0) ThrowSystemError("Cannot write", path, errno);
    if (!file.Close()) ThrowSystemError("Cannot write", path, errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) ThrowSystemError("Cannot write", path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Make the rename itself durable. The data is already on disk; a folder that cannot be synced
  // leaves only the rename's timing to the system.
  const std::string folder = DirectoryPart(path).empty() ? "." : DirectoryPart(path);
  FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace

uint32_t Crc32(const uint8_t* data, std::size_t size) {
  return static_cast<uint32_t>(::crc32_z(0L, data, size));
}

uint32_t ComputeChecksum(const SaveImages& images, ImageKind which) {
  const std::vector<uint8_t>& image = ImageOf(images, which);
  RequireChecksumRange(image, which);
  const ChecksumPlace place = PlaceOf(which);
  return Crc32(image.data() + place.first, place.last - place.first + 1);
}

uint32_t StoredChecksum(const SaveImages& images, ImageKind which) {
  const std::vector<uint8_t>& image = ImageOf(images, which);
  RequireChecksumRange(image, which);
  return Load32(image.data() + PlaceOf(which).field);
}

void StoreChecksum(SaveImages& images, ImageKind which) {
  const uint32_t crc = ComputeChecksum(images, which);
  std::vector<uint8_t>& image = which == ImageKind::Main ? images.SaveImage : images.SystemImage;
  Store32(image.data() + PlaceOf(which).field, crc);
}

std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  return path.substr(DirectoryPart(path).size());
}

std::string SystemSavePath(const std::string& path) {
  return DirectoryPart(path) + SYSTEM_SAVE_NAME;
}

SaveImages ReadSaveFiles(const std::string& path) {
  SaveImages images;
  images.SaveImage = ReadWholeFile(path, MAIN_SAVE_MIN_SIZE, "a main save");
  const std::string system_path = SystemSavePath(path);
  if (IsPresentFile(system_path)) {
    images.SystemImage = ReadWholeFile(system_path, SYSTEM_SAVE_MIN_SIZE, "a system save");
    images.SystemSaveLoaded = true;
  }
  return images;
}

void WriteSaveFiles(SaveImages& images, const std::string& path, const WriteOptions& /*options*/) {
  StoreChecksum(images, ImageKind::Main);
  ReplaceFile(path, images.SaveImage);
  if (!images.SystemSaveLoaded) return;
  StoreChecksum(images, ImageKind::System);
  ReplaceFile(SystemSavePath(path), images.SystemImage);
}

}  // namespace zq8
