// Unsaved edits: found by packing into copies of the loaded images, kept as a small text.
#include "core/editing/unsaved_edits.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "core/editing/changed_runs.h"
#include "core/editing/compare.h"
#include "core/save/save_layout.h"

namespace zq8 {

namespace {

// Turns the difference between the loaded images and the packed model into byte runs, and turns
// such runs back into a model. Finding packs a copy of the model into copies of the images and
// keeps the stretches that differ, along with a seal of each base image. Applying goes the other
// way: runs are written into copies of the images, which are then unpacked. Between the two, the
// edits can travel as line-based text that the parser accepts only in the exact order the
// formatter writes. The parser compares this header whole, so text under a changed header is
// refused.
constexpr const char* HEADER = "zq8-unsaved-edits 1";
// Two changed stretches closer than this are kept as one: a line costs more than the bytes.
constexpr std::size_t JOIN_GAP = 8;

// The length compared is that of `base`, so `edited` must be at least as long. A joined run also
// carries the equal bytes in its gap: changes at 10 and 14 give one run at offset 10 with 5 bytes.
std::vector<ByteRun> RunsBetween(const std::vector<uint8_t>& base,
                                 const std::vector<uint8_t>& edited) {
  std::vector<ByteRun> runs;
  ForEachChangedRun(base.data(), edited.data(), base.size(), JOIN_GAP,
                    [&](std::size_t first, std::size_t length) {
                      const auto start = edited.begin() + static_cast<std::ptrdiff_t>(first);
                      runs.push_back({static_cast<uint32_t>(first),
                                      {start, start + static_cast<std::ptrdiff_t>(length)}});
                    });
  return runs;
}

void WriteRuns(const std::vector<ByteRun>& runs, std::vector<uint8_t>& image) {
  for (const ByteRun& run : runs) {
    // The offset is compared first so that the subtraction cannot wrap below zero. An empty run is
    // refused too, as HexBytes does when reading.
    if (run.Bytes.empty() || run.Offset > image.size() ||
        run.Bytes.size() > image.size() - run.Offset) {
      throw std::invalid_argument("an edit lies outside its file");
    }
    std::copy(run.Bytes.begin(), run.Bytes.end(), image.begin() + run.Offset);
  }
}

// Text: bytes outside printable ASCII, the blank and '%' as %XX; hex for the runs.
std::string Encoded(const std::string& text) {
  std::string out;
  // Read as unsigned, a byte such as 0xC3 gives "%C3"; sign-extended it would print more digits
  // than `escape` holds. "/a b%" becomes "/a%20b%25", so the path stays a single word on its line.
  for (const unsigned char c : text) {
    if (c > ' ' && c < 0x7F && c != '%') {
      out += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

[[noreturn]] void Refuse(const std::string& why) {
  throw std::invalid_argument("not a file of unsaved edits: " + why);
}

// The whole text must be one number that fits T: from_chars stops early at "12x", and 4294967296
// is out of range for uint32_t. Both are refused.
template <typename T>
T Number(std::string_view text, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    Refuse("bad number \"" + std::string(text) + "\"");
  }
  return value;
}

std::vector<uint8_t> HexBytes(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) Refuse("bad bytes");
  std::vector<uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    bytes.push_back(Number<uint8_t>(text.substr(i, 2), 16));
  }
  return bytes;
}

std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Two characters must follow the '%': "%20" passes at i = 0 with size 3, while "%2" is
    // refused.
    if (i + 2 >= text.size()) Refuse("bad path");
    out += static_cast<char>(Number<uint8_t>(text.substr(i + 1, 2), 16));
    i += 2;
  }
  return out;
}

// A line's words, split at single blanks.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  // Blanks in a row give empty words, so a doubled blank changes the word count and the callers
  // refuse the line. An empty path still gives two words, the second empty.
  for (std::size_t blank; (blank = line.find(' ', start)) != std::string_view::npos;) {
    words.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  words.push_back(line.substr(start));
  return words;
}

// The checksum is padded to eight hex digits: size 4096 with checksum 0x1a2b gives "4096
// 00001a2b".
std::string SealText(const ImageSeal& seal) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", seal.Crc);
  return std::to_string(seal.Size) + " " + crc;
}

ImageSeal ParseSeal(const std::vector<std::string_view>& words) {
  if (words.size() != 3) Refuse("bad seal");
  return {Number<uint32_t>(words[1]), Number<uint32_t>(words[2], 16)};
}

}  // namespace

ImageSeal SealOf(const std::vector<uint8_t>& image) {
  return {static_cast<uint32_t>(image.size()), Crc32(image.data(), image.size())};
}

