// Shared by the file tests: a save folder with its own backup folder, other users, child
// processes that cannot hang the test, and file flags.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/save/save_test_support.h"

namespace zq8::test {

namespace fs = std::filesystem;

/// Sets an environment variable (or removes it, for nullptr) and restores it at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    Set(value);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { Set(m_old ? m_old->c_str() : nullptr); }

 private:
  void Set(const char* value) {
    if (value != nullptr)
      ::setenv(m_name.c_str(), value, 1);
    else
      ::unsetenv(m_name.c_str());
  }
  std::string m_name;
  std::optional<std::string> m_old;
};

/// A temporary folder as XDG_DATA_HOME, so that backups land where a test can see them.
struct ScopedDataHome {
  TempFolder folder;
  ScopedEnv env{"XDG_DATA_HOME", folder.Path().c_str()};
};

/// The names in a folder, sorted.
inline std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

/// A folder holding a main save "main.sav" and a system save, with backups in a folder of its
/// own.
class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    m_main = AfterRoundTrip(RandomBytes(MAIN_SAVE_MIN_SIZE, 31));
    m_system = RandomBytes(SYSTEM_SAVE_MIN_SIZE, 32);
    WriteBytes(MainPath(), m_main);
    WriteBytes(SystemPath(), m_system);
  }
  std::string MainPath() const { return m_folder / "main.sav"; }
  std::string SystemPath() const { return m_folder / SYSTEM_SAVE_NAME; }

  ScopedDataHome m_data_home;
  TempFolder m_folder;
  std::vector<uint8_t> m_main;
  std::vector<uint8_t> m_system;
};

constexpr uid_t NOBODY = 65534;

/// Runs `body` in a child process, which alarm() ends after `seconds` should it block; returns
/// the child's exit code, or minus the signal that ended it.
inline int RunInChild(const std::function<int()>& body, unsigned seconds = 10) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(seconds);
    int code = 90;
    try {
      code = body();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "unexpected error: %s\n", error.what());
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

/// Runs `body` as the user nobody in a child process (see RunInChild); 91 when the child could
/// not become nobody.
inline int RunAsNobody(const std::function<int()>& body) {
  return RunInChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) return 91;
    return body();
  });
}

/// 0 when `action` throws SaveFileError with `part` in its message, 1 when it succeeds, 2 for
/// another message (printed).
inline int RefusalCode(const std::function<void()>& action, const char* part) {
  try {
    action();
    return 1;
  } catch (const SaveFileError& error) {
    if (std::strstr(error.what(), part) != nullptr) return 0;
    std::fprintf(stderr, "message: %s\n", error.what());
    return 2;
  }
}

/// Sets an inode flag (FS_APPEND_FL, FS_IMMUTABLE_FL) on a file and clears it at the end;
/// Applied() is false where the file system or the user's rights do not allow it.
class ScopedFileFlag {
 public:
  ScopedFileFlag(std::string path, int flag) : m_path(std::move(path)), m_flag(flag) {
    m_applied = Change(true);
  }
  ScopedFileFlag(const ScopedFileFlag&) = delete;
  ScopedFileFlag& operator=(const ScopedFileFlag&) = delete;
  ~ScopedFileFlag() {
    if (m_applied) Change(false);
  }
  bool Applied() const { return m_applied; }

 private:
  bool Change(bool on) {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | m_flag : flags & ~m_flag;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::string m_path;
  int m_flag;
  bool m_applied = false;
};

}  // namespace zq8::test
