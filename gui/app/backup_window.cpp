// The backup list: reading the backups once, counting differences, and opening one as an edit.
#include "gui/app/backup_window.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/editing/compare.h"
#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {

// Lists the backups of the open save and turns a chosen one into an edit. ShowBackupsOf reads the
// backups into m_backups, and Fill builds the tree from there, so ShowModel can recount
// differences without reading the files again. A row of the tree is also the index into m_backups,
// on which ChosenRow, BackupModel, BackupCaption and CompareRequested rely; sorting the tree on
// its own would break that link. Opening a backup goes through the edit history and does not write
// a file.
enum Column { TIME_COLUMN, CHECKSUM_COLUMN, DIFFERENCES_COLUMN, FILE_COLUMN };

QString TimeText(std::time_t time) {
  // Shows local time; the list and BackupCaption share this format, so a caption can be matched to
  // its row.
  return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("d MMM yyyy HH:mm:ss"));
}

}  // namespace

// Qt::Window makes this a separate window although it has a parent. The document and the history
// are kept as references and must outlive it.
BackupWindow::BackupWindow(const SaveDocument& document, EditHistory& history, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document), m_history(history) {
  CreateWidgets();
}

BackupWindow::~BackupWindow() = default;

void BackupWindow::CreateWidgets() {
  setObjectName(QStringLiteral("backupWindow"));
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("backupList"));
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->setHeaderLabels({tr("Time"), tr("Checksum"), tr("Values differing"), tr("File")});
  m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("backupMessage"));
  m_message->setWordWrap(true);
  m_compare_button = new QPushButton(tr("Compare"), this);
  m_compare_button->setObjectName(QStringLiteral("compareBackupButton"));
  m_open_button = new QPushButton(tr("Open"), this);
  m_open_button->setObjectName(QStringLiteral("openBackupButton"));
  m_open_button->setToolTip(
      tr("Takes the backup's values into the open save as one step; nothing is written until you "
         "save"));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_message, 1);
  bottom->addWidget(m_compare_button);
  bottom->addWidget(m_open_button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(bottom);
  resize(720, 420);

  connect(m_list, &QTreeWidget::currentItemChanged, this, &BackupWindow::UpdateButtons);
  // A double click does not depend on the buttons being enabled, so the emitted row may be an
  // unreadable backup; BackupModel returns null for that one.
  connect(m_list, &QTreeWidget::itemDoubleClicked, this,
          [this] { emit CompareRequested(ChosenRow()); });
  connect(m_compare_button, &QPushButton::clicked, this,
          [this] { emit CompareRequested(ChosenRow()); });
  connect(m_open_button, &QPushButton::clicked, this, &BackupWindow::OpenChosen);
}

void BackupWindow::ShowBackupsOf(const QString& save_path) {
  setWindowTitle(tr("Backups of %1").arg(QFileInfo(save_path).fileName()));
  m_backups.clear();
  // Cleared first because Fill takes an empty message to mean that listing did not fail.
  m_message->clear();
  try {
    for (BackupEntry& entry : ListBackups(QFile::encodeName(save_path).toStdString())) {
      Backup backup{std::move(entry), std::nullopt, {}};
      // The inner try keeps one unreadable backup from ending the list. When ReadBackup throws,
      // `images` stays empty and `state` holds the reason, which Fill shows as a tool tip.
      try {
        backup.images = ReadBackup(backup.entry.path);
        backup.state = MainChecksumMatches(*backup.images) ? tr("matches") : tr("does not match");
      } catch (const std::exception& error) {
        backup.state = QString::fromLocal8Bit(error.what());
      }
      m_backups.push_back(std::move(backup));
    }
  } catch (const std::exception& error) {
    m_message->setText(QString::fromLocal8Bit(error.what()));
  }
  // Runs after a failed listing too, so that rows of the previous save do not stay on screen.
  Fill();
}

