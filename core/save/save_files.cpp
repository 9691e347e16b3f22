// Reading both save files all or nothing, their checksums, and writing them without risk to the
// files they replace.
#include "core/save/save_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/save/ascii_case.h"
#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/commit_record.h"
#include "core/save/path_parts.h"
#include "core/save/save_lock.h"

namespace zq8 {
namespace {

// Reads a save file whole and refuses it when shorter than `min_size`.
std::vector<uint8_t> ReadSaveFile(const std::string& path, std::size_t min_size,
                                  std::size_t max_size, const char* what) {
  std::vector<uint8_t> bytes = ReadRegularFile(path, max_size, what);
  if (bytes.size() < min_size) {
    throw SaveFileError(ImageSizeRefusal(
        path, bytes.size(), min_size == MAIN_SAVE_MIN_SIZE ? ImageKind::Main : ImageKind::System));
  }
  return bytes;
}

// Whether a system save other than the main save itself lies at `system_path`. A folder counts
// as absent; anything else that is not a regular file is refused when it is read.
bool IsPresentSystemSave(const std::string& system_path, const std::string& main_path) {
  if (IsSystemSaveName(NamePart(main_path))) return false;
  struct stat system {};
  if (::stat(system_path.c_str(), &system) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    ThrowSystemError("Cannot examine", system_path, errno);
  }
  struct stat main {};
  if (::stat(main_path.c_str(), &main) == 0 && main.st_dev == system.st_dev &&
      main.st_ino == system.st_ino) {
    return false;
  }
  return !S_ISDIR(system.st_mode);
}

// A main save must not take the system save's place: not by its name, nor through a link.
void RefuseSystemSaveAsMain(const std::string& path, const FileTarget* main,
                            const std::string& system_path) {
  bool same = false;
  if (main != nullptr) {
    struct stat system {};
    same = IsSystemSaveName(NamePart(main->real)) ||
           (main->exists && ::stat(system_path.c_str(), &system) == 0 &&
            system.st_dev == main->device && system.st_ino == main->inode);
  }
  if (IsSystemSaveName(NamePart(path)) || same) {
    throw SaveFileError("Cannot save the main save as \"" + path + "\": " + SYSTEM_SAVE_NAME +
                        " is the system save");
  }
}

// Reads with the folder of `path` in order: a save interrupted there is finished first, and no
// other program saves while `read` runs.
template <class Read>
SaveImages ReadInOrder(const std::string& path, const Read& read) {
  std::string state;
  try {
    state = FolderStateOf(path);
  } catch (const SaveFileError&) {
    return read();  // no home folder: no save of ours was ever recorded or locked
  }
  std::vector<std::string> recovered;
  for (int attempt = 0;; ++attempt) {
    if (HasCommitRecordIn(state)) {
      const SaveFolderLock lock(path, state, SaveFolderLock::Mode::Exclusive);
      for (std::string& done : FinishInterruptedCommit(path)) recovered.push_back(std::move(done));
    }
    const SaveFolderLock lock(path, state, SaveFolderLock::Mode::Shared);
    // A save that ended between the two locks leaves its record to be finished first.
    if (attempt < 3 && !lock.Exclusive() && HasCommitRecordIn(state)) continue;
    SaveImages images = read();
    images.Recovered = std::move(recovered);
    return images;
  }
}

}  // namespace

std::string SystemSavePath(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (real) return DirectoryPart(real.get()) + SYSTEM_SAVE_NAME;
  }
  return DirectoryPart(path) + SYSTEM_SAVE_NAME;
}

bool IsSystemSaveName(const std::string& name) {
  return EqualIgnoringAsciiCase(name, SYSTEM_SAVE_NAME);
}

SaveImages ReadSaveFiles(const std::string& path) {
  return ReadInOrder(path, [&] {
    SaveImages images;
    images.SaveImage = ReadSaveFile(path, MAIN_SAVE_MIN_SIZE, MAIN_SAVE_MAX_SIZE, "a main save");
    const std::string system_path = SystemSavePath(path);
    if (IsPresentSystemSave(system_path, path)) {
      images.SystemImage =
          ReadSaveFile(system_path, SYSTEM_SAVE_MIN_SIZE, SYSTEM_SAVE_MAX_SIZE, "a system save");
      images.SystemSaveLoaded = true;
    }
    return images;
  });
}

SaveImages ReadLoneSystemSave(const std::string& path) {
  return ReadInOrder(path, [&] {
    SaveImages images;
    images.SystemImage =
        ReadSaveFile(path, SYSTEM_SAVE_MIN_SIZE, SYSTEM_SAVE_MAX_SIZE, "a system save");
    images.SystemSaveLoaded = true;
    return images;
  });
}

WriteResult WriteSaveFiles(SaveImages& images, const std::string& path,
                           const WriteOptions& options) {
  const SaveFolderLock lock(path, SaveFolderLock::Mode::Exclusive, options.LockWait);
  std::vector<std::string> recovered = FinishInterruptedCommit(path);

  // Checks, before anything is written.
  const std::string system_path = SystemSavePath(path);
  RefuseSystemSaveAsMain(path, nullptr, system_path);
  std::vector<PendingFile> files;
  files.push_back(ExaminePending(path, images.SaveImage, MAIN_SAVE_MAX_SIZE, "a main save"));
  RefuseSystemSaveAsMain(path, &files[0].target, system_path);
  if (images.SystemSaveLoaded) {
    files.push_back(
        ExaminePending(system_path, images.SystemImage, SYSTEM_SAVE_MAX_SIZE, "a system save"));
  }
  StoreChecksum(images, ImageKind::Main);
  if (images.SystemSaveLoaded) StoreChecksum(images, ImageKind::System);

  WriteResult result = CommitFiles(CommitRecordOf(path), files, options);
  result.Recovered = std::move(recovered);
  return result;
}

WriteResult WriteLoneSystemSave(SaveImages& images, const std::string& path,
                                const WriteOptions& options) {
  const SaveFolderLock lock(path, SaveFolderLock::Mode::Exclusive, options.LockWait);
  std::vector<std::string> recovered = FinishInterruptedCommit(path);
  std::vector<PendingFile> files;
  files.push_back(ExaminePending(path, images.SystemImage, SYSTEM_SAVE_MAX_SIZE, "a system save"));
  StoreChecksum(images, ImageKind::System);
  WriteResult result = CommitFiles(CommitRecordOf(path), files, options);
  result.Recovered = std::move(recovered);
  return result;
}

}  // namespace zq8
