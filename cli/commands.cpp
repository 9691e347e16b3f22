// dump, get, set, apply, fix, check and diff over saves loaded and written as the editor does.
#include "cli/commands.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include "cli/json_text.h"
#include "cli/model_edits.h"
#include "cli/model_fields.h"
#include "core/editing/compare.h"
#include "core/editing/field_access.h"
#include "core/gamedata/game_data_files.h"
#include "core/save/checksum_report.h"
#include "core/save/save_document.h"
#include "core/save/save_layout.h"
#include "core/save/save_lock.h"

namespace zq8 {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t MAX_EDITS_FILE_SIZE = 64 << 20;  // a whole dump takes about 2 MB

// Tells what a read or write did with a save interrupted earlier.
void PrintRecovered(const std::vector<std::string>& recovered) {
  for (const std::string& done : recovered) PrintError("note: " + done);
}

std::unique_ptr<SaveDocument> LoadDocument(const std::string& path) {
  auto document = std::make_unique<SaveDocument>();
  document->Load(path);
  PrintRecovered(document->Images().Recovered);
  return document;
}

// The system save named among the arguments of check and fix, which is read alone.
bool IsLoneSystemSave(const std::string& path) {
  return IsSystemSaveName(NamePart(path));
}

// The file's identity, so that a system save read twice in one call is reported once.
std::string RealPathOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? path : real.string();
}

// Whether the edited field is a level set to 0, which stands only where the slot uses no level.
bool IsLevelOfZero(const SaveDocument& document, FieldId id) {
  return FieldRuleOf(id).zero_when_unused &&
         GetField(document.Model(), id) == FieldValue(uint32_t{0});
}

// The model a fresh load of `images` gives.
std::unique_ptr<SaveModel> UnpackedModel(SaveImages& images) {
  auto model = std::make_unique<SaveModel>();
  TransferSaveModel(images, *model, Direction::Unpack);
  return model;
}

// Refuses a value the slot would not keep (a level beyond the amount or of an empty slot, the
// quality or rarity of a plain slot), which saving would lose. With `zero_levels`, only the
// levels set to 0 are checked: one the slot uses is out of range.
void RefuseDroppedEdits(const SaveDocument& document, const std::vector<FieldId>& edited,
                        bool zero_levels = false) {
  const SaveModel& model = document.Model();
  const bool loaded = document.SystemSaveLoaded();
  for (const FieldId id : edited) {
    if (zero_levels && !IsLevelOfZero(document, id)) continue;
    const std::optional<uint32_t> value = GetWholeField(model, id, loaded);
    if (!value || KeptWholeField(model, id, loaded) == value) continue;
    if (zero_levels) {
      throw CommandError(FieldPath(id) + "=0: refused, out of range " + FieldRangeText(id));
    }
    throw CommandError(FieldPath(id) + "=" + std::to_string(*value) +
                       ": refused, the slot would not keep it (see its ItemId, Amount and "
                       "Crafted)");
  }
}

// Refuses an amount the item editor would not give the slot's item, as 0 for a stack.
void RefuseAmounts(const SaveDocument& document, const std::vector<FieldId>& edited) {
  for (const FieldId id : edited) {
    const std::string refusal = AmountRefusal(document.Model(), id);
    if (refusal.empty()) continue;
    throw CommandError(FieldPath(id) + "=" +
                       std::to_string(*GetWholeField(document.Model(), id, true)) + ": " + refusal);
  }
}

// With a system save loaded, a main save named zq8s.sav would be written over by it.
void RefuseSystemSaveName(const SaveDocument& document, const std::string& out) {
  if (document.SystemSaveLoaded() && NamePart(out) == SYSTEM_SAVE_NAME) {
    throw CommandError(out + ": refused, the system save " + SYSTEM_SAVE_NAME +
                       " would be written over this main save");
  }
}

// Writes the save to the target, unless every file there already holds its bytes, and returns
// the main save's path with ": no change" then. What failed once the files were written is a
// warning: the save itself succeeded.
std::string WriteDocument(SaveDocument& document, const std::string& save,
                          const WriteTarget& target) {
  const std::string& path = target.out.empty() ? save : target.out;
  RefuseSystemSaveName(document, path);
  WriteOptions options = target.options;
  options.SkipUnchanged = true;
  const WriteResult result = document.Save(path, options);
  PrintRecovered(result.Recovered);
  for (const std::string& warning : result.Warnings) PrintError("warning: " + warning);
  return result.Unchanged ? path + ": no change" : std::string();
}

