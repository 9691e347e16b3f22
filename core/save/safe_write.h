// Replacing a file through a flushed temporary file beside it, so that a failure leaves the old
// file whole; or, where that cannot be done, writing it in place.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/file_error.h"

namespace zq8 {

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

/// New contents for one target, written and flushed beside it but not yet in place. When the
/// target's folder refuses new files but the target itself may be written, or the target has
/// other names (hard links) that must see the new contents too, the contents wait to be written
/// over the target in place. A replacement never committed removes its temporary file.
class PreparedReplacement {
 public:
  /// Keeps its own copy of `bytes`. Throws SaveFileError.
  PreparedReplacement(const FileTarget& target, std::vector<uint8_t> bytes);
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
  std::vector<uint8_t> m_bytes;
  std::string m_temp;
  bool m_in_place = false;
  bool m_touched = false;
};

}  // namespace zq8
