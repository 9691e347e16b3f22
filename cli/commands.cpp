// dump, get, set, fix, check and diff over a save loaded and written as the editor does.
#include "cli/commands.h"

#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/json_text.h"
#include "cli/model_fields.h"
#include "core/save/save_document.h"
#include "core/save/save_layout.h"

namespace zq8 {
namespace {

std::unique_ptr<SaveDocument> LoadDocument(const std::string& path) {
  auto document = std::make_unique<SaveDocument>();
  document->Load(path);
  return document;
}

std::vector<ModelField> ListFields(SaveDocument& document) {
  return ListModelFields(document.Model(), document.SystemSaveLoaded());
}

// "Backpack[5].Levels[2]" as the JSON pointer "/Backpack/5/Levels/2".
nlohmann::ordered_json::json_pointer PointerOf(const std::string& path) {
  std::string pointer = "/";
  for (const char c : path) {
    if (c == '.' || c == '[') {
      pointer += '/';
    } else if (c != ']') {
      pointer += c;
    }
  }
  return nlohmann::ordered_json::json_pointer(pointer);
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

// Packs a copy and reads it back, so that a value the slot would not keep (a level beyond the
// amount or of an empty slot, the quality or rarity of a plain slot) is refused, not lost.
void RefuseDroppedEdits(const SaveDocument& document, const std::vector<ModelField>& fields,
                        const std::vector<std::size_t>& edited) {
  SaveImages images = document.Images();
  auto model = std::make_unique<SaveModel>(document.Model());
  TransferSaveModel(images, *model, Direction::Pack);
  model = std::make_unique<SaveModel>();  // as a fresh load of the written files would read them
  TransferSaveModel(images, *model, Direction::Unpack);
  const std::vector<ModelField> kept = ListModelFields(*model, images.SystemSaveLoaded);
  for (const std::size_t index : edited) {
    const ModelField& field = fields[index];
    if (field.IsWhole() && FieldJson(kept[index]) != FieldJson(field)) {
      throw CommandError(field.path + "=" + JsonLine(FieldJson(field)) +
                         ": refused, the slot would not keep it (see its ItemId, Amount and "
                         "Crafted)");
    }
  }
}

// With a system save loaded, a main save named zq8s.sav would be written over by it.
void RefuseSystemSaveName(const SaveDocument& document, const std::string& out) {
  if (document.SystemSaveLoaded() && NamePart(out) == SYSTEM_SAVE_NAME) {
    throw CommandError(out + ": refused, the system save " + SYSTEM_SAVE_NAME +
                       " would be written over this main save");
  }
}

void WriteDocument(SaveDocument& document, const std::string& save, const std::string& out) {
  const std::string& target = out.empty() ? save : out;
  RefuseSystemSaveName(document, target);
  document.Save(target);
}

std::string Hex(uint32_t value) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08" PRIX32, value);
  return text;
}

bool CheckImage(const SaveImages& images, ImageKind which, const std::string& path) {
  const uint32_t stored = StoredChecksum(images, which);
  const uint32_t computed = ComputeChecksum(images, which);
  if (stored == computed) {
    std::cout << path << ": checksum ok (" << Hex(stored) << ")\n";
  } else {
    std::cout << path << ": checksum wrong (stored " << Hex(stored) << ", computed "
              << Hex(computed) << ")\n";
  }
  return stored == computed;
}

}  // namespace

int DumpCommand(const std::string& save) {
  const auto document = LoadDocument(save);
  nlohmann::ordered_json dump;
  for (const ModelField& field : ListFields(*document)) {
    dump[PointerOf(field.path)] = FieldJson(field);
  }
  std::cout << JsonBlock(dump) << '\n';
  return 0;
}

int GetCommand(const std::string& save, const std::vector<std::string>& paths) {
  const auto document = LoadDocument(save);
  const std::vector<ModelField> fields = ListFields(*document);
  std::string lines;
  for (const std::string& path : paths) {
    lines += JsonLine(FieldJson(FindModelField(fields, path))) + '\n';
  }
  std::cout << lines;
  return 0;
}

int SetCommand(const std::string& save, const std::vector<std::string>& assignments,
               const std::string& out) {
  const auto document = LoadDocument(save);
  const std::vector<ModelField> fields = ListFields(*document);
  std::vector<std::size_t> edited;
  for (const std::string& assignment : assignments) {
    const std::size_t equals = assignment.find('=');
    if (equals == std::string::npos) {
      throw CommandError(assignment + ": expected PATH=VALUE");
    }
    const ModelField& field = FindModelField(fields, assignment.substr(0, equals));
    StoreFieldText(field, std::string_view(assignment).substr(equals + 1));
    edited.push_back(static_cast<std::size_t>(&field - fields.data()));
  }
  GiveNewSpellsLevelOne(document->Model());
  RefuseDroppedEdits(*document, fields, edited);
  WriteDocument(*document, save, out);
  return 0;
}

int FixCommand(const std::string& save, const std::string& out) {
  const auto document = LoadDocument(save);
  WriteDocument(*document, save, out);
  return 0;
}

int CheckCommand(const std::string& save) {
  const SaveImages images = ReadSaveFiles(save);
  bool all_match = CheckImage(images, ImageKind::Main, save);
  if (images.SystemSaveLoaded) {
    all_match = CheckImage(images, ImageKind::System, SystemSavePath(save)) && all_match;
  }
  return all_match ? 0 : 1;
}

int DiffCommand(const std::string& first, const std::string& second) {
  const auto first_document = LoadDocument(first);
  const auto second_document = LoadDocument(second);
  const std::vector<ModelField> first_fields = ListFields(*first_document);
  const std::vector<ModelField> second_fields = ListFields(*second_document);
  std::string lines;
  for (std::size_t i = 0; i < first_fields.size(); ++i) {
    const std::string before = JsonLine(FieldJson(first_fields[i]));
    const std::string after = JsonLine(FieldJson(second_fields[i]));
    if (before != after) {
      lines += first_fields[i].path + ": " + before + " -> " + after + '\n';
    }
  }
  std::cout << lines;
  return lines.empty() ? 0 : 1;
}

}  // namespace zq8
