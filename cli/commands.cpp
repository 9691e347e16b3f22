// dump, get, set, apply, fix, check and diff over saves loaded and written as the editor does.
#include "cli/commands.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include "cli/json_text.h"
#include "cli/model_edits.h"
#include "cli/model_fields.h"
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

std::vector<ModelField> ListFields(SaveDocument& document) {
  return ListModelFields(document.Model(), document.SystemSaveLoaded());
}

// A spell put into an empty two-byte slot gets level 1, as in the item editor; its level 0
// would otherwise be stored as 31 and read back as 32.
void GiveNewSpellsLevelOne(SaveModel& model) {
  for (const int container : {SPELLPACK, BOOKSHELF}) {
    for (CompactSlot& slot : LocateContainerSlots(model, container).compact) {
      if (slot.ItemId != 0 && slot.Level == 0) slot.Level = 1;
    }
  }
}

// Whether an edited value is a level set to 0, which stands only where the slot uses no level.
bool IsLevelOfZero(const ModelField& field) {
  return field.whole.zero_when_unused && FieldJson(field) == 0;
}

// Packs a copy and reads it back, so that a value the slot would not keep (a level beyond the
// amount or of an empty slot, the quality or rarity of a plain slot) is refused, not lost. With
// `zero_levels`, only the levels set to 0 are checked: one the slot uses is out of range.
void RefuseDroppedEdits(const SaveDocument& document, const std::vector<ModelField>& fields,
                        const std::vector<std::size_t>& edited, bool zero_levels = false) {
  if (zero_levels && std::none_of(edited.begin(), edited.end(),
                                  [&](std::size_t index) { return IsLevelOfZero(fields[index]); }))
    return;
  SaveImages images = document.Images();
  auto model = std::make_unique<SaveModel>(document.Model());
  TransferSaveModel(images, *model, Direction::Pack);
  model = std::make_unique<SaveModel>();  // as a fresh load of the written files would read them
  TransferSaveModel(images, *model, Direction::Unpack);
  const std::vector<ModelField> kept = ListModelFields(*model, images.SystemSaveLoaded);
  for (const std::size_t index : edited) {
    const ModelField& field = fields[index];
    if (zero_levels && !IsLevelOfZero(field)) continue;
    if (!field.IsWhole() || FieldJson(kept[index]) == FieldJson(field)) continue;
    if (zero_levels) {
      throw CommandError(field.path + "=0: refused, out of range (" +
                         std::to_string(field.whole.min) + " to " +
                         std::to_string(field.whole.max) + ")");
    }
    throw CommandError(field.path + "=" + JsonLine(FieldJson(field)) +
                       ": refused, the slot would not keep it (see its ItemId, Amount and "
                       "Crafted)");
  }
}

// With a system save loaded, a main save named zq8s.sav would be written over by it.
void RefuseSystemSaveName(const SaveDocument& document, const std::string& out) {
  if (document.SystemSaveLoaded() && NamePart(out) == SYSTEM_SAVE_NAME) {
    throw CommandError(out + ": refused, the system save " + SYSTEM_SAVE_NAME +
                       " would be written over this main save");
  }
}

// Writes the save to the target and returns the main save's path written.
std::string WriteDocument(SaveDocument& document, const std::string& save,
                          const WriteTarget& target) {
  const std::string& path = target.out.empty() ? save : target.out;
  RefuseSystemSaveName(document, path);
  document.Save(path, target.options);
  return path;
}

// The common end of set and apply: checks the edited fields, then writes.
void WriteEdits(SaveDocument& document, const std::vector<ModelField>& fields,
                const std::vector<std::size_t>& edited, const std::string& save,
                const WriteTarget& target) {
  // Before new spells get level 1, which would hide a 0 given to a spell's level.
  RefuseDroppedEdits(document, fields, edited, true);
  GiveNewSpellsLevelOne(document.Model());
  if (!edited.empty()) RefuseDroppedEdits(document, fields, edited);
  WriteDocument(document, save, target);
}

