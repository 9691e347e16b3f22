// The file commands: every way of loading ends in LoadSave, every way of saving in WriteSave.
#include "gui/app/file_commands.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <array>
#include <exception>
#include <memory>
#include <stdexcept>

#include "core/editing/compare.h"
#include "core/save/checksum_report.h"
#include "core/save/save_files.h"
#include "core/save/save_lock.h"
#include "gui/app/edit_recovery.h"
#include "gui/app/editor_application.h"
#include "gui/app/recent_files.h"
#include "gui/editors/edit_history.h"
#include "gui/editors/labeled_edit.h"

namespace zq8::gui {

namespace {

// Loads and saves the open save through a shared SaveDocument, and asks the user wherever data
// could be lost. A load settles which main save is meant, asks about unsaved changes, replaces the
// document, stamps its files and then offers kept edits back. A save takes the folder lock,
// compares the files on disk with those stamps, writes, and stamps them anew. The remembered
// folder and name are the target of Save, Revert and the quick slots. User contact goes through
// replaceable std::function members, where an empty path means cancelled.
const std::array<const char*, 3> QUICK_SLOT_NAMES = {"zq8a.sav", "zq8b.sav", "zq8c.sav"};
// The names of main saves: a letter or digit after "zq8", in any letter case.
const QRegularExpression MAIN_SAVE_NAME(QStringLiteral("^zq8[0-9a-z]\\.sav$"),
                                        QRegularExpression::CaseInsensitiveOption);

// Paths pass to the core code as bytes in the file system's encoding; QFile::decodeName is the way
// back. toStdString alone would give UTF-8 whatever the platform uses for file names.
std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// "'zq8s.sav' and 'zq8a.sav' loaded"; two blanks before "saved", as the editor has always shown
// it.
QString StatusMessage(const QString& name, bool with_system_save, bool saved) {
  // Both names go into one arg() call, so a file name that itself contains "%1" or "%2" is not
  // substituted again.
  if (with_system_save) {
    return (saved ? QCoreApplication::translate("zq8::gui::FileCommands", "'%1' and '%2'  saved")
                  : QCoreApplication::translate("zq8::gui::FileCommands", "'%1' and '%2' loaded"))
        .arg(QLatin1String(SYSTEM_SAVE_NAME), name);
  }
  return (saved ? QCoreApplication::translate("zq8::gui::FileCommands", "'%1'  saved")
                : QCoreApplication::translate("zq8::gui::FileCommands", "'%1' loaded"))
      .arg(name);
}

QString DamageMessage(const QStringList& files) {
  std::vector<std::string> names;
  for (const QString& file : files) names.push_back(file.toStdString());
  return QString::fromStdString(ChecksumDamageText(names));
}

// Recovery files set aside because their edits cannot be read or do not apply.
QString DamagedEditsNotice(const QStringList& set_aside) {
  QString text = QCoreApplication::translate(
      "zq8::gui::FileCommands",
      "Unsaved changes kept by an earlier run are damaged and cannot be restored. They were set "
      "aside and will not be offered again:");
  for (const QString& file : set_aside) text += QStringLiteral("\n  ") + file;
  return text;
}

QFileDialog* CreateFileDialog(QWidget* window, const char* name, QFileDialog::AcceptMode mode) {
  auto* dialog = new QFileDialog(window);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setNameFilter(SaveFileFilter());
  dialog->setAcceptMode(mode);
  return dialog;
}

}  // namespace

QString SaveFileFilter() {
  return QCoreApplication::translate("zq8::gui::FileCommands", "'Save-Files (*.sav)");
}

// The recovery object is a QObject child and is deleted with this one. The document and history
// are held by reference and must outlive it. The hooks set here are defaults; CompareWithOpenSave
// alone stays empty until its owner sets it.
FileCommands::FileCommands(QWidget* window, SaveDocument& document, EditHistory& history)
    : QObject(window),
      m_window(window),
      m_document(document),
      m_history(history),
      m_recovery(new EditRecovery(document.Model(), history, this)) {
  // The dialog is created inside the call, so replacing this hook before its first use means no
  // dialog is ever made by it.
  ChooseOpenPath = [this] { return ExecDialog(OpenDialog()); };
  ChooseSavePath = [this] { return ExecDialog(SaveDialog()); };
  ReportError = [this](const QString& message) {
    QMessageBox::critical(m_window, EditorTitle(), message);
  };
  AskToSave = [this](const QString& file_name) {
    QMessageBox box(QMessageBox::Warning, EditorTitle(),
                    tr("Save changes to \"%1\"?").arg(file_name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setDefaultButton(QMessageBox::Save);
    // Escape and the window's close button count as Cancel, so dismissing the question never drops
    // changes.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
      case QMessageBox::Save:
        return UnsavedAnswer::Save;
      case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
      default:
        return UnsavedAnswer::Cancel;
    }
  };
  ReportDamage = [this](const QStringList& files) {
    auto* box = new QMessageBox(QMessageBox::Warning, EditorTitle(), DamageMessage(files),
                                QMessageBox::Ok, m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, unlike the exec() used by the questions, so a load continues to the
    // offer of kept edits while this warning is still showing. The box deletes itself on closing.
    box->open();
  };
  ReportRecovered = [this](const QStringList& notes) {
    NoticeInBox(m_window, tr("Before loading, the editor"), notes);
  };
  AskToOverwrite = [this](const QString& question) {
    return ConfirmInBox(m_window, question, tr("Overwrite"));
  };
  AskToReplace = [this](const QString& question) {
    return ConfirmInBox(m_window, question, tr("Replace"));
  };
  AskToRestore = [this](const QString& question) { return AskToRestoreInBox(m_window, question); };
  ChooseMainSave = [this](const QString& question, const QStringList& names) {
    bool chosen = false;
    const QString name =
        QInputDialog::getItem(m_window, EditorTitle(), question, names, 0, false, &chosen);
    // getItem returns a text even when cancelled; only the flag tells the two apart, and callers
    // expect an empty string for a cancel.
    return chosen ? name : QString();
  };
  ReportSystemSaveGiven = [this](const QString& sentence) { NoticeInBox(m_window, sentence, {}); };
  AskAboutOutdatedEdits = [this](const QString& question) {
    return AskAboutOutdatedEditsInBox(m_window, question);
  };
  AskToRevert = [this](const QString& question) {
    return ConfirmInBox(m_window, question, tr("Revert"));
  };
}

bool FileCommands::MayDiscardChanges() {
  // A value still being typed must reach the model first, or the history would report nothing
  // unsaved and the value would be lost without a question.
  CommitFocusedBox();
  if (!m_history.HasUnsavedChanges()) return true;
  switch (AskToSave(m_save_file_name)) {
    case UnsavedAnswer::Save:
      // The result of the save is the answer: if writing fails or the user declines an overwrite,
      // the caller must not replace the model.
      return Save();
    case UnsavedAnswer::Discard:
      // The kept copy goes too, otherwise changes the user just dropped would be offered again
      // later.
      m_recovery->Discard();
      return true;
    case UnsavedAnswer::Cancel:
      break;
  }
  return false;
}

bool FileCommands::LoadSave(const QString& path) {
  return LoadSaveAnswering(path, std::nullopt);
}

bool FileCommands::LoadSaveAnswering(const QString& given_path, std::optional<RestoreAnswer> answer,
                                     bool ask_first) {
  // Settled before the question about unsaved changes, so cancelling the choice of a main save
  // neither saves nor discards anything.
  const QString path = MainSaveFor(given_path);
  if (path.isEmpty()) return false;
  if (ask_first && !MayDiscardChanges()) return false;
  // Any failure, a file too large to hold included, ends the command and leaves the document whole.
  try {
    m_document.Load(LocalPath(path));
  } catch (const std::exception& error) {
    ReportError(QString::fromLocal8Bit(error.what()));
    return false;
  }
  // Everything from here on runs only after a successful load, which is why a failed one leaves
  // the name, the history and the stamps as they were.
  Remember(path);
  m_has_save = true;
  m_history.Clear();
  RecentFiles::Add(path);
  // Must come before OfferEdits, which may set aside the recovery file of the save being followed.
  Follow(path, false);
  // The pages show the loaded values before any question about kept edits appears; restoring those
  // edits sends EditsRestored for a second refresh.
  emit Loaded();
  emit StatusReport(StatusMessage(m_save_file_name, m_document.SystemSaveLoaded(), false));
  QStringList notes;
  for (const std::string& note : m_document.Images().Recovered)
    notes << QString::fromStdString(note);
  if (!notes.isEmpty()) ReportRecovered(notes);
  QStringList damaged;
  for (const std::string& file : MismatchedSaveFiles(m_document.Images(), LocalPath(path)))
    damaged << QFile::decodeName(file.c_str());
  if (!damaged.isEmpty()) ReportDamage(damaged);
  OfferEdits(path, answer);
  return true;
}

bool FileCommands::WriteSave(const QString& path) {
  if (!m_has_save) return false;
  // A value typed into a box but not yet confirmed is part of what the user saves.
  CommitFocusedBox();
  WriteResult result;
  try {
    // One hold of the lock from the question to the write: no other program saves between them.
    const SaveFolderLock lock(LocalPath(path));
    // Declining returns before the new path is remembered, so a refused Save As leaves Save aimed
    // at the old file.
    if (!MayOverwrite(path)) return false;
    // Set before writing: after a failure, "Save" tries the same path again.
    Remember(path);
    result = m_document.Save(LocalPath(path));
  } catch (const std::exception& error) {
    // Taking the lock or checking the files can throw before the path is remembered above, so it
    // is done here as well.
    Remember(path);
    ReportError(QString::fromLocal8Bit(error.what()));
    return false;
  }
  // Warnings come with a completed write: they are shown, and the save still counts as successful.
  for (const std::string& warning : result.Warnings) ReportError(QString::fromLocal8Bit(warning));
  // Reached only once the write has returned; after a failure the history goes on reporting
  // unsaved changes, so closing still asks.
  m_history.MarkSaved();
  RecentFiles::Add(path);
  Follow(path, true);
  emit Saved();
  // Two blanks before "saved", as the editor has always shown it.
  emit StatusReport(StatusMessage(m_save_file_name, m_document.SystemSaveLoaded(), true));
  return true;
}

void FileCommands::Follow(const QString& path, bool saved) {
  const SaveImages& images = m_document.Images();
  const std::string main_path = LocalPath(path);
  m_main_stamp = StampedFile{main_path, StampOf(main_path, images.SaveImage)};
  // Cleared first, so that a stamp from a previously open pair cannot be compared when the present
  // save has no system save.
  m_system_stamp.reset();
  if (images.SystemSaveLoaded) {
    const std::string system_path = SystemSavePath(main_path);
    m_system_stamp = StampedFile{system_path, StampOf(system_path, images.SystemImage)};
  }
  // Chooses the wording of a later overwrite question: changed since it was saved, or since it was
  // loaded.
  m_stamped_by_save = saved;
  if (!m_recovery->Follow(path, images)) {
    ReportError(tr("Another running editor has unsaved changes to %1. Changes made "
                   "here are not kept for recovery until that editor saves or ends.")
                    .arg(m_save_file_name));
  }
}

bool FileCommands::MayOverwrite(const QString& path) {
  const std::string main_path = LocalPath(path);
  QStringList changed;
  // Only the open save's own file has a stamp to compare with. With zq8a.sav open, writing
  // zq8b.sav in the same folder skips this test but still reaches the one below, because both
  // share the system save.
  if (m_main_stamp && SameFile(main_path, m_main_stamp->path) &&
      ChangedSince(main_path, m_main_stamp->stamp, MAIN_SAVE_MAX_SIZE)) {
    changed << QFile::decodeName(NamePart(main_path).c_str());
  }
  const std::string system_path = SystemSavePath(main_path);
  if (m_document.SystemSaveLoaded() && m_system_stamp &&
      SameFile(system_path, m_system_stamp->path) &&
      ChangedSince(system_path, m_system_stamp->stamp, SYSTEM_SAVE_MAX_SIZE)) {
    changed << QLatin1String(SYSTEM_SAVE_NAME);
  }
  // One question covers both files, and with no change found nobody is asked.
  return changed.isEmpty() || AskToOverwrite(ChangedOnDiskQuestion(changed, m_stamped_by_save));
}

void FileCommands::OfferEdits(const QString& path, std::optional<RestoreAnswer> answer) {
  const std::optional<UnsavedEdits> edits = m_recovery->Find(path);
  if (!edits) return;
  // Edits made on other file contents take a separate path with its own question, even when the
  // caller has already answered Restore.
  if (!EditsFit(*edits, m_document.Images())) {
    OfferOutdatedEdits(*edits);
    return;
  }
  try {
    // A trial run on a copy: edits that throw halfway would otherwise leave the open model partly
    // changed.
    auto scratch = std::make_unique<SaveModel>(m_document.Model());
    ApplyUnsavedEdits(*edits, m_document.Images(), *scratch);
  } catch (const std::invalid_argument&) {
    // Whole and made for these files, yet not appliable: damaged. Reported once, never offered.
    ReportError(DamagedEditsNotice({m_recovery->SetAsideFollowed()}));
    return;
  }
  // The answer is already given when OfferKeptEdits has asked at startup, so the user is not asked
  // twice.
  if (!answer) answer = AskToRestore(RestoreQuestion(m_save_file_name, edits->Time));
  if (*answer == RestoreAnswer::Discard) m_recovery->Discard();
  // An answer that is neither Restore nor Discard leaves the kept edits in place.
  if (*answer != RestoreAnswer::Restore) return;
  const SaveImages& base = m_document.Images();
  m_history.Apply(tr("Restore Unsaved Changes"),
                  [&](SaveModel& model) { ApplyUnsavedEdits(*edits, base, model); });
  emit EditsRestored();
}

QString FileCommands::MainSaveFor(const QString& path) {
  const QFileInfo given(path);
  // Only the file name is tested; other paths are returned unchanged, existing or not, and a bad
  // one fails later in the load.
  if (!IsSystemSaveName(LocalPath(given.fileName()))) return path;
  const QDir folder = given.absoluteDir();
  QStringList names;
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
    // The pattern also fits zq8s.sav, so the system save has to be excluded by name. A folder with
    // zq8a.sav, zq8s.sav and notes.sav yields just zq8a.sav.
    if (MAIN_SAVE_NAME.match(name).hasMatch() && !IsSystemSaveName(LocalPath(name))) names << name;
  }
  const QString system_name = given.fileName();
  if (names.isEmpty()) {
    ReportError(tr("%1 is the system save, which is read with a main save (such as "
                   "zq8a.sav) beside it, and there is no main save in %2.")
                    .arg(system_name, QDir::toNativeSeparators(folder.path())));
    return {};
  }
  QString name = names.constFirst();
  // With a single candidate there is nothing to choose: the user is told, and the load goes on
  // without a way to cancel here.
  if (names.size() == 1) {
    ReportSystemSaveGiven(tr("%1 is the system save, which is read with a main save: "
                             "%2 beside it is opened with it.")
                              .arg(system_name, name));
  } else {
    name = ChooseMainSave(tr("%1 is the system save, which is read with a main save "
                             "beside it. Which main save should be opened?")
                              .arg(system_name),
                          names);
    if (name.isEmpty()) return {};
  }
  return folder.filePath(name);
}

void FileCommands::OfferOutdatedEdits(const UnsavedEdits& edits) {
  const OutdatedAnswer answer =
      AskAboutOutdatedEdits(OutdatedEditsQuestion(m_save_file_name, edits.Time));
  if (answer == OutdatedAnswer::Later) return;
  if (answer == OutdatedAnswer::Discard) {
    m_recovery->Discard();
    return;
  }
  std::unique_ptr<SaveModel> kept;
  try {
    // Builds a separate model, leaving the open one untouched. If the edits do not fit, the return
    // below skips Discard, so they stay kept.
    kept = ModelWithEditsOver(edits, m_document.Images(), m_document.Model());
  } catch (const std::exception& error) {
    ReportError(tr("The unsaved changes to %1 do not fit the file as it is now: %2")
                    .arg(m_save_file_name, QString::fromLocal8Bit(error.what())));
    return;
  }
  if (answer == OutdatedAnswer::Compare) {
    if (CompareWithOpenSave) {
      CompareWithOpenSave(
          std::move(kept),
          tr("unsaved changes of %1")
              .arg(QDateTime::fromSecsSinceEpoch(edits.Time).toString(QStringLiteral("HH:mm"))));
    }
    return;
  }
  const bool system_save = m_document.SystemSaveLoaded();
  // Collected before the step starts, so only fields where the kept edits differ from the open
  // save are copied. System save fields depend on whether one is loaded.
  const std::vector<FieldId> fields = ChangedFields(m_document.Model(), *kept, system_save).Ids();
  std::vector<std::string> refusals;
  const bool changed = m_history.Apply(tr("Apply Unsaved Changes"), [&](SaveModel& model) {
    CopyAllowedFields(model, *kept, fields, system_save, refusals);
  });
  if (changed) emit EditsRestored();
  // A refusal does not undo the rest: with five fields and two refused, the other three can be
  // applied while the two are listed here.
  if (!refusals.empty()) {
    QStringList lines;
    for (const std::string& refusal : refusals) lines << QString::fromStdString(refusal);
    ReportError(tr("These unsaved changes to %1 were not applied:\n  %2")
                    .arg(m_save_file_name, lines.join(QStringLiteral("\n  "))));
  }
}

void FileCommands::OfferKeptEdits() {
  // Damaged files are moved out of the way before the newest is looked up, so that one of them is
  // not what gets offered.
  if (const QStringList damaged = m_recovery->SetAsideDamaged(); !damaged.isEmpty()) {
    ReportError(DamagedEditsNotice(damaged));
  }
  const std::optional<UnsavedEdits> edits = m_recovery->Newest();
  if (!edits) return;
  const QString path = QFile::decodeName(edits->SavePath.c_str());
  const RestoreAnswer answer = AskToRestore(
      RestoreQuestion(QFile::decodeName(NamePart(edits->SavePath).c_str()), edits->Time));
  if (answer == RestoreAnswer::Restore) {
    // Passes the answer along but still takes the full load path, including the test whether the
    // edits fit the files as they are now.
    LoadSaveAnswering(path, answer);
  } else if (answer == RestoreAnswer::Discard) {
    // Named by path because no load has made this save the followed one.
    m_recovery->Remove(path);
  }
}

void FileCommands::KeepEditsForLater() {
  m_recovery->KeepNow();
}

void FileCommands::Load() {
  const QString path = ChooseOpenPath();
  if (!path.isEmpty()) LoadSave(path);
}

bool FileCommands::Save() {
  // Joined without a separator, so the remembered folder has to carry its own. Before the first
  // load both parts are empty, and WriteSave returns false.
  return WriteSave(m_save_folder + m_save_file_name);
}

void FileCommands::SaveAs() {
  if (!m_has_save) return;  // no dialog before there is something to save
  const QString path = ChooseSavePath();
  if (!path.isEmpty()) WriteSave(path);
}

void FileCommands::LoadRecent(const QString& path) {
  // Only a missing file leaves the list; one that exists but fails to load keeps its entry.
  if (!QFileInfo::exists(path)) {
    RecentFiles::Remove(path);
    ReportError(tr("\"%1\" is no longer there; it has been taken off the recent files.").arg(path));
    return;
  }
  LoadSave(path);
}

void FileCommands::LoadSlot(int slot) {
  LoadSave(SlotPath(slot));
}

bool FileCommands::Revert() {
  if (!m_has_save) return false;
  CommitFocusedBox();
  if (m_history.HasUnsavedChanges() && !AskToRevert(RevertQuestion(m_save_file_name))) return false;
  // Skips the usual question because its Save button would overwrite the very file that is to be
  // read again.
  return LoadSaveAnswering(m_save_folder + m_save_file_name, std::nullopt, false);
}

void FileCommands::SaveSlot(int slot) {
  if (!m_has_save) return;
  const QString path = SlotPath(slot);
  // Saving into the slot that is already open is an ordinary save, so no replace question is
  // asked; WriteSave still asks if another program changed the file.
  if (QFileInfo::exists(path) && !IsOpenSave(path) &&
      !AskToReplace(ReplaceQuestion(QLatin1String(QUICK_SLOT_NAMES.at(slot)), m_save_file_name))) {
    return;
  }
  WriteSave(path);
}

bool FileCommands::IsOpenSave(const QString& path) const {
  const QString open = m_save_folder + m_save_file_name;
  // Equal text settles it at once; SameFile is for one file reached by differently written paths.
  return path == open || SameFile(LocalPath(path), LocalPath(open));
}

QString FileCommands::SlotPath(int slot) const {
  // With "/saves/" remembered, slot 0 gives "/saves/zq8a.sav". Before the first load the folder is
  // empty and the name is relative to the working directory. A slot outside 0 to 2 makes at()
  // throw std::out_of_range.
  return m_save_folder + QLatin1String(QUICK_SLOT_NAMES.at(slot));
}

bool FileCommands::SlotFileExists(int slot) const {
  return QFileInfo(SlotPath(slot)).isFile();
}

QFileDialog* FileCommands::OpenDialog() {
  // Made once and reused, so the dialog keeps its state between uses; the main window owns it and
  // deletes it.
  if (m_open_dialog == nullptr) {
    m_open_dialog = CreateFileDialog(m_window, "openDialog", QFileDialog::AcceptOpen);
    m_open_dialog->setFileMode(QFileDialog::ExistingFile);
    m_open_dialog->setViewMode(QFileDialog::Detail);
  }
  return m_open_dialog;
}

QFileDialog* FileCommands::SaveDialog() {
  if (m_save_dialog == nullptr) {
    // No question before an existing file is replaced.
    m_save_dialog = CreateFileDialog(m_window, "saveDialog", QFileDialog::AcceptSave);
    m_save_dialog->setOption(QFileDialog::DontConfirmOverwrite);
  }
  return m_save_dialog;
}

void FileCommands::Remember(const QString& path) {
  const std::string local = LocalPath(path);
  m_save_folder = QFile::decodeName(DirectoryPart(local).c_str());
  m_save_file_name = QFile::decodeName(NamePart(local).c_str());
}

QString FileCommands::ExecDialog(QFileDialog* dialog) {
  // Cancelling and accepting without a selection both give an empty string, which Load and SaveAs
  // take as nothing to do.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().constFirst();
}

}  // namespace zq8::gui
