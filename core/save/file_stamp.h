// What a save file held when the editor last read or wrote it, to notice another program's write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq8 {

/// A file's size, modification time and the CRC-32 of its whole contents.
struct FileStamp {
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;  // nanoseconds since 1970; -1 when the file could not be examined
  uint32_t Crc = 0;
  bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at `path` (links followed) as holding `bytes`, the contents just read
/// from it or written to it: the time comes from the file, the size and checksum from `bytes`. A
/// later write by anyone else then changes at least one of the three.
FileStamp StampOf(const std::string& path, const std::vector<uint8_t>& bytes);

/// The stamp of the file at `path` as it is now, read whole; nothing when no file is there.
/// Throws SaveFileError for anything else that cannot be read (a folder, a FIFO, a file longer
/// than `max_size`), without blocking.
std::optional<FileStamp> CurrentStamp(const std::string& path, std::size_t max_size);

/// Whether the file at `path` is no longer what `stamp` recorded: it was rewritten, replaced or
/// cannot be read. A file that is gone has lost nothing to a write and counts as unchanged.
bool ChangedSince(const std::string& path, const FileStamp& stamp, std::size_t max_size);

/// Whether two paths name one existing file (links followed, hard links included).
bool SameFile(const std::string& a, const std::string& b);

}  // namespace zq8
