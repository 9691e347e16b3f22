// Writing, checking and finishing the record of a save in progress.
#include "core/save/commit_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/file_handle.h"
#include "core/save/path_parts.h"
#include "core/save/safe_write.h"
#include "core/save/save_files.h"
#include "core/save/save_lock.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

constexpr const char* RECORD_NAME = ".zq8-commit";
constexpr const char* REFUSED_MARK = ".zq8-commit-refused-XXXXXX";
constexpr std::size_t RECORD_MAX_SIZE = 64 << 10;

CommitStepHook g_step_hook = nullptr;

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The user's backup folder of `folder`, or "" when no home folder is known.
std::string StateFolderOrNone(const std::string& folder) {
  try {
    return FolderStateOfFolder(folder);
  } catch (const SaveFileError&) {
    return {};
  }
}

// The records that may wait for `folder`: beside the saves, then in the user's backup folder.
std::vector<std::string> RecordFolders(const std::string& folder) {
  std::vector<std::string> folders = {folder};
  if (std::string state = StateFolderOrNone(folder); !state.empty()) folders.push_back(state);
  return folders;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The contents of `path` when it is a regular file (not a link) holding exactly `id`.
std::optional<std::vector<uint8_t>> ContentsIf(const std::string& path, const ContentId& id) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<uint64_t>(info.st_size) != id.size) {
    return std::nullopt;
  }
  BoundedRead read = ReadBoundedFile(path, MAIN_SAVE_MAX_SIZE);
  if (read.refusal != ReadRefusal::None || IdOf(read.bytes) != id) return std::nullopt;
  return std::move(read.bytes);
}

bool Holds(const std::string& path, const ContentId& id) {
  return ContentsIf(path, id).has_value();
}

// The file a system save's name in the folder stands for: the file a symbolic link of that name
// leads to, which is replaced beside itself; otherwise the name in the folder.
std::string LinkedSystemSave(const std::string& path) {
  struct stat info {};
  if (NamePart(path) != SYSTEM_SAVE_NAME || ::lstat(path.c_str(), &info) != 0 ||
      !S_ISLNK(info.st_mode)) {
    return path;
  }
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : path;
}

// A record and the paths its names stand for.
struct Request {
  CommitRecord record;
  std::string record_folder;
  std::string Target(const CommitEntry& e) const {
    const std::string named = Join(record.folder, e.target);
    return e.InPlace() ? named : LinkedSystemSave(named);
  }
  std::string Staged(const CommitEntry& e) const {
    return e.InPlace() ? Join(record_folder, e.staged) : DirectoryPart(Target(e)) + e.staged;
  }
  std::string Copy(const CommitEntry& e) const { return Join(record_folder, e.copy); }
};

// Each file the record names must be absent or a regular file, and a file replaced by a rename
// must hold its old or new contents: anything else was put there by someone else.
void CheckFiles(const Request& request) {
  for (const CommitEntry& entry : request.record.entries) {
    std::vector<std::string> paths = {request.Target(entry), request.Staged(entry)};
    if (entry.old_exists) paths.push_back(request.Copy(entry));
    for (const std::string& path : paths) {
      struct stat info {};
      if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw RecordRefused("it names \"" + path + "\", which is not a regular file");
      }
    }
    const std::string target = request.Target(entry);
    if (entry.InPlace()) {
      if (!Exists(target)) throw RecordRefused("it writes \"" + target + "\", which is gone");
      continue;
    }
    if (Exists(target) && !Holds(target, entry.new_id) &&
        !(entry.old_exists && Holds(target, entry.old_id))) {
      throw RecordRefused("\"" + target +
                          "\" holds neither its old nor its new contents: another program "
                          "wrote it since");
    }
  }
}

