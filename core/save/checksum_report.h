// Which files of a loaded save pair hold a checksum that does not match their bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/save_files.h"

namespace zq8 {

/// One file of a save pair: its path, the checksum stored in it and the one its bytes give.
struct ChecksumReport {
  std::string path;
  uint32_t stored = 0;
  uint32_t computed = 0;

  bool Matches() const { return stored == computed; }
};

/// The main save at `main_path` and, when it was read, the system save beside it, in that order.
std::vector<ChecksumReport> CompareChecksums(const SaveImages& images,
                                             const std::string& main_path);

/// The system save at `path` read alone (see ReadLoneSystemSave).
std::vector<ChecksumReport> CompareSystemChecksum(const SaveImages& images,
                                                  const std::string& path);

/// The paths of the files whose stored checksum differs from the computed one.
std::vector<std::string> MismatchedSaveFiles(const SaveImages& images,
                                             const std::string& main_path);

}  // namespace zq8
