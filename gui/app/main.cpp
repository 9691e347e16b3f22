// Entry point of the editor, `zq8-editor [FILE]`: one main window, FILE loaded once it shows; the
// program ends when the window closes.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "gui/app/editor_application.h"
#include "gui/app/end_signals.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"

namespace {

constexpr int EXIT_USAGE = 2;

// Qt's own window options, which QApplication takes out of the arguments itself: accepted here so
// that they are no mistake, and kept out of the help.
const char* const QT_VALUE_OPTIONS[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "style",
    "stylesheet"};
const char* const QT_FLAG_OPTIONS[] = {"reverse", "widgetcount", "nograb", "dograb"};

void AddQtOptions(QCommandLineParser& parser) {
  for (const char* name : QT_VALUE_OPTIONS) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : QT_FLAG_OPTIONS) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// What the command line asks for: a file to open ("" for none), or an exit status when it was
// only a question (--help, --version) or a mistake.
struct StartRequest {
  QString file;
  int exit_status = -1;
};

// Reads the arguments before any application object exists, so that --help, --version and a
// mistake are answered without a display.
StartRequest ParseCommandLine(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("zq8-editor"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZQ8_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(QCoreApplication::translate(
      "EditorCommandLine",
      "ZQ8 Save Editor: edits the character, money, skills, inventories, villagers "
      "and animals of a save. FILE is a main save; the system save zq8s.sav beside "
      "it is read with it."));
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(
      {QStringLiteral("h"), QStringLiteral("help")},
      QCoreApplication::translate("EditorCommandLine", "Show this help and exit."));
  const QCommandLineOption version(
      {QStringLiteral("v"), QStringLiteral("version")},
      QCoreApplication::translate("EditorCommandLine", "Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  AddQtOptions(parser);
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QCoreApplication::translate("EditorCommandLine",
                                  "The save to open, as if dropped on the window."),
      QStringLiteral("[FILE]"));

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const bool parsed = parser.parse(arguments);
  const QStringList files = parser.positionalArguments();
  const bool asked = parser.isSet(help) || parser.isSet(version);
  if (parsed && !asked && files.size() <= 1) {
    // A relative name is taken from the folder the editor was started in.
    return {files.isEmpty() ? QString() : QFileInfo(files.constFirst()).absoluteFilePath()};
  }

  // The help names the program by its name, not by the path it was started with.
  int printer_argc = 1;
  char program_name[] = "zq8-editor";
  char* printer_argv[] = {program_name, nullptr};
  const QCoreApplication printer(printer_argc, printer_argv);
  if (parser.isSet(help)) parser.showHelp(0);
  if (parser.isSet(version)) parser.showVersion();
  const QString error =
      parsed ? QCoreApplication::translate("EditorCommandLine", "zq8-editor: give one FILE at most")
             : QCoreApplication::translate("EditorCommandLine", "zq8-editor: %1")
                   .arg(parser.errorText());
  std::fprintf(stderr, "%s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
  return {QString(), EXIT_USAGE};
}

}  // namespace

int main(int argc, char** argv) {
  const StartRequest request = ParseCommandLine(argc, argv);
  if (request.exit_status >= 0) return request.exit_status;

  zq8::gui::EditorApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral(ZQ8_APP_ID));
  zq8::gui::ConfigureEditorApplication(app);
  zq8::gui::MainWindow window;
  // A logout, a shutdown or a closed terminal ends the editor without a question; its unsaved
  // changes are kept and offered at the next start.
  const zq8::gui::EndSignals end_signals;
  QObject::connect(&end_signals, &zq8::gui::EndSignals::Received, &window, [&window] {
    window.KeepEditsForSessionEnd();
    QCoreApplication::exit(0);
  });
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &window,
                   [&window] { window.Commands().KeepEditsForLater(); });
  window.show();
  // Once the window is up: the file given, as if dropped on the window, or else the changes an
  // editor that ended kept.
  QTimer::singleShot(0, &window, [&window, file = request.file] {
    if (file.isEmpty()) {
      window.Commands().OfferKeptEdits();
    } else {
      window.Commands().LoadSave(file);
    }
  });
  return app.exec();
}