// Sets a refused record aside under a name that says so, and words the refusal.
[[noreturn]] void SetAside(const std::string& record, const std::string& why) {
  std::string aside = DirectoryPart(record) + REFUSED_MARK;
  const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
  std::string where;
  if (fd >= 0 && ::close(fd) == 0 && ::rename(record.c_str(), aside.c_str()) == 0) {
    SyncFolderOf(record);
    where = "; it was set aside as \"" + aside + "\"";
  } else {
    if (fd >= 0) ::unlink(aside.c_str());
    where = "; it could not be set aside, move it away to use this folder again";
  }
  throw RecordRefused("Refused the record of an interrupted save \"" + record + "\": " + why +
                      "; nothing was changed" + where);
}

// Writes `bytes` over the existing file `path` in place, and flushes it.
void WriteOver(const std::string& path, const std::vector<uint8_t>& bytes) {
  FileHandle file(OpenRegular(path, O_WRONLY | O_NOFOLLOW));
  WriteAll(file.Get(), bytes, path);
  if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(file.Get()) != 0) {
    ThrowSystemError("Cannot write", path, errno);
  }
}

// Brings every file to its new contents; false when one of them is not to be had whole.
bool FinishForward(const Request& request) {
  const auto& entries = request.record.entries;
  for (const CommitEntry& entry : entries) {
    if (!Holds(request.Target(entry), entry.new_id) &&
        !Holds(request.Staged(entry), entry.new_id)) {
      return false;
    }
  }
  for (const CommitEntry& entry : entries) {
    const std::string target = request.Target(entry);
    if (Holds(target, entry.new_id)) continue;
    if (entry.InPlace()) {
      WriteOver(target, *ContentsIf(request.Staged(entry), entry.new_id));
    } else if (::rename(request.Staged(entry).c_str(), target.c_str()) != 0) {
      ThrowSystemError("Cannot write", target, errno);
    }
    CommitStep("restored");
  }
  SyncFolderOf(request.Target(entries[0]));
  return true;
}

// Brings every file back to its old contents (or removes one that did not exist).
void FinishBack(const Request& request, const std::string& record) {
  for (const CommitEntry& entry : request.record.entries) {
    const std::string target = request.Target(entry);
    if (!entry.old_exists) {
      if (Holds(target, entry.new_id)) ::unlink(target.c_str());
      continue;
    }
    if (Holds(target, entry.old_id)) continue;
    const auto old = ContentsIf(request.Copy(entry), entry.old_id);
    if (!old) {
      throw SaveFileError("An interrupted save of \"" + target +
                          "\" can be neither finished nor undone: its old contents are gone "
                          "from \"" +
                          request.Copy(entry) + "\"; the record is \"" + record + "\"");
    }
    if (entry.InPlace()) {
      WriteOver(target, *old);
    } else {
      PreparedReplacement replacement(ExamineTarget(target), *old);
      replacement.Commit();
    }
    CommitStep("restored");
  }
  SyncFolderOf(request.Target(request.record.entries[0]));
}

std::string NamesOf(const std::vector<CommitEntry>& entries) {
  std::string names;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (k > 0) names += k + 1 == entries.size() ? " and " : ", ";
    names += entries[k].target;
  }
  return names;
}

// Finishes one record that was read and checked; the record goes last, so that a run killed
// on the way leaves it for the next run, which finds every step done so far done.
std::string Finish(const Request& request, const std::string& record,
                   std::vector<std::string>& warnings) {
  CommitStep("finishing");
  const bool forward = FinishForward(request);
  if (!forward) FinishBack(request, record);
  for (const CommitEntry& entry : request.record.entries) {
    ::unlink(request.Staged(entry).c_str());
    if (!entry.old_exists || !Exists(request.Copy(entry))) continue;  // already kept
    if (forward && entry.copy_kept) {
      try {
        KeepBackup(request.Target(entry), request.Copy(entry));
      } catch (const SaveFileError& error) {
        warnings.push_back(error.what());
        ::unlink(request.Copy(entry).c_str());
      }
    } else {
      ::unlink(request.Copy(entry).c_str());
    }
    CommitStep("kept");
  }
  RemoveCommitRecord(record);
  const std::string names = NamesOf(request.record.entries);
  return forward ? "finished an interrupted save of " + names
                 : "undid an interrupted save of " + names + "; the files are as they were";
}

}  // namespace