// The common end of set and apply: checks the edited fields, then writes.
void WriteEdits(SaveDocument& document, const std::vector<FieldId>& edited, const std::string& save,
                const WriteTarget& target) {
  // Before new spells get level 1, which would hide a 0 given to a spell's level.
  RefuseDroppedEdits(document, edited, true);
  RefuseAmounts(document, edited);
  SettleSpellLevels(document.Model());
  RefuseDroppedEdits(document, edited);
  if (const std::string unchanged = WriteDocument(document, save, target); !unchanged.empty()) {
    std::cout << unchanged << '\n';
  }
}

// The bytes of the edits file followed by EDITS_TEXT_ROOM zero bytes, read into place at once.
std::vector<uint8_t> ReadEditsFile(const std::string& path) {
  try {
    std::vector<uint8_t> bytes = ReadGameDataFile(path, MAX_EDITS_FILE_SIZE, EDITS_TEXT_ROOM);
    bytes.resize(bytes.size() + EDITS_TEXT_ROOM);
    return bytes;
  } catch (const GameDataError& error) {
    throw CommandError(path + ": " + error.what());
  }
}

// Stores the values of an edits document as they are read, up to the first one refused; that
// refusal is reported once the whole document has been read, after any refusal of its text or
// its paths, which the reader throws as it meets them.
class EditStore final : public EditSink {
 public:
  explicit EditStore(SaveDocument& document) : m_document(document) {}

  void Take(FieldId id, const Json& value) override {
    Store(id, [&] {
      return StoreFieldJson(m_document.Model(), m_document.SystemSaveLoaded(), id, value);
    });
  }

  // A number as written is read as set reads its text.
  void TakeNumber(FieldId id, std::string_view text) override {
    Store(id, [&] {
      return StoreFieldText(m_document.Model(), m_document.SystemSaveLoaded(), id, text);
    });
  }

  // A number equal to the one held, the usual case, is found without making its JSON.
  void TakeWhole(FieldId id, uint64_t value) override {
    const std::optional<uint32_t> held =
        GetWholeField(m_document.Model(), id, m_document.SystemSaveLoaded());
    if (!held || *held != value) Take(id, Json(value));
  }

  void Restart() override {
    if (!m_edited.empty()) {
      SaveImages images = m_document.Images();
      m_document.Model() = *UnpackedModel(images);
    }
    m_edited.clear();
    m_refused.reset();
  }

  /// The fields whose values changed; throws the first refusal.
  const std::vector<FieldId>& Edited() const {
    if (m_refused) throw *m_refused;
    return m_edited;
  }

 private:
  template <typename Stores>
  void Store(FieldId id, Stores stores) {
    if (m_refused) return;
    try {
      if (stores()) m_edited.push_back(id);
    } catch (const CommandError& error) {
      m_refused = error;
    }
  }

  SaveDocument& m_document;
  std::vector<FieldId> m_edited;
  std::optional<CommandError> m_refused;
};

std::string Hex(uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08" PRIX32, value);
  return text;
}

// The value as get and diff print it; with names, an item id is followed by its item's name.
std::string ValueText(const SaveDocument& document, FieldId id, const ShownNames* names) {
  const Json value = FieldJson(document.Model(), id, document.SystemSaveLoaded());
  std::string text = JsonLine(value);
  if (names && IsItemIdField(id)) {
    text += " (" + names->ItemName(value.get<uint32_t>()) + ")";
  }
  return text;
}

}  // namespace

std::unique_ptr<SaveDocument> LoadDocumentToRead(const std::string& path) {
  auto document = LoadDocument(path);
  for (const std::string& file : MismatchedSaveFiles(document->Images(), path)) {
    PrintError("warning: " + file +
               ": the stored checksum does not match; the file may be damaged or edited by "
               "another tool");
  }
  return document;
}

void PrintError(std::string message) {
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::cout.flush();
  std::cerr << "zq8-save: " << message << std::endl;
}

int DumpCommand(const std::string& save, const ShownNames* names) {
  const auto document = LoadDocumentToRead(save);
  std::cout << JsonBlock(ModelJson(document->Model(), document->SystemSaveLoaded(), names)) << '\n';
  return 0;
}

int GetCommand(const std::string& save, const std::vector<std::string>& paths,
               const ShownNames* names) {
  const auto document = LoadDocumentToRead(save);
  std::optional<Json> model;  // built for the first path that names a part
  std::string lines;
  for (const std::string& path : paths) {
    if (const std::optional<FieldId> id = FindField(path)) {
      lines += ValueText(*document, *id, names) + '\n';
    } else if (IsFieldPart(path)) {
      if (!model) model = ModelJson(document->Model(), document->SystemSaveLoaded(), names);
      lines += JsonBlock(model->at(PointerOf(path))) + '\n';
    } else {
      FieldAt(path);  // throws: the path names nothing
    }
  }
  std::cout << lines;
  return 0;
}

