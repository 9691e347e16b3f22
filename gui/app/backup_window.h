// The "Restore Backup…" window: the open save's backups, newest first, with their time, their
// checksum and how many values differ from the open save; "Compare" and "Open" for the chosen one.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/save/backup_list.h"
#include "core/save/save_document.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zq8::gui {

class EditHistory;

class BackupWindow final : public QWidget {
  Q_OBJECT
 public:
  /// The window "backupWindow" lists the backups of the open save of `document`; "Open" stores
  /// through `history` only.
  BackupWindow(const SaveDocument& document, EditHistory& history, QWidget* parent);
  ~BackupWindow() override;

  /// Lists the backups of the save at `save_path`, newest first, and reads each one.
  void ShowBackupsOf(const QString& save_path);
  /// Counts the differing values again (after an edit of the open save).
  void ShowModel();
  /// "Open": the chosen backup's values become the open save's, as one step that the next save
  /// writes. Returns whether anything changed.
  bool OpenChosen();

  QTreeWidget& List() { return *m_list; }
  /// The open save with the values of backup `row` of the list taken in (the Extra Orders flag of
  /// the system save stays), or nullptr when the backup could not be read.
  std::unique_ptr<SaveModel> BackupModel(int row) const;
  /// How the list names backup `row` ("backup of 16 Dec 2026 09:15:02").
  QString BackupCaption(int row) const;

 signals:
  /// "Compare" for backup `row`.
  void CompareRequested(int row);
  /// A backup was opened into the open save.
  void Edited();

 private:
  struct Backup {
    BackupEntry entry;
    std::optional<SaveImages> images;  // none when it could not be read
    QString state;                     // the checksum's state, or why it could not be read
  };

  void CreateWidgets();
  void Fill();
  int ChosenRow() const;
  void UpdateButtons();

  const SaveDocument& m_document;
  EditHistory& m_history;
  std::vector<Backup> m_backups;
  QTreeWidget* m_list = nullptr;
  QLabel* m_message = nullptr;
  QPushButton* m_compare_button = nullptr;
  QPushButton* m_open_button = nullptr;
};

}  // namespace zq8::gui
