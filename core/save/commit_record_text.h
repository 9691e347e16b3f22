// The text of a commit record, read as a request that is checked before anything is done: every
// name in it must be one this program gives the files of that save, and the record carries a
// checksum of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/file_error.h"

namespace zq8 {

/// The size and whole-file CRC-32 of some contents.
struct ContentId {
  uint64_t size = 0;
  uint32_t crc = 0;
  bool operator==(const ContentId&) const = default;
};

/// The identity of `bytes`.
ContentId IdOf(const std::vector<uint8_t>& bytes);

/// One file replaced by a save. Every name is a plain name (no '/'), in a folder the record
/// implies: the target in the save's folder, a temporary beside it, and the copies (new contents
/// waiting to be written in place, old contents) in the folder of the record.
struct CommitEntry {
  std::string target;  ///< the file replaced, a name in the save's real folder
  std::string staged;  ///< its complete new contents: ".NAME.zq8-tmp-…" or ".NAME.zq8-new-…"
  ContentId new_id;    ///< of the new contents
  bool old_exists = false;
  ContentId old_id;        ///< of the old contents, when the file existed
  std::string copy;        ///< ".NAME.zq8-old-…", the old contents, when the file existed
  bool copy_kept = false;  ///< a backup for the user; otherwise a private copy

  /// Whether the target is written in place (its new contents wait in the record's folder).
  bool InPlace() const;
};

/// A save in progress: the real folder of its files and one entry per file, main save first.
struct CommitRecord {
  std::string folder;
  std::vector<CommitEntry> entries;
};

/// A record that is not one this program would have written for that folder; what() says what
/// was found.
class RecordRefused : public SaveFileError {
 public:
  using SaveFileError::SaveFileError;
};

/// The text of `record`, ending in a line with the CRC-32 of everything before it.
std::string FormatCommitRecord(const CommitRecord& record);

/// Reads a record found for the save folder `folder` (real, without a trailing '/'). Throws
/// RecordRefused when the text is damaged or cut short, its checksum does not match, it stands
/// for another folder, or any name, size or line is not one a save of this program writes: one
/// or two files, the second the zq8s.sav of a main save, each with the names this program gives
/// its temporaries and copies.
CommitRecord ParseCommitRecord(std::string_view text, const std::string& folder);

}  // namespace zq8
