// Listing and reading the backups of a save for the editor's "Restore Backup" window.
#include "core/save/backup_list.h"

#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/save_layout.h"

namespace zq8 {

std::vector<BackupEntry> ListBackups(const std::string& save_path) {
  const std::string folder = BackupFolderOf(save_path);
  const std::vector<BackupName> found = BackupsIn(folder);
  std::vector<BackupEntry> backups;
  backups.reserve(found.size());
  for (auto backup = found.rbegin(); backup != found.rend(); ++backup) {
    backups.push_back({folder + "/" + backup->name, backup->name, BackupTime(*backup)});
  }
  return backups;
}

SaveImages ReadBackup(const std::string& path) {
  SaveImages images;
  images.SaveImage = ReadRegularFile(path, MAIN_SAVE_MAX_SIZE, "a main save");
  if (images.SaveImage.size() < MAIN_SAVE_MIN_SIZE) {
    throw SaveFileError("\"" + path + "\" is " + std::to_string(images.SaveImage.size()) +
                        " bytes long; a main save must be at least " +
                        std::to_string(MAIN_SAVE_MIN_SIZE) + " bytes");
  }
  return images;
}

bool MainChecksumMatches(const SaveImages& images) {
  return StoredChecksum(images, ImageKind::Main) == ComputeChecksum(images, ImageKind::Main);
}

void UnpackBackup(const SaveImages& backup, SaveModel& model) {
  // The transfer takes mutable images; unpacking reads them only. Without a system save the
  // Extra Orders flag is not moved.
  SaveImages main_only{backup.SaveImage, {}, false, {}};
  TransferSaveModel(main_only, model, Direction::Unpack);
}

}  // namespace zq8