std::string ReadEdits(const std::string& path) {
  try {
    const std::vector<uint8_t> bytes = ReadGameDataFile(path, MAX_EDITS_FILE_SIZE);
    return std::string(bytes.begin(), bytes.end());
  } catch (const GameDataError& error) {
    throw CommandError(path + ": " + error.what());
  }
}

std::string Hex(uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08" PRIX32, value);
  return text;
}

// The value as get and diff print it; with names, an item id is followed by its item's name.
std::string ValueText(const ModelField& field, const ShownNames* names) {
  const Json value = FieldJson(field);
  std::string text = JsonLine(value);
  if (names && IsItemIdPath(field.path)) {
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
  std::cout << JsonBlock(ModelJson(ListFields(*document), names)) << '\n';
  return 0;
}

int GetCommand(const std::string& save, const std::vector<std::string>& paths,
               const ShownNames* names) {
  const auto document = LoadDocumentToRead(save);
  const std::vector<ModelField> fields = ListFields(*document);
  const ModelFieldIndex index(fields);
  std::optional<Json> model;  // built for the first path that names a part
  std::string lines;
  for (const std::string& path : paths) {
    if (const std::optional<std::size_t> position = index.Position(path)) {
      lines += ValueText(fields[*position], names) + '\n';
    } else if (IsModelPart(fields, path)) {
      if (!model) model = ModelJson(fields, names);
      lines += JsonBlock(model->at(PointerOf(path))) + '\n';
    } else {
      index.Find(path);  // throws: the path names nothing
    }
  }
  std::cout << lines;
  return 0;
}

int SetCommand(const std::string& save, const std::vector<std::string>& assignments,
               const WriteTarget& target) {
  const SaveFolderLock lock(save);  // no other save between reading and writing
  const auto document = LoadDocument(save);
  const std::vector<ModelField> fields = ListFields(*document);
  const ModelFieldIndex index(fields);
  std::vector<std::size_t> edited;
  for (const std::string& assignment : assignments) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
      throw CommandError(assignment + ": expected PATH=VALUE");
    }
    const ModelField& field = index.Find(std::string_view(assignment).substr(0, equals));
    if (StoreFieldText(field, std::string_view(assignment).substr(equals + 1))) {
      edited.push_back(static_cast<std::size_t>(&field - fields.data()));
    }
  }
  WriteEdits(*document, fields, edited, save, target);
  return 0;
}

int ApplyCommand(const std::string& save, const std::string& edits, const WriteTarget& target) {
  const std::string text = ReadEdits(edits);
  const SaveFolderLock lock(save);
  const auto document = LoadDocument(save);
  const std::vector<ModelField> fields = ListFields(*document);
  std::vector<std::size_t> edited;
  for (const FieldEdit& edit : MatchEdits(fields, text, edits)) {
    if (StoreFieldJson(fields[edit.field], edit.value)) edited.push_back(edit.field);
  }
  WriteEdits(*document, fields, edited, save, target);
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
        WriteLoneSystemSave(images, written, target.options);
        std::cout << written << ": written with its checksum recomputed\n";
        continue;
      }
      const auto document = LoadDocument(save);
      const std::string written = WriteDocument(*document, save, target);
      std::cout << written << ": written with its checksums recomputed\n";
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
  const std::vector<ModelField> first_fields = ListFields(*first_document);
  const std::vector<ModelField> second_fields = ListFields(*second_document);
  std::string lines;
  for (std::size_t i = 0; i < first_fields.size(); ++i) {
    const std::string before = ValueText(first_fields[i], names);
    const std::string after = ValueText(second_fields[i], names);
    if (before == after) continue;
    lines += first_fields[i].path;
    if (const auto person = names ? PersonIndexOf(first_fields[i].path) : std::nullopt) {
      lines += " (" + names->PersonName(*person) + ")";
    }
    lines += ": " + before + " -> " + after + '\n';
  }
  std::cout << lines;
  return lines.empty() ? 0 : 1;
}

}  // namespace zq8
