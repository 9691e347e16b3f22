// Checked writes to standard output: each write's result is looked at, and the final flush and
// close are part of the command's success.
#include "cli/checked_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace zq8 {
namespace {

// A standard descriptor left closed by the caller would be taken by the next file opened, and
// output meant for it would land in a save. Each closed one is held by /dev/null opened for
// reading only: nothing else gets its number, and a write to it still fails.
void HoldClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) ::close(held);  // another number was free first: not ours
  }
}

}  // namespace

CheckedOutput::CheckedOutput(int fd) : m_fd(fd) {
  setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

void CheckedOutput::WriteAll(const char* data, std::size_t size) {
  while (size > 0 && m_error == 0) {
    const ssize_t put = ::write(m_fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      m_error = put < 0 ? errno : EIO;
      return;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
}

bool CheckedOutput::Drain() {
  if (!m_finished) WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  return m_error == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize CheckedOutput::xsputn(const char* data, std::streamsize size) {
  // Large blocks go straight out after what is buffered; small ones are gathered.
  if (size >= epptr() - pptr()) {
    if (!Drain()) return 0;
    if (size >= static_cast<std::streamsize>(m_buffer.size())) {
      if (!m_finished) WriteAll(data, static_cast<std::size_t>(size));
      return m_error == 0 ? size : 0;
    }
  }
  std::memcpy(pptr(), data, static_cast<std::size_t>(size));
  pbump(static_cast<int>(size));
  return size;
}

int CheckedOutput::sync() {
  return Drain() ? 0 : -1;
}

std::string CheckedOutput::Finish() {
  Drain();
  if (!m_finished) {
    m_finished = true;
    // A file on a network or a full quota may report its failure only here.
    if (::close(m_fd) != 0 && errno != EINTR && m_error == 0) m_error = errno;
  }
  return m_error == 0 ? std::string() : std::strerror(m_error);
}

CheckedStandardOutput::CheckedStandardOutput()
    : m_output((HoldClosedStandardDescriptors(), STDOUT_FILENO)),
      m_previous(std::cout.rdbuf(&m_output)) {
  // A person watching a terminal sees each line as it is printed (fix over many saves).
  if (::isatty(STDOUT_FILENO)) std::cout.setf(std::ios::unitbuf);
}

CheckedStandardOutput::~CheckedStandardOutput() {
  std::cout.unsetf(std::ios::unitbuf);
  std::cout.rdbuf(m_previous);
}

std::string CheckedStandardOutput::Finish() {
  std::cout.flush();
  return m_output.Finish();
}

}  // namespace zq8
