// A main window whose dialogs and error boxes are replaced, so that no test waits on a modal box.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "gui/app/edit_recovery.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "tests/gui/app/editor_test_support.h"

namespace zq8::gui {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    FileCommands& commands = m_window.Commands();
    commands.ReportError = [this](const QString& message) { m_errors << message; };
    commands.ChooseOpenPath = [this] {
      ++m_dialogs_shown;
      return m_chosen_path;
    };
    commands.ChooseSavePath = commands.ChooseOpenPath;
    commands.AskToSave = [this](const QString& file_name) {
      m_questions << file_name;
      return m_answer;
    };
    commands.ReportDamage = [this](const QStringList& files) { m_damaged << files; };
    commands.ReportRecovered = [this](const QStringList& notes) { m_recovered << notes; };
    commands.AskToOverwrite = [this](const QString& question) {
      m_asked << question;
      return m_confirm;
    };
    commands.AskToReplace = commands.AskToOverwrite;
    commands.AskToRestore = [this](const QString& question) {
      m_asked << question;
      return m_restore_answer;
    };
    commands.AskToRevert = [this](const QString& question) {
      m_asked << question;
      return m_confirm;
    };
    commands.AskAboutOutdatedEdits = [this](const QString& question) {
      m_asked << question;
      return m_outdated_answer;
    };
    commands.ChooseMainSave = [this](const QString& question, const QStringList& names) {
      m_asked << question;
      m_offered = names;
      return m_main_save_choice;
    };
    commands.ReportSystemSaveGiven = [this](const QString& sentence) { m_notes << sentence; };
    // Unsaved changes are kept in a folder of the test's own, after every step at once.
    commands.Recovery().SetFolder(m_recovery_folder.path());
    commands.Recovery().SetWriteSpacing(0);
  }

  QAction* Action(const char* name) { return test::FindWidget<QAction>(&m_window, name); }
  QLabel* StatusLine() { return test::FindWidget<QLabel>(&m_window, "statusLine"); }
  /// A box of the Character or Skill Levels page (the People page has captions of its own).
  LabeledEdit* Box(const char* caption) {
    for (const char* page : {"characterPage", "skillLevelsPage"}) {
      for (auto* box : test::FindWidget<QWidget>(&m_window, page)->findChildren<LabeledEdit*>()) {
        if (box->Caption()->text() == QLatin1String(caption)) return box;
      }
    }
    ADD_FAILURE() << "no box " << caption;
    return nullptr;
  }

  /// Shows the window and makes it active, so that shortcuts and focus work.
  void ShowActive() {
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
  }

  QTemporaryDir m_recovery_folder;  // made before the window, gone after it
  MainWindow m_window;
  QStringList m_errors;
  QString m_chosen_path;
  QStringList m_questions;  // "Save changes to …?" asked, by file name
  UnsavedAnswer m_answer = UnsavedAnswer::Discard;
  QList<QStringList> m_damaged;
  QStringList m_recovered;  // notes of interrupted saves finished by a load
  QStringList m_asked;      // every Overwrite, Replace and Restore question, in order
  bool m_confirm = false;   // the answer to Overwrite, Replace and Revert
  RestoreAnswer m_restore_answer = RestoreAnswer::Restore;
  int m_dialogs_shown = 0;
  OutdatedAnswer m_outdated_answer = OutdatedAnswer::Later;
  QStringList m_offered;       // the main saves offered with a system save
  QString m_main_save_choice;  // the one chosen, "" for Cancel
  QStringList m_notes;         // sentences about a system save given to open
};

}  // namespace zq8::gui
