// The questions and notices of the file commands: their texts, and the message boxes that ask
// them when no test stands in.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace zq8::gui {

/// The answer to "Restore the unsaved changes to …?"; Later when the box was closed otherwise
/// (the program is ending): the changes stay kept.
enum class RestoreAnswer { Restore, Discard, Later };

/// "zq8a.sav was changed by another program after it was loaded. Overwrite it?", for one or two
/// files, after a load or (`since_save`) after a save.
QString ChangedOnDiskQuestion(const QStringList& files, bool since_save);
/// "Replace zq8a.sav with the open save zq8b.sav?"
QString ReplaceQuestion(const QString& target, const QString& open);
/// "Restore the unsaved changes to zq8a.sav from 18:02?"; the date too when it was not today.
QString RestoreQuestion(const QString& file_name, int64_t time);
/// "Discard the changes to zq8a.sav and read it again from disk?"
QString RevertQuestion(const QString& file_name);
/// The answer about kept changes whose save was changed since: put them over the save as it is
/// now, show them beside it, drop them, or keep them for later (also when the box was closed).
enum class OutdatedAnswer { ApplyAnyway, Compare, Discard, Later };

/// The question about kept changes whose save was changed by another program since.
QString OutdatedEditsQuestion(const QString& file_name, int64_t time);

/// Asks `question` in a warning box with the buttons `accept` and Cancel, Cancel the default
/// and the answer to Escape. True when `accept` was pressed.
bool ConfirmInBox(QWidget* parent, const QString& question, const QString& accept);
/// Asks `question` with Restore (the default) and Discard, and no other way out.
RestoreAnswer AskToRestoreInBox(QWidget* parent, const QString& question);
/// Asks `question` with "Apply Anyway", "Compare", "Discard" and "Later" (the default and the
/// answer to Escape).
OutdatedAnswer AskAboutOutdatedEditsInBox(QWidget* parent, const QString& question);
/// Shows `lines` in an information box that does not wait, headed by `heading`.
void NoticeInBox(QWidget* parent, const QString& heading, const QStringList& lines);

}  // namespace zq8::gui