UnsavedEdits FindUnsavedEdits(const SaveImages& base, const SaveModel& model) {
  SaveImages packed = base;
  auto copy = std::make_unique<SaveModel>(model);  // packing may hold values to the file's rules
  TransferSaveModel(packed, *copy, Direction::Pack);
  UnsavedEdits edits;
  edits.MainBase = SealOf(base.SaveImage);
  edits.HasSystem = base.SystemSaveLoaded;
  if (edits.HasSystem) edits.SystemBase = SealOf(base.SystemImage);
  edits.Main = RunsBetween(base.SaveImage, packed.SaveImage);
  if (edits.HasSystem) edits.System = RunsBetween(base.SystemImage, packed.SystemImage);
  return edits;
}

bool EditsFit(const UnsavedEdits& edits, const SaveImages& base) {
  // SystemBase is compared only when a system save was loaded, as it is left unset otherwise.
  return edits.HasSystem == base.SystemSaveLoaded && edits.MainBase == SealOf(base.SaveImage) &&
         (!edits.HasSystem || edits.SystemBase == SealOf(base.SystemImage));
}

void ApplyUnsavedEdits(const UnsavedEdits& edits, const SaveImages& base, SaveModel& model) {
  if (!EditsFit(edits, base)) throw std::invalid_argument("the edits belong to other files");
  SaveImages edited = base;
  WriteRuns(edits.Main, edited.SaveImage);
  WriteRuns(edits.System, edited.SystemImage);
  auto unpacked = std::make_unique<SaveModel>(model);
  TransferSaveModel(edited, *unpacked, Direction::Unpack);
  // Assigned last, so a throw from the fit check or from WriteRuns leaves the caller's model as it
  // was.
  model = *unpacked;
}

// No seal is compared here, so only the bounds check in WriteRuns stops runs that do not suit
// `current`.
std::unique_ptr<SaveModel> ModelWithEditsOver(const UnsavedEdits& edits, const SaveImages& current,
                                              const SaveModel& open) {
  SaveImages edited = current;
  WriteRuns(edits.Main, edited.SaveImage);
  if (edited.SystemSaveLoaded) WriteRuns(edits.System, edited.SystemImage);
  return UnpackOver(edited, open);
}

std::string FormatUnsavedEdits(const UnsavedEdits& edits) {
  std::string text = std::string(HEADER) + "\npath " + Encoded(edits.SavePath) + "\ntime " +
                     std::to_string(edits.Time) + "\nmain " + SealText(edits.MainBase) + "\n";
  text += edits.HasSystem ? "system " + SealText(edits.SystemBase) + "\n" : "system none\n";
  for (const auto& [kind, runs] :
       {std::pair{"main-run ", &edits.Main}, std::pair{"system-run ", &edits.System}}) {
    for (const ByteRun& run : *runs) {
      text += kind + std::to_string(run.Offset) + " ";
      for (const uint8_t b : run.Bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        text += hex;
      }
      text += "\n";
    }
  }
  return text + "end\n";
}

UnsavedEdits ParseUnsavedEdits(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  // The words are views into `line`, which the next call overwrites, so each line must be used up
  // before another is read. Text cut short runs out of lines here and is refused.
  const auto next = [&](const char* what) {
    if (!std::getline(lines, line)) Refuse(std::string("no ") + what);
    return Words(line);
  };
  if (!std::getline(lines, line) || line != HEADER) Refuse("no header");
  UnsavedEdits edits;
  auto words = next("path");
  if (words.size() != 2 || words[0] != "path") Refuse("no path");
  edits.SavePath = Decoded(words[1]);
  words = next("time");
  if (words.size() != 2 || words[0] != "time") Refuse("no time");
  edits.Time = Number<int64_t>(words[1]);
  words = next("main");
  // Words returns at least one word even for an empty line, so words[0] exists; ParseSeal checks
  // the count.
  if (words[0] != "main") Refuse("no main save");
  edits.MainBase = ParseSeal(words);
  words = next("system");
  if (words[0] != "system") Refuse("no system save");
  edits.HasSystem = !(words.size() == 2 && words[1] == "none");
  if (edits.HasSystem) edits.SystemBase = ParseSeal(words);
  for (words = next("end"); !(words.size() == 1 && words[0] == "end"); words = next("end")) {
    if (words.size() != 3 || (words[0] != "main-run" && words[0] != "system-run")) {
      Refuse("bad line \"" + line + "\"");
    }
    // Keeps System empty whenever HasSystem is false, which lets ApplyUnsavedEdits write the
    // system runs without asking.
    if (words[0] == "system-run" && !edits.HasSystem) Refuse("edits of a system save not loaded");
    (words[0] == "main-run" ? edits.Main : edits.System)
        .push_back({Number<uint32_t>(words[1]), HexBytes(words[2])});
  }
  // The end line is the last, and it is followed by its line break.
  if (lines.peek() != std::char_traits<char>::eof() || text.back() != '\n')
    Refuse("text after end");
  return edits;
}

}  // namespace zq8
