// A home folder of the program's own, so that tests and benchmarks never touch the user's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zq8::test {

/// For the life of a test or benchmark program: HOME and the XDG folders point into a fresh
/// temporary folder, so that neither the program nor the programs it starts read or write the
/// user's settings, recent files or backups. The folder is removed at the end. Made first in main,
/// before anything (a QApplication) reads the environment.
class PrivateHome final {
 public:
  PrivateHome() {
    std::string folder = (std::filesystem::temp_directory_path() / "zq8-home-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("no temporary folder");
    m_folder = folder;
    setenv("HOME", folder.c_str(), 1);
    const struct {
      const char* variable;
      const char* name;
    } XDG_FOLDERS[] = {{"XDG_CONFIG_HOME", "config"},
                       {"XDG_DATA_HOME", "data"},
                       {"XDG_CACHE_HOME", "cache"},
                       {"XDG_STATE_HOME", "state"}};
    for (const auto& xdg : XDG_FOLDERS) setenv(xdg.variable, (m_folder / xdg.name).c_str(), 1);
    // The places of running editors' windows are shared through it: a test's windows are placed
    // by its own alone.
    const std::filesystem::path runtime = m_folder / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  ~PrivateHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  std::filesystem::path m_folder;
};

}  // namespace zq8::test
