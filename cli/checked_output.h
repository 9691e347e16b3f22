// Standard output through a buffer that checks every write, so that a full disk, a closed pipe
// or /dev/full is reported as an error instead of a silent success.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace zq8 {

/// A stream buffer over a file descriptor. Every write to the descriptor is checked; after the
/// first failure nothing more is written and the failure is kept for Finish to report.
class CheckedOutput final : public std::streambuf {
 public:
  explicit CheckedOutput(int fd);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  /// Writes what is buffered and closes the descriptor. Returns the system's text for the first
  /// failure of any write or of the close, or "" when everything reached its destination.
  std::string Finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  // Writes the buffered bytes; false once a write has failed.
  bool Drain();
  void WriteAll(const char* data, std::size_t size);

  int m_fd;
  int m_error = 0;  // errno of the first failure
  bool m_finished = false;
  std::array<char, 1 << 16> m_buffer;
};

/// Sends std::cout through a CheckedOutput over standard output while it lives.
class CheckedStandardOutput {
 public:
  CheckedStandardOutput();
  CheckedStandardOutput(const CheckedStandardOutput&) = delete;
  CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;
  ~CheckedStandardOutput();

  /// Flushes std::cout and closes standard output; as CheckedOutput::Finish.
  std::string Finish();

 private:
  CheckedOutput m_output;
  std::streambuf* m_previous;
};

}  // namespace zq8
