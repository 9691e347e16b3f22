// Writing and strictly reading the text of a commit record.
#include "core/save/commit_record_text.h"

#include <cinttypes>
#include <cstdio>

#include "core/save/ascii_case.h"
#include "core/save/crc32.h"
#include "core/save/save_files.h"
#include "core/save/temporary_files.h"

namespace zq8 {
namespace {

// Turns a CommitRecord into text and back. FormatCommitRecord writes one "key value" line per
// field and closes with a CRC-32 line. ParseCommitRecord checks that line over the raw bytes
// before it interprets a field, then walks the lines, using the part of the record filled so far
// as its state. Each failed check throws through Refuse, so a caller gets a wholly checked record
// or none. Names, sizes and pairing are checked apart from the checksum, because a text with a
// matching checksum can still name other files.
constexpr std::string_view HEADER = "zq8 commit record 2";
constexpr std::size_t MAX_ENTRIES = 2;

uint32_t CrcOf(std::string_view text) {
  return Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A name on one line: '%' and line ends written as %25, %0A and %0D.
std::string Escaped(std::string_view name) {
  std::string text;
  for (const char c : name) {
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

[[noreturn]] void Refuse(const std::string& why) {
  throw RecordRefused(why);
}

// Reverses Escaped and accepts just its three codes, in upper case: "%0a" is refused.
std::string Unescaped(std::string_view text) {
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    // For a '%' in last place i + 1 equals the size, which substr allows; the short code then
    // matches no escape and is refused.
    const std::string_view code = text.substr(i + 1, 2);
    if (code == "25")
      name += '%';
    else if (code == "0A")
      name += '\n';
    else if (code == "0D")
      name += '\r';
    else
      Refuse("it holds a name with an unknown escape");
    // Skips the code, and the loop's own step passes the '%': in "a%25b" i goes from 1 to 4, the
    // 'b'.
    i += 2;
  }
  return name;
}

std::string IdText(const ContentId& id) {
  // At most 20 digits, a blank, 8 hex digits and the terminator: 30 characters.
  char text[40];
  std::snprintf(text, sizeof text, "%" PRIu64 " %08" PRIx32, id.size, id.crc);
  return text;
}

bool IsDigits(std::string_view text, std::size_t max_length) {
  if (text.empty() || text.size() > max_length) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsHex8(std::string_view text) {
  if (text.size() != 8) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// "SIZE CRC" of a file named `target`, whose size must be a save's of its kind.
ContentId ParseId(std::string_view value, const std::string& target) {
  const std::size_t blank = value.find(' ');
  const std::string_view size = value.substr(0, blank);
  const std::string_view crc = blank == std::string_view::npos ? "" : value.substr(blank + 1);
  // Nine decimal digits stay below 10^9 and eight hex digits fit 32 bits, so the conversions below
  // can neither throw nor overflow. A value without a blank leaves crc empty and is refused here
  // too.
  if (!IsDigits(size, 9) || !IsHex8(crc)) Refuse("it holds a size or checksum that is no number");
  ContentId id;
  id.size = std::stoull(std::string(size));
  id.crc = static_cast<uint32_t>(std::stoul(std::string(crc), nullptr, 16));
  const bool system = IsSystemSaveName(target);
  const std::size_t min = system ? SYSTEM_SAVE_MIN_SIZE : MAIN_SAVE_MIN_SIZE;
  const std::size_t max = system ? SYSTEM_SAVE_MAX_SIZE : MAIN_SAVE_MAX_SIZE;
  if (id.size < min || id.size > max) {
    Refuse("it gives " + target + " a size of " + std::to_string(id.size) +
           " bytes, which no save of that kind has");
  }
  return id;
}

// A plain name in a folder: no '/', not "." or "..", not empty.
bool IsPlainName(std::string_view name) {
  // The explicit length 2 makes the NUL part of the searched set; a plain literal would end before
  // it. A NUL inside a name would cut the path short at a system call.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

void CheckEntry(const CommitEntry& entry) {
  const std::string& target = entry.target;
  if (!IsTemporaryOf(entry.staged, target, WorkFile::Temporary) &&
      !IsTemporaryOf(entry.staged, target, WorkFile::NewContents)) {
    Refuse("the new contents of " + target + " are named \"" + entry.staged +
           "\", not as this program names them");
  }
  // Writing in place needs an existing file, whose old contents can then be put back from the
  // copy.
  if (entry.InPlace() && !entry.old_exists) {
    Refuse("it writes " + target + " in place though the file did not exist");
  }
  if (entry.old_exists && !IsTemporaryOf(entry.copy, target, WorkFile::OldContents)) {
    Refuse("the copy of " + target + " is named \"" + entry.copy +
           "\", not as this program names it");
  }
}

}  // namespace

ContentId IdOf(const std::vector<uint8_t>& bytes) {
  return {bytes.size(), Crc32(bytes.data(), bytes.size())};
}

bool CommitEntry::InPlace() const {
  // The form of the staged name alone decides this, so no separate flag can disagree with it.
  return IsTemporaryOf(staged, target, WorkFile::NewContents);
}

std::string FormatCommitRecord(const CommitRecord& record) {
  std::string text = std::string(HEADER) + "\nfolder " + Escaped(record.folder) + "\n";
  for (const CommitEntry& entry : record.entries) {
    text += "target " + Escaped(entry.target) + "\n";
    text += "staged " + Escaped(entry.staged) + "\n";
    text += "new " + IdText(entry.new_id) + "\n";
    // A file that did not exist gets neither line, and the parser leaves old_exists false when
    // they are absent.
    if (entry.old_exists) {
      text += "old " + IdText(entry.old_id) + "\n";
      text += (entry.copy_kept ? "kept " : "private ") + Escaped(entry.copy) + "\n";
    }
  }
  text += "end\n";
  char check[20];
  std::snprintf(check, sizeof check, "check %08" PRIx32 "\n", CrcOf(text));
  return text + check;
}

CommitRecord ParseCommitRecord(std::string_view text, const std::string& folder) {
  // The checksum line comes last: anything cut short or changed fails here first.
  const std::size_t last =
      text.size() < 2 ? std::string_view::npos : text.rfind('\n', text.size() - 2);
  // The search for the previous line end started at size - 2 to pass over the final one.
  if (text.empty() || text.back() != '\n' || last == std::string_view::npos) {
    Refuse("it is cut short");
  }
  const std::string_view body = text.substr(0, last + 1);
  // For "end\ncheck 0123abcd\n", 19 characters, last is 3: body is the first 4 characters and
  // check the 14 between the two line ends.
  const std::string_view check = text.substr(last + 1, text.size() - last - 2);
  char expected[20];
  std::snprintf(expected, sizeof expected, "check %08" PRIx32, CrcOf(body));
  if (!check.starts_with("check ")) Refuse("it is cut short");
  if (check != expected) Refuse("its checksum does not match its text");

  CommitRecord record;
  bool ended = false;
  bool headed = false;
  std::size_t at = 0;
  while (at < body.size()) {
    // The body ends in a line end, so this search always finds one.
    const std::size_t end = body.find('\n', at);
    const std::string_view line = body.substr(at, end - at);
    at = end + 1;
    if (!headed) {
      if (line != HEADER) Refuse("it is not a record this program writes");
      headed = true;
      continue;
    }
    if (ended) Refuse("it goes on after its end");
    const std::size_t blank = line.find(' ');
    const std::string_view key = line.substr(0, blank);
    const std::string_view value = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    if (key == "end" && blank == std::string_view::npos) {
      ended = true;
    } else if (key == "folder" && record.folder.empty() && record.entries.empty()) {
      record.folder = Unescaped(value);
      // The names are compared as text, so the caller must pass the folder spelled as it was when
      // the record was written.
      if (record.folder != folder) {
        Refuse("it stands for the folder \"" + record.folder + "\", not for this one");
      }
    } else if (key == "target" && !record.folder.empty()) {
      if (record.entries.size() == MAX_ENTRIES) Refuse("it names more files than a save has");
      const std::string name = Unescaped(value);
      if (!IsPlainName(name))
        Refuse("it names \"" + name + "\", which is not a file of the folder");
      // Opens a new entry; whether the one before it is complete is checked after the loop.
      record.entries.emplace_back().target = name;
    } else if (record.entries.empty()) {
      Refuse("it has a line \"" + std::string(key) + "\" out of place");
    } else {
      // Each key is taken only when the field before it is filled and its own is still empty,
      // which fixes the order staged, new, old, then kept or private, and refuses duplicates. A
      // size of 0 counts as not yet read.
      CommitEntry& entry = record.entries.back();
      if (key == "staged" && entry.staged.empty()) {
        entry.staged = Unescaped(value);
      } else if (key == "new" && !entry.staged.empty() && entry.new_id.size == 0) {
        entry.new_id = ParseId(value, entry.target);
      } else if (key == "old" && entry.new_id.size != 0 && !entry.old_exists) {
        entry.old_exists = true;
        entry.old_id = ParseId(value, entry.target);
      } else if ((key == "kept" || key == "private") && entry.old_exists && entry.copy.empty()) {
        entry.copy = Unescaped(value);
        entry.copy_kept = key == "kept";
      } else {
        Refuse("it has a line \"" + std::string(key) + "\" out of place");
      }
    }
  }
  if (!ended || record.entries.empty()) Refuse("it is cut short");
  for (const CommitEntry& entry : record.entries) {
    if (entry.new_id.size == 0 || (entry.old_exists && entry.copy.empty())) {
      Refuse("it is cut short");
    }
    // Names are checked once the entry is complete, since the expected forms derive from the
    // target and InPlace needs the staged name.
    CheckEntry(entry);
  }
  // One file alone, or a main save and the zq8s.sav beside it.
  if (record.entries.size() == 2 && (IsSystemSaveName(record.entries[0].target) ||
                                     record.entries[1].target != SYSTEM_SAVE_NAME)) {
    Refuse("it pairs " + record.entries[0].target + " with " + record.entries[1].target +
           ", which is not a main save and its system save");
  }
  return record;
}

}  // namespace zq8