int SetCommand(const std::string& save, const std::vector<std::string>& assignments,
               const WriteTarget& target) {
  const SaveFolderLock lock(save);  // no other save between reading and writing
  const auto document = LoadDocument(save);
  std::vector<FieldId> edited;
  for (const std::string& assignment : assignments) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
      throw CommandError(assignment + ": expected PATH=VALUE");
    }
    const FieldId id = FieldAt(std::string_view(assignment).substr(0, equals));
    if (StoreFieldText(document->Model(), document->SystemSaveLoaded(), id,
                       std::string_view(assignment).substr(equals + 1))) {
      edited.push_back(id);
    }
  }
  WriteEdits(*document, edited, save, target);
  return 0;
}

int ApplyCommand(const std::string& save, const std::string& edits, const WriteTarget& target) {
  const std::vector<uint8_t> bytes = ReadEditsFile(edits);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                              bytes.size() - EDITS_TEXT_ROOM);
  const SaveFolderLock lock(save);
  const auto document = LoadDocument(save);
  EditStore store(*document);
  ReadEdits(text, EDITS_TEXT_ROOM, edits, store);
  WriteEdits(*document, store.Edited(), save, target);
  return 0;
}

int FixCommand(const std::vector<std::string>& saves, const WriteTarget& target) {
  if (saves.size() > 1 && !target.out.empty()) {
    throw CommandError("-o: refused, an output path takes a single save");
  }
  int status = 0;
  for (const std::string& save : saves) {
    try {
      const SaveFolderLock lock(save);
      if (IsLoneSystemSave(save)) {
        SaveImages images = ReadLoneSystemSave(save);
        PrintRecovered(images.Recovered);
        const std::string& written = target.out.empty() ? save : target.out;
        WriteOptions options = target.options;
        options.SkipUnchanged = true;
        const WriteResult result = WriteLoneSystemSave(images, written, options);
        for (const std::string& warning : result.Warnings) PrintError("warning: " + warning);
        std::cout << written
                  << (result.Unchanged ? ": no change\n"
                                       : ": written with its checksum recomputed\n");
        continue;
      }
      const auto document = LoadDocument(save);
      const std::string unchanged = WriteDocument(*document, save, target);
      std::cout << (unchanged.empty() ? (target.out.empty() ? save : target.out) +
                                            ": written with its checksums recomputed"
                                      : unchanged)
                << '\n';
    } catch (const std::exception& error) {
      PrintError(error.what());
      status = 2;
    }
  }
  return status;
}

int CheckCommand(const std::vector<std::string>& saves) {
  int status = 0;
  std::set<std::string> reported;  // a system save beside several main saves is reported once
  for (const std::string& save : saves) {
    try {
      const bool alone = IsLoneSystemSave(save);
      const SaveImages images = alone ? ReadLoneSystemSave(save) : ReadSaveFiles(save);
      PrintRecovered(images.Recovered);
      for (const ChecksumReport& report :
           alone ? CompareSystemChecksum(images, save) : CompareChecksums(images, save)) {
        if (IsLoneSystemSave(report.path) && !reported.insert(RealPathOf(report.path)).second) {
          continue;
        }
        if (report.Matches()) {
          std::cout << report.path << ": checksum ok (" << Hex(report.stored) << ")\n";
        } else {
          std::cout << report.path << ": checksum wrong (stored " << Hex(report.stored)
                    << ", computed " << Hex(report.computed) << ")\n";
          status = std::max(status, 1);
        }
      }
    } catch (const std::exception& error) {
      PrintError(error.what());
      status = 2;
    }
  }
  return status;
}

int DiffCommand(const std::string& first, const std::string& second, const ShownNames* names) {
  const auto first_document = LoadDocument(first);
  const auto second_document = LoadDocument(second);
  const bool first_loaded = first_document->SystemSaveLoaded();
  const bool second_loaded = second_document->SystemSaveLoaded();
  std::vector<FieldId> differing = ChangedFields(first_document->Model(), second_document->Model(),
                                                 first_loaded && second_loaded)
                                       .Ids();
  if (first_loaded != second_loaded) differing.push_back(EXTRA_ORDERS_FIELD);  // null on one side
  std::string lines;
  for (const FieldId id : differing) {
    lines += FieldPath(id);
    if (names && id.group == FieldGroup::People) {
      lines += " (" + names->PersonName(id.index) + ")";
    }
    lines += ": " + ValueText(*first_document, id, names) + " -> " +
             ValueText(*second_document, id, names) + '\n';
  }
  std::cout << lines;
  return lines.empty() ? 0 : 1;
}

}  // namespace zq8
