// The start-up baseline: a bare main window with five empty tabs, shown until idle.
#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* pages = new QTabWidget;
  for (const char* caption : {"Character", "Skill Levels", "Items", "People", "Animals"})
    pages->addTab(new QWidget, QString::fromLatin1(caption));
  window.setCentralWidget(pages);
  window.resize(750, 500);
  window.show();
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return app.exec();
}
