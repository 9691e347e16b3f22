// The two file images, their CRC-32 checksums, and reading and writing both save files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/save/path_parts.h"  // the names SystemSavePath and IsSystemSaveName work on
#include "core/save/save_commit.h"

namespace zq8 {

constexpr std::size_t MAIN_SAVE_MIN_SIZE = 140064;     // 0x22320
constexpr std::size_t SYSTEM_SAVE_MIN_SIZE = 508;      // 0x1FC
constexpr std::size_t MAIN_SAVE_MAX_SIZE = 16 << 20;   // 16 MiB, far above any real save
constexpr std::size_t SYSTEM_SAVE_MAX_SIZE = 1 << 20;  // 1 MiB
constexpr const char* SYSTEM_SAVE_NAME = "zq8s.sav";

/// The whole main save and system save as read, and whether the system save was read.
struct SaveImages {
  std::vector<uint8_t> SaveImage;
  std::vector<uint8_t> SystemImage;
  bool SystemSaveLoaded = false;
  /// What the read did first with a save interrupted earlier in that folder, as sentences for
  /// the user ("finished an interrupted save of zq8a.sav and zq8s.sav"); empty when nothing.
  std::vector<std::string> Recovered;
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

/// Why a file of `size` bytes cannot be the image `which` ("\"zq8a.sav\" is 12 bytes long; a main
/// save must be at least 140064 bytes"), or "" when its size fits. `name` is the file as the user
/// knows it.
std::string ImageSizeRefusal(const std::string& name, std::size_t size, ImageKind which);

/// What the user is told after a load when the stored checksums of `files` do not match their
/// bytes: which files, that they may be damaged, and that saving writes fresh checksums.
std::string ChecksumDamageText(const std::vector<std::string>& files);

/// The system save's path beside the main save at `path`: in the folder of `path`, or, when
/// `path` is a symbolic link, in the folder of the file it leads to.
std::string SystemSavePath(const std::string& path);
/// Whether a file name is the system save's, in any letter case.
bool IsSystemSaveName(const std::string& name);

/// Reads the main save at `path` and, when a file (not a folder) named zq8s.sav lies beside it
/// (see SystemSavePath), the system save, into new images. A save interrupted earlier in that
/// folder is finished or undone first (see Recovered), and the files are read while no other
/// program saves there. A main save that is itself zq8s.sav (by name in any case, or the same
/// file) is not read again as its own system save. Throws SaveFileError for a file that cannot be
/// read, is not a regular file, or is too short or too long.
SaveImages ReadSaveFiles(const std::string& path);

/// Reads a system save on its own, as ReadSaveFiles reads one beside a main save: the images
/// hold no main save and SystemSaveLoaded is true. Throws SaveFileError.
SaveImages ReadLoneSystemSave(const std::string& path);

/// Stores the checksums and writes the main save to `path` and, when the system save was loaded,
/// the system save beside it (symbolic links are written through). Takes the folder's lock unless
/// this process holds it, and finishes a save interrupted there first. Both files are replaced or
/// neither, even across a crash (see CommitFiles): every check comes first (names, regular files,
/// write permission, sizes). A file whose folder refuses new files, or that has other names, is
/// written in place. Throws SaveFileError.
WriteResult WriteSaveFiles(SaveImages& images, const std::string& path,
                           const WriteOptions& options = {});

/// Stores the system checksum and writes the system image alone to `path`, as WriteSaveFiles
/// writes it. Throws SaveFileError.
WriteResult WriteLoneSystemSave(SaveImages& images, const std::string& path,
                                const WriteOptions& options = {});

}  // namespace zq8
