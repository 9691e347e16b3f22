// The editor program itself: SIGTERM ends it with status 0 even while a question waits, and the
// unsaved changes it was offering stay kept.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gui/app/edit_recovery.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/editors/edit_history.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(EditorProcessTest, TermEndsTheEditorCleanlyWhileItAsksToRestore) {
  const QTemporaryDir home;
  const QString recovery = home.filePath(QStringLiteral("data/zq8-save-editor/recovery"));
  const test::SaveFolder folder;
  const QString save = folder.Path(QStringLiteral("zq8a.sav"));
  {
    // An editor that ended at a logout left its edits.
    MainWindow ended;
    ended.Commands().Recovery().SetFolder(recovery);
    ended.Commands().ReportDamage = [](const QStringList&) {};
    ASSERT_TRUE(ended.Commands().LoadSave(save));
    ended.History().Apply(QStringLiteral("Money"), [](SaveModel& m) { m.Money = 5; });
    ended.KeepEditsForSessionEnd();
  }
  const QStringList kept = QDir(recovery).entryList({QStringLiteral("*.edits")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  const QString kept_path = QDir(recovery).filePath(kept.constFirst());
  const QByteArray kept_text = ReadAll(kept_path);

  QProcess editor;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("HOME"), home.path());
  for (const char* name : {"DATA", "CONFIG", "CACHE"}) {
    environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(name)),
                       home.filePath(QLatin1String(name).toString().toLower()));
  }
  editor.setProcessEnvironment(environment);
  editor.start(QStringLiteral(ZQ8_EDITOR_EXE), {save});
  ASSERT_TRUE(editor.waitForStarted());
  // The editor locks the save's kept edits just before it asks about them.
  const QString lock = kept_path.chopped(6) + QStringLiteral(".lock");
  for (int wait = 0;
       wait < 300 && !ReadAll(lock).startsWith(QByteArray::number(editor.processId())); ++wait) {
    QTest::qWait(50);
  }
  ASSERT_TRUE(ReadAll(lock).startsWith(QByteArray::number(editor.processId())));
  QTest::qWait(300);
  ASSERT_EQ(::kill(static_cast<pid_t>(editor.processId()), SIGTERM), 0);
  ASSERT_TRUE(editor.waitForFinished(20000));
  EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(editor.exitCode(), 0);
  EXPECT_EQ(ReadAll(kept_path), kept_text);  // neither restored nor discarded: still there
  EXPECT_FALSE(QFile::exists(lock));
}

}  // namespace
}  // namespace zq8::gui
