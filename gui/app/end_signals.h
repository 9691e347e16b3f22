// The signals that end a desktop program (SIGTERM at logout or shutdown, SIGHUP when its terminal
// goes, SIGINT from Ctrl+C), turned into a Qt signal on the event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace zq8::gui {

/// While one exists, the three signals no longer end the process at once: each is written to a
/// socket pair by an async-signal-safe handler, and Received follows on the event loop. One at a
/// time; the destructor gives the signals their default action back.
class EndSignals final : public QObject {
  Q_OBJECT
 public:
  explicit EndSignals(QObject* parent = nullptr);
  ~EndSignals() override;

  /// Whether the handlers are in place (a socket pair could be made).
  bool Active() const { return m_notifier != nullptr; }

 signals:
  /// One of the signals arrived; `signal_number` says which.
  void Received(int signal_number);

 private:
  void ReadSignals();

  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace zq8::gui
