// The error of file input and output, and the one way a failed system call becomes one.
#pragma once

#include <stdexcept>
#include <string>

namespace zq8 {

/// An error of file input or output; what() names the file and the system's reason.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws SaveFileError: `action` "PATH": the system's text for `error`.
[[noreturn]] void ThrowSystemError(const char* action, const std::string& path, int error);

}  // namespace zq8
