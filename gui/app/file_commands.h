// Loading and writing the save pair: LoadSave, WriteSave, the quick slots and the file dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/editing/unsaved_edits.h"
#include "core/save/file_stamp.h"
#include "core/save/save_document.h"
#include "gui/common/file_questions.h"

class QFileDialog;
class QWidget;

namespace zq8::gui {

class EditHistory;
class EditRecovery;

/// The answer to "Save changes to …?".
enum class UnsavedAnswer { Save, Discard, Cancel };

/// The filter of the dialogs that choose a save; its name keeps the leading apostrophe the editor
/// has always shown.
QString SaveFileFilter();

class FileCommands final : public QObject {
  Q_OBJECT
 public:
  /// `window` is the main window: it parents the dialogs and message boxes. `history` tells
  /// whether the model has changes not yet saved.
  FileCommands(QWidget* window, SaveDocument& document, EditHistory& history);

  /// Loads a main save and the system save beside it, after asking about unsaved changes. A
  /// failure is reported and changes nothing: not the document, SaveFolder, SaveFileName, the
  /// pages or the status line. Files whose checksum does not match are reported after the load,
  /// and so is what the load finished of an interrupted save. Unsaved changes that an ended
  /// editor kept for this save are offered back.
  bool LoadSave(const QString& path);
  /// Commits the focused box, then packs and writes both files. When a file it replaces is the
  /// open save's and another program changed it since it was loaded or saved, asks first. Does
  /// nothing before the first successful load.
  bool WriteSave(const QString& path);
  /// Commits the focused box; with unsaved changes asks whether to save them. True when the
  /// model may be replaced or dropped: saved, discarded, or nothing to lose.
  bool MayDiscardChanges();
  /// At a start without a file: offers the newest unsaved changes that an ended editor kept;
  /// "Restore" loads their save and puts them back as one step.
  void OfferKeptEdits();
  /// The program is ending without questions: the unsaved changes are kept for the next start.
  void KeepEditsForLater();

  void Load();    // "Load": the open dialog, then LoadSave
  bool Save();    // "Save": the last path loaded or written
  void SaveAs();  // "Save As": the save dialog, then WriteSave
  /// "Open Recent": loads a listed file; one that is gone is taken off the list, with a message.
  void LoadRecent(const QString& path);
  void LoadSlot(int slot);
  /// "Revert to Saved": reads the open save again from disk. With unsaved changes it first asks
  /// whether to drop them (Cancel the default); it never writes. Does nothing before the first
  /// load.
  bool Revert();
  /// Quick Save: asks before it replaces an existing file that is not the open save.
  void SaveSlot(int slot);
  /// The file a quick slot (0..2) loads and saves: SaveFolder followed by its name.
  QString SlotPath(int slot) const;
  /// Whether a quick slot's file exists (a file, not a folder).
  bool SlotFileExists(int slot) const;

  /// Whether a save is open: loaded or written since the start.
  bool HasSave() const { return m_has_save; }
  const QString& SaveFolder() const { return m_save_folder; }
  const QString& SaveFileName() const { return m_save_file_name; }
  EditRecovery& Recovery() { return *m_recovery; }

  /// The open and save dialogs, made when first used; "" means cancelled. Tests replace them.
  std::function<QString()> ChooseOpenPath;
  std::function<QString()> ChooseSavePath;
  /// Shows an error of file input or output. Tests replace it.
  std::function<void(const QString&)> ReportError;
  /// Asks "Save changes to "NAME"?". Tests replace it.
  std::function<UnsavedAnswer(const QString& file_name)> AskToSave;
  /// Warns after a load that the stored checksums of these files do not match. Tests replace it.
  std::function<void(const QStringList& files)> ReportDamage;
  /// Tells what a load finished of a save that another run left unfinished. Tests replace it.
  std::function<void(const QStringList& notes)> ReportRecovered;
  /// The questions below get their whole text; true means Overwrite or Replace. Tests replace
  /// them. "… was changed by another program after it was loaded. Overwrite it?"
  std::function<bool(const QString& question)> AskToOverwrite;
  /// "Replace zq8a.sav with the open save zq8b.sav?"
  std::function<bool(const QString& question)> AskToReplace;
  /// "Restore the unsaved changes to zq8a.sav from 18:02?"
  std::function<RestoreAnswer(const QString& question)> AskToRestore;
  /// The system save was given to open: asks which of the main saves beside it (`names`, two or
  /// more) to open with it; "" cancels. Tests replace it.
  std::function<QString(const QString& question, const QStringList& names)> ChooseMainSave;
  /// Says in one sentence that the file given is the system save and which main save opens with
  /// it, or that none lies beside it. Tests replace it.
  std::function<void(const QString& sentence)> ReportSystemSaveGiven;
  /// Kept changes whose save was changed by another program since; see OutdatedAnswer.
  std::function<OutdatedAnswer(const QString& question)> AskAboutOutdatedEdits;
  /// Shows the values of `other` (kept changes over the open save) beside the open save's, as
  /// "Compare With…" does; set by the owner of the compare window.
  std::function<void(std::unique_ptr<SaveModel> other, const QString& name)> CompareWithOpenSave;
  /// "Discard the changes to zq8a.sav and read it again from disk?"; true means Revert.
  std::function<bool(const QString& question)> AskToRevert;

  QFileDialog* OpenDialog();
  QFileDialog* SaveDialog();

 signals:
  /// A load succeeded; the pages refresh from the model.
  void Loaded();
  /// A save succeeded; the file's name may have changed.
  void Saved();
  /// A load or save succeeded with this status message.
  void StatusReport(const QString& text);
  /// Kept changes were put back into the model; the pages show it again.
  void EditsRestored();

 private:
  // A file of the open save as it was last loaded or saved.
  struct StampedFile {
    std::string path;
    FileStamp stamp;
  };

  /// LoadSave; `answer` answers the question about kept edits beforehand, and `ask_first` false
  /// skips the question about unsaved changes, which the caller asked itself.
  bool LoadSaveAnswering(const QString& path, std::optional<RestoreAnswer> answer,
                         bool ask_first = true);
  /// After a load or save: the open save's files are these; stamps them and follows them.
  void Follow(const QString& path, bool saved);
  /// Whether writing the save to `path` may replace what is there (asking when it changed).
  bool MayOverwrite(const QString& path);
  void OfferEdits(const QString& path, std::optional<RestoreAnswer> answer);
  /// The main save to open for `path`: `path` itself, or for the system save the main save beside
  /// it, asking which when there are several; "" when there is none or the user cancelled.
  QString MainSaveFor(const QString& path);
  /// Kept edits made on files that have changed since: asks what to do with them.
  void OfferOutdatedEdits(const UnsavedEdits& edits);
  bool IsOpenSave(const QString& path) const;
  void Remember(const QString& path);
  QString ExecDialog(QFileDialog* dialog);

  QWidget* m_window;
  SaveDocument& m_document;
  EditHistory& m_history;
  QString m_save_folder;
  QString m_save_file_name;
  bool m_has_save = false;
  EditRecovery* m_recovery;
  std::optional<StampedFile> m_main_stamp;
  std::optional<StampedFile> m_system_stamp;
  bool m_stamped_by_save = false;
  QFileDialog* m_open_dialog = nullptr;
  QFileDialog* m_save_dialog = nullptr;
};

}  // namespace zq8::gui
