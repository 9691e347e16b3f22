// Runs zq8-save and zq8-demo-save in a temporary folder and reads and writes the files they use.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zq8::testing {

using Bytes = std::vector<uint8_t>;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
  const std::string text = ReadText(path);
  return Bytes(text.begin(), text.end());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline Bytes RandomBytes(std::size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

// A fresh folder under /tmp for each test, removed afterwards.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zq8-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::filesystem::path Path(const std::string& name) const { return m_dir / name; }

  // Runs a program with the arguments quoted for the shell; output is caught in files, unless
  // `out_redirect` sends standard output elsewhere (">/dev/full", ">&-").
  RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& out_redirect = "") const {
    std::string command = program;
    for (const std::string& arg : args) {
      command += " '";
      for (const char c : arg) command += c == '\'' ? std::string("'\\''") : std::string(1, c);
      command += "'";
    }
    const std::filesystem::path out = m_dir / ".stdout", err = m_dir / ".stderr";
    command += (out_redirect.empty() ? " >'" + out.string() + "'" : " " + out_redirect) + " 2>'" +
               err.string() + "'";
    const int status = std::system(command.c_str());
    RunResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
  }
  RunResult Run(const std::vector<std::string>& args, const std::string& out_redirect = "") const {
    return RunProgram(ZQ8_SAVE_EXE, args, out_redirect);
  }

  // Writes the demo pair into the folder `name` and returns the main save's path.
  std::string MakeDemo(const std::string& name) const {
    const RunResult result = RunProgram(ZQ8_DEMO_EXE, {Path(name).string()});
    EXPECT_EQ(result.status, 0) << result.err;
    return Path(name + "/zq8a.sav").string();
  }

  // Writes a main save and a system save of random bytes into the folder `name`.
  std::string MakeRandom(const std::string& name, uint32_t seed) const {
    std::filesystem::create_directories(Path(name));
    WriteBytes(Path(name + "/zq8b.sav"), RandomBytes(140064, seed));
    WriteBytes(Path(name + "/zq8s.sav"), RandomBytes(508, seed + 1));
    return Path(name + "/zq8b.sav").string();
  }

  std::filesystem::path m_dir;
};

// True when the text is exactly one line.
inline bool IsOneLine(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

}  // namespace zq8::testing
