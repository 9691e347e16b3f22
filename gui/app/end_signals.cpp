// The self-pipe: the handler only writes a byte; everything else runs on the event loop.
#include "gui/app/end_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace zq8::gui {

namespace {

constexpr std::array<int, 3> END_SIGNALS = {SIGTERM, SIGHUP, SIGINT};
// [0] is written by the handler, [1] read by the notifier.
int g_pair[2] = {-1, -1};
// The signals given to the handler; one ignored at start (nohup) stays ignored.
std::array<bool, END_SIGNALS.size()> g_handled{};

extern "C" void WriteSignal(int signal_number) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  // A full socket already holds a byte that ends the program; nothing is lost by dropping this.
  [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
  errno = saved_errno;
}

}  // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (g_pair[0] >= 0) return;  // another object has the signals
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0) {
    g_pair[0] = g_pair[1] = -1;
    return;
  }
  m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::ReadSignals);
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < END_SIGNALS.size(); ++i) {
    struct sigaction before {};
    ::sigaction(END_SIGNALS[i], nullptr, &before);
    g_handled[i] = before.sa_handler != SIG_IGN;
    if (g_handled[i]) ::sigaction(END_SIGNALS[i], &action, nullptr);
  }
}

EndSignals::~EndSignals() {
  if (m_notifier == nullptr) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < END_SIGNALS.size(); ++i) {
    if (g_handled[i]) ::sigaction(END_SIGNALS[i], &action, nullptr);
  }
  delete m_notifier;
  ::close(g_pair[0]);
  ::close(g_pair[1]);
  g_pair[0] = g_pair[1] = -1;
}

void EndSignals::ReadSignals() {
  unsigned char byte = 0;
  while (::read(g_pair[1], &byte, 1) == 1) emit Received(byte);
}

}  // namespace zq8::gui
