// Temporary files beside the files they will replace, flushed before anyone relies on them.
#include "core/save/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "core/save/file_error.h"
#include "core/save/file_handle.h"
#include "core/save/path_parts.h"

namespace zq8 {
namespace {

// Builds the sibling files that new contents pass through before they replace a file, and clears
// leftovers. WriteTemporaryBeside chains CreateTemporary, which picks a unique name, with
// FillTemporary, which writes, flushes and closes; only the name comes back, and no rename happens
// here. TemporaryPattern and IsTemporaryOf must build the same prefix, or RemoveStaleTemporaries
// no longer recognises what was created.
constexpr std::size_t TEMPORARY_SUFFIX = 6;  // mkstemp's XXXXXX

const char* MarkOf(WorkFile kind) {
  switch (kind) {
    case WorkFile::NewContents:
      return ".zq8-new-";
    case WorkFile::OldContents:
      return ".zq8-old-";
    case WorkFile::Temporary:
      break;
  }
  return ".zq8-tmp-";
}

}  // namespace

std::string TemporaryPattern(const std::string& path, WorkFile kind) {
  // For "saves/a.sav" this gives "saves/.a.sav.zq8-tmp-XXXXXX": the same folder, so a later rename
  // stays within one file system.
  return DirectoryPart(path) + "." + NamePart(path) + MarkOf(kind) +
         std::string(TEMPORARY_SUFFIX, 'X');
}

bool IsTemporaryOf(const std::string& name, const std::string& path, WorkFile kind) {
  const std::string prefix = "." + NamePart(path) + MarkOf(kind);
  // The exact length and the alphanumeric tail matter because matches get deleted:
  // ".a.sav.zq8-tmp-Ab3dE9" passes, the same name with ".bak" added does not.
  return name.size() == prefix.size() + TEMPORARY_SUFFIX && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

void RemoveStaleTemporaries(const std::string& path) {
  // The folder is joined to each name without a separator, and opendir fails on an empty path, so
  // a bare file name needs "./".
  const std::string folder = DirectoryPart(path).empty() ? "./" : DirectoryPart(path);
  for (const std::string& name : FolderEntries(folder)) {
    if (IsTemporaryOf(name, path)) ::unlink((folder + name).c_str());
  }
}

void SyncFolderOf(const std::string& path) {
  FileHandle dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

int CreateTemporary(const std::string& path, std::string& temp, WorkFile kind) {
  temp = TemporaryPattern(path, kind);
  // mkostemp replaces the X's inside the caller's string, so `temp` then holds the real name.
  return ::mkostemp(temp.data(), O_CLOEXEC);
}

void FillTemporary(int fd, const std::string& temp, const std::string& path,
                   const std::vector<uint8_t>& bytes, mode_t mode) {
  FileHandle file(fd);
  try {
    // mkostemp creates the file with mode 0600; fchmod sets the wanted bits exactly, unaffected by
    // the umask.
    if (::fchmod(fd, mode) != 0) ThrowSystemError("Cannot write", path, errno);
    WriteAll(fd, bytes, path);
    // The flush comes before any rename can expose the file, and closing explicitly lets a failed
    // close count as a failed write.
    if (::fsync(fd) != 0 || !file.Close()) ThrowSystemError("Cannot write", path, errno);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

std::string WriteTemporaryBeside(const std::string& path, const std::vector<uint8_t>& bytes,
                                 mode_t mode, WorkFile kind) {
  // `path` may name no file yet: errors name its folder, which exists.
  std::string folder = FolderOf(path);
  // Drops the trailing '/' for the message, but keeps the root folder "/" whole.
  if (folder.size() > 1) folder.pop_back();
  std::string temp;
  const int fd = CreateTemporary(path, temp, kind);
  if (fd < 0) ThrowSystemError("Cannot create a file in", folder, errno);
  FillTemporary(fd, temp, folder, bytes, mode);
  return temp;
}

}  // namespace zq8
