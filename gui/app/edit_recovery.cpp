// Recovery files: "<hash of the save's real path>.edits" with a QLockFile "<hash>.lock" beside it.
#include "gui/app/edit_recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUndoStack>
#include <algorithm>
#include <stdexcept>

#include "gui/editors/edit_history.h"

namespace zq8::gui {

namespace {

// The largest recovery file read: far above the edits of every byte of a save.
constexpr qint64 MAX_RECOVERY_SIZE = 8 << 20;

QString RealPath(const QString& path) {
  const QFileInfo info(path);
  const QString real = info.canonicalFilePath();
  return real.isEmpty() ? info.absoluteFilePath() : real;
}

// 64-bit FNV-1a of the path's bytes, as 16 hex digits.
QString PathKey(const QString& real_path) {
  uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : QFile::encodeName(real_path)) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3u;
  }
  return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

std::unique_ptr<QLockFile> LockOf(const QString& edits_file) {
  auto lock = std::make_unique<QLockFile>(edits_file.chopped(6) + QStringLiteral(".lock"));
  lock->setStaleLockTime(0);  // held as long as the save is open; stale only when its owner died
  return lock;
}

std::optional<UnsavedEdits> ReadEdits(const QString& file_path) {
  QFile file(file_path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_RECOVERY_SIZE) return std::nullopt;
  try {
    return ParseUnsavedEdits(file.readAll().toStdString());
  } catch (const std::invalid_argument&) {
    return std::nullopt;  // not ours, or damaged: never offered
  }
}

}  // namespace

EditRecovery::EditRecovery(const SaveModel& model, EditHistory& history, QObject* parent)
    : QObject(parent), m_model(model), m_history(history), m_folder(DefaultFolder()) {
  // Once the event that made the step is handled, so that the steps of one event are kept
  // together, and a second after the last write at the earliest: a burst of steps waits for the
  // disk once a second, not once a step.
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &EditRecovery::KeepNow);
  connect(&history.Stack(), &QUndoStack::indexChanged, this, [this] {
    m_discarded = false;
    if (m_timer.isActive()) return;
    const qint64 since = m_since_write.isValid() ? m_since_write.elapsed() : m_spacing_ms;
    m_timer.start(static_cast<int>(std::max<qint64>(0, m_spacing_ms - since)));
  });
}

QString EditRecovery::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/zq8-save-editor/recovery");
}

QString EditRecovery::FileFor(const QString& real_path) const {
  return m_folder + QLatin1Char('/') + PathKey(real_path) + QStringLiteral(".edits");
}

bool EditRecovery::Follow(const QString& path, const SaveImages& base) {
  m_timer.stop();
  // The edits kept until now were saved, or given up with the save they belonged to.
  if (m_written) QFile::remove(FileFor(m_path));
  m_written = false;
  m_discarded = false;
  m_base = base;
  const QString real = RealPath(path);
  if (real == m_path && m_lock) return true;
  m_lock.reset();
  m_path = real;
  QDir().mkpath(m_folder);
  auto lock = LockOf(FileFor(real));
  if (lock->tryLock(0)) {
    m_lock = std::move(lock);
    m_failing = false;
    return true;
  }
  if (lock->error() == QLockFile::LockFailedError) return false;
  emit Failed(tr("Unsaved changes cannot be kept in \"%1\"").arg(m_folder));
  return true;
}

void EditRecovery::KeepNow() {
  m_timer.stop();
  if (!m_lock || m_discarded) return;
  if (!m_history.HasUnsavedChanges()) {
    // Saved or undone: what a save of the files as they are would change is no edit of the user.
    if (m_written) QFile::remove(FileFor(m_path));
    m_written = false;
    return;
  }
  Write();
}

void EditRecovery::Write() {
  UnsavedEdits edits = FindUnsavedEdits(m_base, m_model);
  edits.SavePath = QFile::encodeName(m_path).toStdString();
  edits.Time = QDateTime::currentSecsSinceEpoch();
  const std::string text = FormatUnsavedEdits(edits);
  QDir().mkpath(m_folder);
  QSaveFile file(FileFor(m_path));
  const bool done = file.open(QIODevice::WriteOnly) &&
                    file.write(text.data(), static_cast<qint64>(text.size())) ==
                        static_cast<qint64>(text.size()) &&
                    file.commit();
  m_since_write.start();
  if (done) {
    m_written = true;
    m_failing = false;
  } else if (!m_failing) {
    m_failing = true;
    emit Failed(tr("Unsaved changes cannot be kept in \"%1\": %2")
                    .arg(file.fileName(), file.errorString()));
  }
}

void EditRecovery::Discard() {
  m_timer.stop();
  if (m_lock) QFile::remove(FileFor(m_path));
  m_written = false;
  m_discarded = true;
}

std::optional<UnsavedEdits> EditRecovery::Find(const QString& path) const {
  const QString real = RealPath(path);
  if (!m_lock || real != m_path) return std::nullopt;
  std::optional<UnsavedEdits> edits = ReadEdits(FileFor(real));
  if (edits && QFile::decodeName(edits->SavePath.c_str()) != real) return std::nullopt;
  return edits;
}

std::optional<UnsavedEdits> EditRecovery::Newest() const {
  std::optional<UnsavedEdits> newest;
  const QDir folder(m_folder);
  for (const QString& name : folder.entryList({QStringLiteral("*.edits")}, QDir::Files)) {
    const QString file_path = folder.filePath(name);
    std::optional<UnsavedEdits> edits = ReadEdits(file_path);
    if (!edits || (newest && newest->Time >= edits->Time)) continue;
    const QString save = QFile::decodeName(edits->SavePath.c_str());
    if (!QFileInfo(save).isFile() || name != PathKey(save) + QStringLiteral(".edits")) continue;
    // Taken and given back at once: only a running editor holds it.
    if (auto lock = LockOf(file_path); lock->tryLock(0)) newest = std::move(edits);
  }
  return newest;
}

namespace {

// "….edits" renamed "….edits.damaged" (replacing an older one); "" when it could not be.
QString RenameDamaged(const QString& file_path) {
  const QString aside = file_path + QStringLiteral(".damaged");
  QFile::remove(aside);
  return QFile::rename(file_path, aside) ? aside : QString();
}

}  // namespace

QStringList EditRecovery::SetAsideDamaged() {
  QStringList set_aside;
  const QDir folder(m_folder);
  for (const QString& name : folder.entryList({QStringLiteral("*.edits")}, QDir::Files)) {
    const QString file_path = folder.filePath(name);
    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    bool damaged = file.size() > MAX_RECOVERY_SIZE;
    if (!damaged) {
      try {
        ParseUnsavedEdits(file.readAll().toStdString());
      } catch (const std::invalid_argument&) {
        damaged = true;
      }
    }
    file.close();
    if (!damaged) continue;
    // Only a file no running editor holds: one being kept now is whole once it is renamed.
    if (auto lock = LockOf(file_path); lock->tryLock(0)) {
      if (const QString aside = RenameDamaged(file_path); !aside.isEmpty()) set_aside << aside;
    }
  }
  return set_aside;
}

QString EditRecovery::SetAsideFollowed() {
  m_timer.stop();
  m_written = false;
  m_discarded = true;
  return m_lock ? RenameDamaged(FileFor(m_path)) : QString();
}

void EditRecovery::Remove(const QString& path) {
  const QString real = RealPath(path);
  if (m_lock && real == m_path) {
    Discard();
    return;
  }
  if (auto lock = LockOf(FileFor(real)); lock->tryLock(0)) QFile::remove(FileFor(real));
}

}  // namespace zq8::gui
