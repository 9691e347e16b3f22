// The two file images, their CRC-32 checksums, and reading and writing both save files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq8 {

constexpr std::size_t MAIN_SAVE_MIN_SIZE = 140064;  // 0x22320
constexpr std::size_t SYSTEM_SAVE_MIN_SIZE = 508;   // 0x1FC
constexpr const char* SYSTEM_SAVE_NAME = "zq8s.sav";

/// An error of file input or output; what() names the file and the system's reason.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The whole main save and system save as read, and whether the system save was read.
struct SaveImages {
  std::vector<uint8_t> SaveImage;
  std::vector<uint8_t> SystemImage;
  bool SystemSaveLoaded = false;
};

enum class ImageKind { Main, System };

/// The standard CRC-32 (zlib, PNG) of a byte range.
uint32_t Crc32(const uint8_t* data, std::size_t size);

/// The CRC-32 of an image's checksummed range, and the value stored in its checksum field. Both
/// throw std::length_error for an image shorter than the range.
uint32_t ComputeChecksum(const SaveImages& images, ImageKind which);
uint32_t StoredChecksum(const SaveImages& images, ImageKind which);

/// Computes the CRC-32 of one image's range and stores it in that image's checksum field.
void StoreChecksum(SaveImages& images, ImageKind which);

/// The folder part of a path, including its trailing '/', or "" for a bare name.
std::string DirectoryPart(const std::string& path);
/// Everything after the last '/'.
std::string NamePart(const std::string& path);
/// The system save's path beside the main save at `path`.
std::string SystemSavePath(const std::string& path);

/// Reads the main save at `path` and, when a file (not a folder) named zq8s.sav lies beside it,
/// the system save, into new images. Throws SaveFileError for an unreadable or too short file.
SaveImages ReadSaveFiles(const std::string& path);

/// How a write treats the files it replaces.
struct WriteOptions {
  /// Copy each existing file into the backup folder before it is replaced.
  bool Backup = true;
};

/// Stores the checksums and writes the main save to `path` and, when the system save was loaded,
/// the system save beside it. Each file is written to a temporary file, flushed and renamed over
/// its target, so a failure leaves the old file whole. Throws SaveFileError.
void WriteSaveFiles(SaveImages& images, const std::string& path, const WriteOptions& options = {});

}  // namespace zq8
