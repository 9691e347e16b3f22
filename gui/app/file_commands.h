// Loading and writing the save pair: LoadSave, WriteSave, the quick slots and the file dialogs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/save/save_document.h"

class QFileDialog;
class QWidget;

namespace zq8::gui {

class ValueBindings;

class FileCommands final : public QObject {
  Q_OBJECT
 public:
  /// `window` is the main window: its focused box is committed before a save, and it parents
  /// the dialogs and error boxes.
  FileCommands(QWidget* window, SaveDocument& document, ValueBindings& bindings);

  /// Loads a main save and the system save beside it. A failure is reported and changes
  /// nothing: not the document, SaveFolder, SaveFileName, the pages or the status line.
  bool LoadSave(const QString& path);
  /// Commits the focused bound box, then packs and writes both files. Does nothing before the
  /// first successful load.
  bool WriteSave(const QString& path);

  void Load();    // "Load": the open dialog, then LoadSave
  void Save();    // "Save": the last path loaded or written
  void SaveAs();  // "Save As": the save dialog, then WriteSave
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

  QFileDialog* OpenDialog();
  QFileDialog* SaveDialog();

 signals:
  /// A load succeeded; the pages refresh from the model.
  void Loaded();
  /// A load or save succeeded with this status message.
  void StatusReport(const QString& text);

 private:
  void Remember(const QString& path);
  QString ExecDialog(QFileDialog* dialog);

  QWidget* m_window;
  SaveDocument& m_document;
  ValueBindings& m_bindings;
  QString m_save_folder;
  QString m_save_file_name;
  bool m_has_save = false;
  QFileDialog* m_open_dialog = nullptr;
  QFileDialog* m_save_dialog = nullptr;
};

}  // namespace zq8::gui
