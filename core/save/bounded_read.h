// Reading a file whole without trusting it: its kind and length are checked before a byte is
// read, a FIFO or a device is never waited on, and no more than the allowed bytes are taken.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zq8 {

/// Why a bounded read gave no bytes.
enum class ReadRefusal {
  None,
  ExamineFailed,  // the file could not be examined (`error`)
  LinkToNothing,  // a symbolic link to a file that does not exist
  Folder,
  NotRegular,  // a FIFO, a device, a socket
  TooLong,     // `size` bytes, more than allowed
  OpenFailed,  // `error`
  ReadFailed,  // `error`
  Grew,        // grew beyond the allowed length while being read
};

/// The bytes of a file, or the reason it was refused; each caller words the reason its way.
struct BoundedRead {
  std::vector<uint8_t> bytes;
  ReadRefusal refusal = ReadRefusal::None;
  int error = 0;       // the system's error number of a failed call
  uintmax_t size = 0;  // the length found, for TooLong
  dev_t device = 0;    // of the file read
  ino_t inode = 0;
};

/// Reads the file at `path` (a link is followed). A file that is not regular is refused before
/// it is opened, and one longer than `max_size` before any byte is read. The file is taken at
/// the length it had when opened; one that shrinks meanwhile ends early, and one that grows past
/// `max_size` is refused. The bytes are allocated with room for `room` more after them, so that
/// a caller may append that many without a copy.
BoundedRead ReadBoundedFile(const std::string& path, std::size_t max_size, std::size_t room = 0);

/// ReadBoundedFile for save files, its refusals thrown as SaveFileError naming `path`; `what`
/// names the kind of file in the message for a file too long ("a main save").
std::vector<uint8_t> ReadRegularFile(const std::string& path, std::size_t max_size,
                                     const char* what);
/// The bytes of `read`, a ReadBoundedFile of `path`, or its refusal thrown as ReadRegularFile
/// throws it.
std::vector<uint8_t> BytesOrThrow(BoundedRead read, const std::string& path, std::size_t max_size,
                                  const char* what);

}  // namespace zq8
