// Writing, reading and finishing the record of a save in progress.
#include "core/save/commit_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <sstream>

#include "core/save/backups.h"
#include "core/save/bounded_read.h"
#include "core/save/path_parts.h"
#include "core/save/safe_write.h"
#include "core/save/save_files.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

constexpr const char* RECORD_NAME = "/.zq8-commit";
constexpr const char* RECORD_HEADER = "zq8 commit record 1";
constexpr std::size_t RECORD_MAX_SIZE = 1 << 20;
constexpr std::size_t CONTENT_MAX_SIZE = MAIN_SAVE_MAX_SIZE;

CommitStepHook g_step_hook = nullptr;

// A path on one line: '%' and line ends written as %25, %0A and %0D.
std::string Escaped(const std::string& path) {
  std::string text;
  for (const char c : path) {
    if (c == '%')
      text += "%25";
    else if (c == '\n')
      text += "%0A";
    else if (c == '\r')
      text += "%0D";
    else
      text += c;
  }
  return text;
}

std::string Unescaped(const std::string& text) {
  std::string path;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%' || i + 2 >= text.size()) {
      path += text[i];
      continue;
    }
    const std::string code = text.substr(i + 1, 2);
    path += code == "25" ? '%' : code == "0A" ? '\n' : code == "0D" ? '\r' : '?';
    i += 2;
  }
  return path;
}

std::string IdText(const ContentId& id) {
  char text[40];
  std::snprintf(text, sizeof text, "%" PRIu64 " %08" PRIx32, id.size, id.crc);
  return text;
}

[[noreturn]] void ThrowDamaged(const std::string& record) {
  throw SaveFileError("The record of an interrupted save \"" + record +
                      "\" is damaged; move it away to use this folder again");
}

ContentId ParseId(std::istringstream& line, const std::string& record) {
  ContentId id;
  std::string crc;
  if (!(line >> id.size >> crc) || crc.size() != 8) ThrowDamaged(record);
  id.crc = static_cast<uint32_t>(std::stoul(crc, nullptr, 16));
  return id;
}

std::vector<CommitEntry> ReadCommitRecord(const std::string& record) {
  const std::vector<uint8_t> bytes = ReadRegularFile(record, RECORD_MAX_SIZE, "a save record");
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::string line;
  if (!std::getline(text, line) || line != RECORD_HEADER) ThrowDamaged(record);
  std::vector<CommitEntry> entries;
  bool ended = false;
  while (std::getline(text, line)) {
    const std::size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    std::istringstream fields(value);
    if (key == "end") {
      ended = true;
      break;
    }
    if (key == "target") {
      entries.emplace_back().target = Unescaped(value);
      continue;
    }
    if (entries.empty()) ThrowDamaged(record);
    CommitEntry& entry = entries.back();
    if (key == "staged") {
      entry.staged = Unescaped(value);
    } else if (key == "new") {
      entry.new_id = ParseId(fields, record);
    } else if (key == "old") {
      entry.old_exists = true;
      entry.old_id = ParseId(fields, record);
    } else if (key == "kept" || key == "private") {
      entry.backup = Unescaped(value);
      entry.backup_kept = key == "kept";
    } else {
      ThrowDamaged(record);
    }
  }
  const bool complete = std::all_of(entries.begin(), entries.end(), [](const CommitEntry& e) {
    return !e.target.empty() && !e.staged.empty() && (!e.old_exists || !e.backup.empty());
  });
  if (!ended || entries.empty() || !complete) ThrowDamaged(record);
  return entries;
}

