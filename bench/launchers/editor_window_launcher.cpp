// Starts the editor's main window as the editor does, waits until it is shown and idle, and ends.
#include <QApplication>
#include <QTimer>

#include "gui/app/editor_application.h"
#include "gui/app/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zq8::gui::ConfigureEditorApplication(app);
  zq8::gui::MainWindow window;
  window.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
