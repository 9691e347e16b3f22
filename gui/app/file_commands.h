// Loading and writing the save pair: LoadSave, WriteSave, the quick slots and the file dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/save/save_document.h"

class QFileDialog;
class QWidget;

namespace zq8::gui {

class EditHistory;

/// The answer to "Save changes to …?".
enum class UnsavedAnswer { Save, Discard, Cancel };

class FileCommands final : public QObject {
  Q_OBJECT
 public:
  /// `window` is the main window: it parents the dialogs and message boxes. `history` tells
  /// whether the model has changes not yet saved.
  FileCommands(QWidget* window, SaveDocument& document, EditHistory& history);

  /// Loads a main save and the system save beside it, after asking about unsaved changes. A
  /// failure is reported and changes nothing: not the document, SaveFolder, SaveFileName, the
  /// pages or the status line. Files whose checksum does not match are reported after the load.
  bool LoadSave(const QString& path);
  /// Commits the focused box, then packs and writes both files. Does nothing before the first
  /// successful load.
  bool WriteSave(const QString& path);
  /// Commits the focused box; with unsaved changes asks whether to save them. True when the
  /// model may be replaced or dropped: saved, discarded, or nothing to lose.
  bool MayDiscardChanges();

  void Load();    // "Load": the open dialog, then LoadSave
  bool Save();    // "Save": the last path loaded or written
  void SaveAs();  // "Save As": the save dialog, then WriteSave
  /// "Open Recent": loads a listed file; one that is gone is taken off the list, with a message.
  void LoadRecent(const QString& path);
  void LoadSlot(int slot);
  void SaveSlot(int slot);
  /// The file a quick slot (0..2) loads and saves: SaveFolder followed by its name.
  QString SlotPath(int slot) const;
  /// Whether a quick slot's file exists (a file, not a folder).
  bool SlotFileExists(int slot) const;

  bool HasSave() const { return m_has_save; }
  const QString& SaveFolder() const { return m_save_folder; }
  const QString& SaveFileName() const { return m_save_file_name; }

  /// The open and save dialogs, made when first used; "" means cancelled. Tests replace them.
  std::function<QString()> ChooseOpenPath;
  std::function<QString()> ChooseSavePath;
  /// Shows an error of file input or output. Tests replace it.
  std::function<void(const QString&)> ReportError;
  /// Asks "Save changes to "NAME"?". Tests replace it.
  std::function<UnsavedAnswer(const QString& file_name)> AskToSave;
  /// Warns after a load that the stored checksums of these files do not match. Tests replace it.
  std::function<void(const QStringList& files)> ReportDamage;

  QFileDialog* OpenDialog();
  QFileDialog* SaveDialog();

 signals:
  /// A load succeeded; the pages refresh from the model.
  void Loaded();
  /// A save succeeded; the file's name may have changed.
  void Saved();
  /// A load or save succeeded with this status message.
  void StatusReport(const QString& text);

 private:
  void Remember(const QString& path);
  QString ExecDialog(QFileDialog* dialog);

  QWidget* m_window;
  SaveDocument& m_document;
  EditHistory& m_history;
  QString m_save_folder;
  QString m_save_file_name;
  bool m_has_save = false;
  QFileDialog* m_open_dialog = nullptr;
  QFileDialog* m_save_dialog = nullptr;
};

}  // namespace zq8::gui
