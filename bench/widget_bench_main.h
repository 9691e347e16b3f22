// The body of main for the benchmarks of the editor's widgets.
#pragma once

#include <QApplication>

#include "bench/bench_report.h"

namespace zq8::bench {

namespace widget_bench {

inline QtMessageHandler next_handler = nullptr;

// The offscreen platform warns each time a window or popup opens ("This plugin does not support
// grabbing the keyboard", "... propagateSizeHints()"), written inside the timed part at the speed
// of wherever stderr goes (a terminal, a pipe, a file). A desktop never writes them.
inline void DropPlatformNoise(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  next_handler(type, context, text);
}

}  // namespace widget_bench

/// Runs the benchmarks and their summary in a home of their own (settings, recent files,
/// backups), on the offscreen platform unless QT_QPA_PLATFORM names another.
inline int RunWidgetBenchmarks(int argc, char** argv, GoalReporter::Summary summary) {
  const PrivateHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  widget_bench::next_handler = qInstallMessageHandler(widget_bench::DropPlatformNoise);
  QApplication app(argc, argv);
  return RunWithGoals(argc, argv, std::move(summary));
}

}  // namespace zq8::bench
