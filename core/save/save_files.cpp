// Reading both save files all or nothing, their checksums, and writing them without risk to the
// files they replace.
#include "core/save/save_files.h"

#include <sys/stat.h>
#include <unistd.h>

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

// `bytes`, read from `path`, unless they are shorter than `min_size`.
std::vector<uint8_t> RequireMinSize(std::vector<uint8_t> bytes, const std::string& path,
                                    std::size_t min_size) {
  if (bytes.size() < min_size) {
    throw SaveFileError(ImageSizeRefusal(
        path, bytes.size(), min_size == MAIN_SAVE_MIN_SIZE ? ImageKind::Main : ImageKind::System));
  }
  return bytes;
}

// Reads a save file whole and refuses it when shorter than `min_size`.
std::vector<uint8_t> ReadSaveFile(const std::string& path, std::size_t min_size,
                                  std::size_t max_size, const char* what) {
  return RequireMinSize(ReadRegularFile(path, max_size, what), path, min_size);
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

// The name of the file a write to `path` replaces, links followed.
std::string TargetName(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return NamePart(path);
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return NamePart(real ? std::string(real.get()) : path);
}

// The names of the files a read or write of `path` touches.
std::vector<std::string> PairNames(const std::string& path) {
  return {TargetName(path), SYSTEM_SAVE_NAME};
}

// Finishes a save interrupted in the folder of `path`, under its exclusive lock, and removes what
// killed runs left there.
void FinishInFolderOf(const std::string& path, std::vector<std::string>& recovered) {
  const std::string real = RealFolderOf(path);
  for (std::string& done : FinishInterruptedCommit(real)) recovered.push_back(std::move(done));
  RemoveLeftovers(RecordPlaceFor(real), PairNames(path));
}

// Reads with the save at `path` in order: a save interrupted there is finished first, and no
// other program saves while `read` runs.
template <class Read>
SaveImages ReadInOrder(const std::string& path, const Read& read) {
  const std::string folder = FolderToLock(path);
  std::vector<std::string> recovered;
  for (int attempt = 0;; ++attempt) {
    {
      const SaveFolderLock lock(path, folder, SaveFolderLock::Mode::Shared);
      const bool waits = RecordMayWait(folder);
      if (waits && lock.Exclusive()) FinishInFolderOf(path, recovered);  // this process holds it
      // No save is under way while the lock is held: what killed runs left there goes.
      if (!waits) RemoveLeftovers({folder, folder}, PairNames(path));
      if (!waits || lock.Exclusive()) {
        SaveImages images = read();
        images.Recovered = std::move(recovered);
        return images;
      }
      if (attempt == 3) {
        throw SaveFileError("\"" + path + "\" is being saved by another program");
      }
    }
    const SaveFolderLock lock(path, folder, SaveFolderLock::Mode::Exclusive);
    FinishInFolderOf(path, recovered);
  }
}

// The lock, the record and the leftovers of a write to `path`; returns where its record goes and
// what was finished of an interrupted save.
RecordPlace PrepareWrite(const std::string& path, std::vector<std::string>& recovered) {
  const std::string folder = RealFolderOf(path);
  if (folder.empty()) ThrowSystemError("Cannot write", path, ENOENT);
  recovered = FinishInterruptedCommit(folder);
  const RecordPlace place = RecordPlaceFor(folder);
  RemoveLeftovers(place, PairNames(path));
  return place;
}

// A new file is named in the real folder of the save, as the record names it.
void PlaceNewTarget(PendingFile& file, const RecordPlace& place) {
  if (!file.target.exists) {
    file.target.real = (place.folder == "/" ? "" : place.folder) + "/" + NamePart(file.target.real);
  }
}

// Commits the files, or, with SkipUnchanged, nothing when every file holds its new bytes.
WriteResult CommitUnlessUnchanged(const RecordPlace& place, std::vector<PendingFile>& files,
                                  const WriteOptions& options, std::vector<std::string> recovered) {
  WriteResult result;
  if (options.SkipUnchanged && std::all_of(files.begin(), files.end(), [](const PendingFile& file) {
        return file.target.exists && file.old_bytes == *file.bytes;
      })) {
    result.Unchanged = true;
  } else {
    result = CommitFiles(place, files, options);
  }
  result.Recovered = std::move(recovered);
  return result;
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
    BoundedRead main = ReadBoundedFile(path, MAIN_SAVE_MAX_SIZE);
    const dev_t main_device = main.device;
    const ino_t main_inode = main.inode;
    images.SaveImage =
        RequireMinSize(BytesOrThrow(std::move(main), path, MAIN_SAVE_MAX_SIZE, "a main save"), path,
                       MAIN_SAVE_MIN_SIZE);
    if (IsSystemSaveName(NamePart(path))) return images;
    // Read at once: a system save that is not there, a folder, or the main save itself is none.
    const std::string system_path = SystemSavePath(path);
    BoundedRead system = ReadBoundedFile(system_path, SYSTEM_SAVE_MAX_SIZE);
    const bool absent = ((system.refusal == ReadRefusal::ExamineFailed ||
                          system.refusal == ReadRefusal::LinkToNothing) &&
                         (system.error == ENOENT || system.error == ENOTDIR)) ||
                        system.refusal == ReadRefusal::Folder ||
                        (system.refusal == ReadRefusal::None && system.device == main_device &&
                         system.inode == main_inode);
    if (absent) return images;
    images.SystemImage = RequireMinSize(
        BytesOrThrow(std::move(system), system_path, SYSTEM_SAVE_MAX_SIZE, "a system save"),
        system_path, SYSTEM_SAVE_MIN_SIZE);
    images.SystemSaveLoaded = true;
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
  std::vector<std::string> recovered;
  const RecordPlace place = PrepareWrite(path, recovered);

  // Checks, before anything is written. The system save is named in the real folder.
  const std::string system_path =
      (place.folder == "/" ? std::string() : place.folder) + "/" + SYSTEM_SAVE_NAME;
  RefuseSystemSaveAsMain(path, nullptr, system_path);
  std::vector<PendingFile> files;
  files.push_back(ExaminePending(path, images.SaveImage, MAIN_SAVE_MAX_SIZE, "a main save"));
  RefuseSystemSaveAsMain(path, &files[0].target, system_path);
  if (images.SystemSaveLoaded) {
    files.push_back(
        ExaminePending(system_path, images.SystemImage, SYSTEM_SAVE_MAX_SIZE, "a system save"));
  }
  for (PendingFile& file : files) PlaceNewTarget(file, place);
  StoreChecksum(images, ImageKind::Main);
  if (images.SystemSaveLoaded) StoreChecksum(images, ImageKind::System);

  return CommitUnlessUnchanged(place, files, options, std::move(recovered));
}

WriteResult WriteLoneSystemSave(SaveImages& images, const std::string& path,
                                const WriteOptions& options) {
  const SaveFolderLock lock(path, SaveFolderLock::Mode::Exclusive, options.LockWait);
  std::vector<std::string> recovered;
  const RecordPlace place = PrepareWrite(path, recovered);
  std::vector<PendingFile> files;
  files.push_back(ExaminePending(path, images.SystemImage, SYSTEM_SAVE_MAX_SIZE, "a system save"));
  PlaceNewTarget(files[0], place);
  StoreChecksum(images, ImageKind::System);
  return CommitUnlessUnchanged(place, files, options, std::move(recovered));
}

}  // namespace zq8
