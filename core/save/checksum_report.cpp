// Comparing the stored and computed checksums of both files of a save pair.
#include "core/save/checksum_report.h"

namespace zq8 {

std::vector<ChecksumReport> CompareChecksums(const SaveImages& images,
                                             const std::string& main_path) {
  std::vector<ChecksumReport> reports;
  reports.push_back({main_path, StoredChecksum(images, ImageKind::Main),
                     ComputeChecksum(images, ImageKind::Main)});
  // When no system save was read, the result has one entry instead of two, so callers must not
  // count on a second.
  if (images.SystemSaveLoaded) {
    reports.push_back({SystemSavePath(main_path), StoredChecksum(images, ImageKind::System),
                       ComputeChecksum(images, ImageKind::System)});
  }
  return reports;
}

// Does not look at SystemSaveLoaded: the caller must already have the system save in `images`.
std::vector<ChecksumReport> CompareSystemChecksum(const SaveImages& images,
                                                  const std::string& path) {
  return {{path, StoredChecksum(images, ImageKind::System),
           ComputeChecksum(images, ImageKind::System)}};
}

// An empty result means that the files compared match; a system save that was not read is not
// among them and goes unreported.
std::vector<std::string> MismatchedSaveFiles(const SaveImages& images,
                                             const std::string& main_path) {
  std::vector<std::string> paths;
  for (const ChecksumReport& report : CompareChecksums(images, main_path)) {
    if (!report.Matches()) paths.push_back(report.path);
  }
  return paths;
}

}  // namespace zq8
