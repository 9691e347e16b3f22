// Failed system calls worded for the user.
#include "core/save/file_error.h"

#include <cstring>

namespace zq8 {

void ThrowSystemError(const char* action, const std::string& path, int error) {
  throw SaveFileError(std::string(action) + " \"" + path + "\": " + std::strerror(error));
}

}  // namespace zq8
