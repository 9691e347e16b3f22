// Texts and boxes of the file commands' questions.
#include "gui/common/file_questions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>

#include "gui/common/editor_title.h"

namespace zq8::gui {

namespace {

// Takes `time` as seconds since the epoch and writes it in local time, for RestoreQuestion and
// OutdatedEditsQuestion.
QString KeptAt(int64_t time) {
  const QDateTime when = QDateTime::fromSecsSinceEpoch(time);
  // The test compares calendar days, not elapsed hours: changes kept at 23:50 and asked about at
  // 00:10 already show their date.
  return when.toString(when.date() == QDate::currentDate() ? QStringLiteral("HH:mm")
                                                           : QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

// One name takes the singular sentence; any other count takes the plural one, with the names
// joined into a single argument. Two files read "a.sav and b.sav".
QString ChangedOnDiskQuestion(const QStringList& files, bool since_save) {
  if (files.size() == 1) {
    return (since_save
                ? QCoreApplication::translate(
                      "FileQuestions",
                      "%1 was changed by another program after it was saved. Overwrite it?")
                : QCoreApplication::translate(
                      "FileQuestions",
                      "%1 was changed by another program after it was loaded. Overwrite it?"))
        .arg(files.constFirst());
  }
  const QString names = files.join(QCoreApplication::translate("FileQuestions", " and "));
  return (since_save ? QCoreApplication::translate("FileQuestions",
                                                   "%1 were changed by another program after they "
                                                   "were saved. Overwrite them?")
                     : QCoreApplication::translate("FileQuestions",
                                                   "%1 were changed by another program after they "
                                                   "were loaded. Overwrite them?"))
      .arg(names);
}

QString ReplaceQuestion(const QString& target, const QString& open) {
  // Both names go into one arg() call, which fills the markers in a single pass. With chained
  // calls, a `target` named "a%2.sav" would have its own "%2" replaced by the second name.
  return QCoreApplication::translate("FileQuestions", "Replace %1 with the open save %2?")
      .arg(target, open);
}

QString RevertQuestion(const QString& file_name) {
  return QCoreApplication::translate("FileQuestions",
                                     "Discard the changes to %1 and read it again from disk?")
      .arg(file_name);
}

QString RestoreQuestion(const QString& file_name, int64_t time) {
  return QCoreApplication::translate("FileQuestions", "Restore the unsaved changes to %1 from %2?")
      .arg(file_name, KeptAt(time));
}

QString OutdatedEditsQuestion(const QString& file_name, int64_t time) {
  return QCoreApplication::translate(
             "FileQuestions",
             "The unsaved changes to %1 from %2 were made before another program changed the "
             "file. Apply them anyway to the file as it is now (as one step that Undo takes "
             "back), compare them with it first, or discard them?")
      .arg(file_name, KeptAt(time));
}

// Blocks in exec() until the box closes. Escape and the window's close button count as a press of
// Cancel, so they give false too.
bool ConfirmInBox(QWidget* parent, const QString& question, const QString& accept) {
  QMessageBox box(QMessageBox::Warning, EditorTitle(), question, QMessageBox::Cancel, parent);
  QPushButton* accept_button = box.addButton(accept, QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  // The box owns the added button, so the pointer can be compared only while `box` still lives.
  return box.clickedButton() == accept_button;
}

RestoreAnswer AskToRestoreInBox(QWidget* parent, const QString& question) {
  // Discard has the destructive role and Restore the accept role, so QMessageBox finds no button
  // to stand for Escape or the window's close button and ignores both.
  QMessageBox box(QMessageBox::Question, EditorTitle(), question, QMessageBox::Discard, parent);
  QPushButton* restore = box.addButton(QCoreApplication::translate("FileQuestions", "Restore"),
                                       QMessageBox::AcceptRole);
  box.setDefaultButton(restore);
  box.exec();
  if (box.clickedButton() == restore) return RestoreAnswer::Restore;
  if (box.clickedButton() == box.button(QMessageBox::Discard)) return RestoreAnswer::Discard;
  // Reached when exec() ends without a press, where clickedButton() is null.
  return RestoreAnswer::Later;
}

OutdatedAnswer AskAboutOutdatedEditsInBox(QWidget* parent, const QString& question) {
  QMessageBox box(QMessageBox::Question, EditorTitle(), question, QMessageBox::NoButton, parent);
  QPushButton* apply = box.addButton(QCoreApplication::translate("FileQuestions", "Apply Anyway"),
                                     QMessageBox::AcceptRole);
  QPushButton* compare = box.addButton(QCoreApplication::translate("FileQuestions", "Compare"),
                                       QMessageBox::ActionRole);
  QPushButton* discard = box.addButton(QCoreApplication::translate("FileQuestions", "Discard"),
                                       QMessageBox::DestructiveRole);
  QPushButton* later =
      box.addButton(QCoreApplication::translate("FileQuestions", "Later"), QMessageBox::RejectRole);
  box.setDefaultButton(later);
  // Escape and the window's close button now act as Later, so neither can apply or drop the kept
  // changes.
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == apply) return OutdatedAnswer::ApplyAnyway;
  if (box.clickedButton() == compare) return OutdatedAnswer::Compare;
  if (box.clickedButton() == discard) return OutdatedAnswer::Discard;
  // Covers both a press of Later and a box that ended with no button pressed.
  return OutdatedAnswer::Later;
}

void NoticeInBox(QWidget* parent, const QString& heading, const QStringList& lines) {
  QString text = heading;
  // Each entry gets its own line, indented by two spaces: heading "Kept" with "a" and "b" gives
  // "Kept\n  a\n  b". With no entries the heading stands alone.
  for (const QString& line : lines) text += QStringLiteral("\n  ") + line;
  // On the heap because open() returns at once, and a local box would be destroyed with this
  // function. WA_DeleteOnClose frees it when the user closes it; a parent destroyed earlier takes
  // it along.
  auto* box =
      new QMessageBox(QMessageBox::Information, EditorTitle(), text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace zq8::gui