void BackupWindow::Fill() {
  m_list->clear();
  const bool system_save = m_document.SystemSaveLoaded();
  for (std::size_t row = 0; row < m_backups.size(); ++row) {
    const Backup& backup = m_backups[row];
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(TIME_COLUMN, TimeText(backup.entry.time));
    item->setText(FILE_COLUMN, QFile::decodeName(backup.entry.name.c_str()));
    item->setToolTip(FILE_COLUMN, QFile::decodeName(backup.entry.path.c_str()));
    if (!backup.images) {
      item->setText(CHECKSUM_COLUMN, tr("cannot be read"));
      item->setToolTip(CHECKSUM_COLUMN, backup.state);
      // Leaves the difference count blank; BackupModel would return null for this row, and the
      // code below dereferences its result.
      continue;
    }
    item->setText(CHECKSUM_COLUMN, backup.state);
    // Each row copies the open model and unpacks the backup over it. The temporary model lives
    // until the end of this statement, so the count is taken within it.
    const auto differing =
        ChangedFields(m_document.Model(), *BackupModel(static_cast<int>(row)), system_save).Size();
    item->setText(DIFFERENCES_COLUMN, QString::number(differing));
    item->setTextAlignment(DIFFERENCES_COLUMN, Qt::AlignRight | Qt::AlignVCenter);
  }
  if (m_backups.empty() && m_message->text().isEmpty()) {
    m_message->setText(
        tr("The open save has no backups yet: each save keeps the file it replaces."));
  }
  // Clearing the tree dropped the current item, so the first row is chosen again. Without backups
  // no row becomes current, hence the explicit UpdateButtons afterwards.
  if (!m_backups.empty()) m_list->setCurrentItem(m_list->topLevelItem(0));
  UpdateButtons();
}

void BackupWindow::ShowModel() {
  // Recounting unpacks every readable backup, so edits made while the window is hidden skip it;
  // ShowBackupsOf fills the list regardless.
  if (!isVisible()) return;
  // Must be read before Fill, which deletes the items and selects row 0. m_backups does not change
  // here, so the same number still means the same backup.
  const int row = ChosenRow();
  Fill();
  if (row >= 0 && row < m_list->topLevelItemCount())
    m_list->setCurrentItem(m_list->topLevelItem(row));
}

int BackupWindow::ChosenRow() const {
  // Gives -1 when no item is current; callers check for that before indexing m_backups.
  return m_list->indexOfTopLevelItem(m_list->currentItem());
}

void BackupWindow::UpdateButtons() {
  const int row = ChosenRow();
  const bool readable =
      row >= 0 && row < static_cast<int>(m_backups.size()) && m_backups[row].images.has_value();
  m_compare_button->setEnabled(readable);
  m_open_button->setEnabled(readable);
}

std::unique_ptr<SaveModel> BackupWindow::BackupModel(int row) const {
  if (row < 0 || row >= static_cast<int>(m_backups.size()) || !m_backups[row].images) {
    return nullptr;
  }
  // Starts from the open save rather than a blank model, so values the backup does not supply keep
  // their present state and do not fall back to defaults.
  auto model = std::make_unique<SaveModel>(m_document.Model());
  UnpackBackup(*m_backups[row].images, *model);
  return model;
}

QString BackupWindow::BackupCaption(int row) const {
  if (row < 0 || row >= static_cast<int>(m_backups.size())) return {};
  return tr("backup of %1").arg(TimeText(m_backups[row].entry.time));
}

bool BackupWindow::OpenChosen() {
  const int row = ChosenRow();
  if (row < 0 || row >= static_cast<int>(m_backups.size()) || !m_backups[row].images) return false;
  const SaveImages& images = *m_backups[row].images;
  // The history reports whether the values really changed: a backup equal to the open save yields
  // false, and then Edited is not emitted.
  const bool changed = m_history.Apply(tr("Open %1").arg(BackupCaption(row)),
                                       [&](SaveModel& model) { UnpackBackup(images, model); });
  m_message->setText(changed ? tr("The %1 is open; save to keep it.").arg(BackupCaption(row))
                             : tr("The open save already holds the values of this backup."));
  // Emitted after the message is set. If a receiver calls ShowModel, the message survives, since
  // Fill writes one only when there are no backups.
  if (changed) emit Edited();
  return changed;
}

}  // namespace zq8::gui
