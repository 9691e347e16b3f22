// Entry point of the editor: one main window; the program ends when it closes.
#include <QApplication>

#include "gui/app/editor_application.h"
#include "gui/app/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zq8::gui::ConfigureEditorApplication(app);
  zq8::gui::MainWindow window;
  window.show();
  return app.exec();
}