std::string RecordPlace::Record() const {
  return Join(record_folder, RECORD_NAME);
}

RecordPlace RecordPlaceFor(const std::string& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return {folder, folder};
  return {folder, FolderStateOfFolder(folder)};
}

std::string CommitRecordOf(const std::string& save_path) {
  const std::string folder = RealFolderOf(save_path);
  return RecordPlaceFor(folder.empty() ? DirectoryPart(save_path) : folder).Record();
}

void WriteCommitRecord(const RecordPlace& place, const CommitRecord& record) {
  const std::string text = FormatCommitRecord(record);
  const std::string path = place.Record();
  const std::string temp =
      WriteTemporaryBeside(path, std::vector<uint8_t>(text.begin(), text.end()), 0600);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    ThrowSystemError("Cannot write", path, error);
  }
  SyncFolderOf(path);
}

void RemoveCommitRecord(const std::string& record) {
  // Not flushed: a record that comes back after a crash finds its save done and is removed again.
  if (::unlink(record.c_str()) != 0 && errno != ENOENT) {
    ThrowSystemError("Cannot remove", record, errno);
  }
}

bool HasCommitRecordFor(const std::string& folder) {
  for (const std::string& place : RecordFolders(folder)) {
    if (Exists(Join(place, RECORD_NAME))) return true;
  }
  return false;
}

bool RecordMayWait(const std::string& folder) {
  if (folder.empty()) return false;
  if (Exists(Join(folder, RECORD_NAME))) return true;
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return false;  // it would be here
  const std::string real = RealFolderOf(Join(folder, RECORD_NAME));
  return !real.empty() && HasCommitRecordFor(real);
}

std::vector<std::string> FinishInterruptedCommit(const std::string& folder) {
  std::vector<std::string> notes;
  for (const std::string& place : RecordFolders(folder)) {
    const std::string record = Join(place, RECORD_NAME);
    struct stat info {};
    if (::lstat(record.c_str(), &info) != 0) continue;
    Request request;
    request.record_folder = place;
    try {
      if (!S_ISREG(info.st_mode)) throw RecordRefused("it is not a regular file");
      const BoundedRead read = ReadBoundedFile(record, RECORD_MAX_SIZE);
      if (read.refusal != ReadRefusal::None) {
        throw RecordRefused(read.refusal == ReadRefusal::TooLong ? "it is far too long"
                                                                 : "it cannot be read");
      }
      const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                  read.bytes.size());
      request.record = ParseCommitRecord(text, folder);
      CheckFiles(request);
    } catch (const RecordRefused& refusal) {
      SetAside(record, refusal.what());
    }
    std::vector<std::string> warnings;
    notes.push_back(Finish(request, record, warnings));
    for (std::string& warning : warnings) notes.push_back("warning: " + warning);
  }
  return notes;
}

void RemoveLeftovers(const RecordPlace& place, const std::vector<std::string>& names) {
  const bool apart = place.record_folder != place.folder;
  for (const std::string& folder : {place.folder, place.record_folder}) {
    const bool beside = folder == place.folder;
    const bool record_side = folder == place.record_folder;
    for (const std::string& entry : FolderEntries(folder)) {
      bool ours = record_side && IsTemporaryOf(entry, RECORD_NAME);
      for (const std::string& name : names) {
        ours = ours || (beside && IsTemporaryOf(entry, name, WorkFile::Temporary)) ||
               (record_side && (IsTemporaryOf(entry, name, WorkFile::NewContents) ||
                                IsTemporaryOf(entry, name, WorkFile::OldContents)));
      }
      if (ours) ::unlink(Join(folder, entry).c_str());
    }
    if (!apart) break;
  }
}

void SetCommitStepHook(CommitStepHook hook) {
  g_step_hook = hook;
}

void CommitStep(const char* step) {
  if (g_step_hook != nullptr) g_step_hook(step);
}

}  // namespace zq8
