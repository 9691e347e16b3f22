// Paths split by text alone: nothing here asks the file system.
#include "core/save/path_parts.h"

namespace zq8 {

std::string DirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
  return path.substr(DirectoryPart(path).size());
}

std::string FolderOf(const std::string& path) {
  const std::string folder = DirectoryPart(path);
  return folder.empty() ? "." : folder;
}

}  // namespace zq8