// The contents of `path` when they are exactly `id`.
std::optional<std::vector<uint8_t>> ContentsIf(const std::string& path, const ContentId& id) {
  try {
    std::vector<uint8_t> bytes = ReadRegularFile(path, CONTENT_MAX_SIZE, "a save");
    if (IdOf(bytes) == id) return bytes;
  } catch (const SaveFileError&) {
    // missing or unreadable: not these contents
  }
  return std::nullopt;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool Holds(const std::string& path, const ContentId& id) {
  return ContentsIf(path, id).has_value();
}

// Writes `bytes` over `target` the way a save does (beside it and renamed, or in place).
void PutBack(const std::string& target, const std::vector<uint8_t>& bytes) {
  PreparedReplacement replacement(ExamineTarget(target), bytes);
  replacement.Commit();
  SyncFolderOf(target);
}

// Brings every file to its new contents; false when one of them is not to be had whole.
bool FinishForward(const std::vector<CommitEntry>& entries) {
  for (const CommitEntry& entry : entries) {
    if (!Holds(entry.target, entry.new_id) && !Holds(entry.staged, entry.new_id)) return false;
  }
  for (const CommitEntry& entry : entries) {
    if (Holds(entry.target, entry.new_id)) continue;
    PutBack(entry.target, *ContentsIf(entry.staged, entry.new_id));
  }
  return true;
}

// Brings every file back to its old contents (or removes one that did not exist).
void FinishBack(const std::vector<CommitEntry>& entries, const std::string& record) {
  for (const CommitEntry& entry : entries) {
    if (!entry.old_exists) {
      if (Holds(entry.target, entry.new_id)) ::unlink(entry.target.c_str());
      continue;
    }
    if (Holds(entry.target, entry.old_id)) continue;
    const auto old = ContentsIf(entry.backup, entry.old_id);
    if (!old) {
      throw SaveFileError("An interrupted save of \"" + entry.target +
                          "\" can be neither finished nor undone: its old contents are gone "
                          "from \"" +
                          entry.backup + "\"; the record is \"" + record + "\"");
    }
    PutBack(entry.target, *old);
  }
}

std::string NamesOf(const std::vector<CommitEntry>& entries) {
  std::string names;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (k > 0) names += k + 1 == entries.size() ? " and " : ", ";
    names += NamePart(entries[k].target);
  }
  return names;
}

}  // namespace

ContentId IdOf(const std::vector<uint8_t>& bytes) {
  return {bytes.size(), Crc32(bytes.data(), bytes.size())};
}

std::string CommitRecordOf(const std::string& save_path) {
  return FolderStateOf(save_path) + RECORD_NAME;
}

void WriteCommitRecord(const std::string& record, const std::vector<CommitEntry>& entries) {
  std::string text = std::string(RECORD_HEADER) + "\n";
  for (const CommitEntry& entry : entries) {
    text += "target " + Escaped(entry.target) + "\n";
    text += "staged " + Escaped(entry.staged) + "\n";
    text += "new " + IdText(entry.new_id) + "\n";
    if (entry.old_exists) {
      text += "old " + IdText(entry.old_id) + "\n";
      text += (entry.backup_kept ? "kept " : "private ") + Escaped(entry.backup) + "\n";
    }
  }
  text += "end\n";
  RemoveStaleTemporaries(record);  // of a run killed while writing its record
  const std::string temp =
      WriteTemporaryBeside(record, std::vector<uint8_t>(text.begin(), text.end()), 0600);
  if (::rename(temp.c_str(), record.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    ThrowSystemError("Cannot write", record, error);
  }
  SyncFolderOf(record);
}

void RemoveCommitRecord(const std::string& record) {
  // Not flushed: a record that comes back after a crash finds its save done and is removed again.
  if (::unlink(record.c_str()) != 0 && errno != ENOENT) {
    ThrowSystemError("Cannot remove", record, errno);
  }
}

bool HasCommitRecordIn(const std::string& state_folder) {
  return Exists(state_folder + RECORD_NAME);
}

std::vector<std::string> FinishInterruptedCommit(const std::string& save_path) {
  const std::string record = CommitRecordOf(save_path);
  if (!Exists(record)) return {};
  const std::vector<CommitEntry> entries = ReadCommitRecord(record);
  const bool forward = FinishForward(entries);
  if (!forward) FinishBack(entries, record);
  RemoveCommitRecord(record);
  // A save undone leaves no backup behind; one finished keeps the backups it was to keep.
  for (const CommitEntry& entry : entries) {
    if (entry.staged != entry.target) ::unlink(entry.staged.c_str());
    if (!entry.old_exists || !Exists(entry.backup)) continue;  // already kept as a backup
    if (forward && entry.backup_kept) {
      KeepBackup(entry.target, entry.backup);
    } else {
      ::unlink(entry.backup.c_str());
    }
  }
  const std::string names = NamesOf(entries);
  return {forward ? "finished an interrupted save of " + names
                  : "undid an interrupted save of " + names + "; the files are as they were"};
}

void SetCommitStepHook(CommitStepHook hook) {
  g_step_hook = hook;
}

void CommitStep(const char* step) {
  if (g_step_hook != nullptr) g_step_hook(step);
}

}  // namespace zq8
