// The folder and name parts of a path, split at its last '/'.
#pragma once

#include <string>

namespace zq8 {

/// The folder part of a path, including its trailing '/', or "" for a bare name.
std::string DirectoryPart(const std::string& path);
/// Everything after the last '/'.
std::string NamePart(const std::string& path);
/// The folder holding `path` as a name to open: its folder part, or "." for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace zq8
