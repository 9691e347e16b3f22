// Reading files without blocking on special ones, and replacing files through flushed temporary
// files so that a failure leaves the old file whole.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq8 {

/// An error of file input or output; what() names the file and the system's reason.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws SaveFileError: `action` "PATH": the system's text for `error`.
[[noreturn]] void ThrowSystemError(const char* action, const std::string& path, int error);

/// The folder part of a path, including its trailing '/', or "" for a bare name.
std::string DirectoryPart(const std::string& path);
/// Everything after the last '/'.
std::string NamePart(const std::string& path);

/// Reads the file at `path` whole. A file that is not regular is refused before it could block a
/// read (a FIFO, a device), and one longer than `max_size` before any byte is read; `what` names
/// the kind of file in that message ("a main save").
std::vector<uint8_t> ReadRegularFile(const std::string& path, std::size_t max_size,
                                     const char* what);

/// The file a write to `given` replaces: symbolic links followed, and what lies there now.
struct FileTarget {
  std::string given;  // as the caller named it
  std::string real;   // links resolved when the file exists; otherwise `given`
  bool exists = false;
  mode_t mode = 0;  // permission bits of the existing file
  uid_t owner = 0;
  gid_t group = 0;
  dev_t device = 0;
  ino_t inode = 0;
  nlink_t links = 0;  // names of the existing file; beyond one, it is written in place
};

/// Examines the file a write to `path` would replace. Throws SaveFileError for a broken symbolic
/// link, a file that is not regular, and a file the user may not write ("is write-protected").
FileTarget ExamineTarget(const std::string& path);

/// The name pattern of our temporary files beside `path`: ".NAME.zq8-tmp-XXXXXX".
std::string TemporaryPattern(const std::string& path);

/// The names in a folder (without "." and ".."); none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);

/// Whether `name`, a name in the folder of `path`, is one of our temporary files of `path`.
bool IsTemporaryOf(const std::string& name, const std::string& path);

/// Removes leftover temporary files of `path` (exactly our pattern for that name); errors ignored.
void RemoveStaleTemporaries(const std::string& path);

/// Flushes the folder holding `path`, so that a rename in it lasts; errors ignored.
void SyncFolderOf(const std::string& path);

/// Writes `bytes` into a new temporary file beside `path` with permission bits `mode`, flushed
/// and closed, and returns its name. Throws SaveFileError naming the folder, leaving no temporary
/// file.
std::string WriteTemporaryBeside(const std::string& path, const std::vector<uint8_t>& bytes,
                                 mode_t mode);

/// New contents for one target, written and flushed beside it but not yet in place. When the
/// target's folder refuses new files but the target itself may be written, or the target has
/// other names (hard links) that must see the new contents too, the contents wait to be written
/// over the target in place. A replacement never committed removes its temporary file.
class PreparedReplacement {
 public:
  /// Throws SaveFileError. `bytes` must outlive the object.
  PreparedReplacement(const FileTarget& target, const std::vector<uint8_t>& bytes);
  PreparedReplacement(const PreparedReplacement&) = delete;
  PreparedReplacement& operator=(const PreparedReplacement&) = delete;
  ~PreparedReplacement();

  /// Renames the temporary file over the target, or writes the target in place and flushes it.
  void Commit();
  /// Puts `old_bytes` back into the target, or removes it when it did not exist before.
  void Restore(const std::vector<uint8_t>& old_bytes);
  /// Whether Commit changed the target, wholly or (in place, when it failed) in part.
  bool Touched() const { return m_touched; }
  /// Whether the target is written in place; then there is no temporary file.
  bool InPlace() const { return m_in_place; }
  /// The flushed temporary file holding the new contents, until Commit renames it.
  const std::string& TemporaryPath() const { return m_temp; }

 private:
  FileTarget m_target;
  const std::vector<uint8_t>& m_bytes;
  std::string m_temp;
  bool m_in_place = false;
  bool m_touched = false;
};

}  // namespace zq8
