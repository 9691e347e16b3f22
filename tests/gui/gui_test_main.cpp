// Runs the editor's tests inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "tests/private_home.h"

namespace {

constexpr int MODAL_PATIENCE_MS = 5000;

// A question box that no test answers would wait for ever, and the test would end only at its
// time limit with no word of why. One left open this long fails the test that opened it, with
// its text, and is closed.
void WatchForUnansweredModals(QApplication& app) {
  auto* timer = new QTimer(&app);
  auto* open_since = new QElapsedTimer;
  auto* watched = new QPointer<QWidget>;
  QObject::connect(timer, &QTimer::timeout, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != watched->data()) {
      *watched = modal;
      open_since->start();
      return;
    }
    if (modal == nullptr || open_since->elapsed() < MODAL_PATIENCE_MS) return;
    const auto* box = qobject_cast<QMessageBox*>(modal);
    ADD_FAILURE() << "a window waited for an answer no test gave: "
                  << (box ? box->text() : modal->windowTitle()).toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
    *watched = nullptr;
  });
  timer->start(250);
}

}  // namespace

int main(int argc, char** argv) {
  // Recent files, recovery files and backups go to a home of the run's own, even when the tests
  // are started without the test preset's environment.
  const zq8::test::PrivateHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WatchForUnansweredModals(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
