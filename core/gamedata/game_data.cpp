// The built-in game data, with single files replaced by the fitting files of a `gamedata` folder.
#include "core/gamedata/game_data.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/icon_decoder.h"
#include "core/gamedata/name_list.h"
#include "core/items/item_catalogue.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;

// The files of the override folder by lower-case name, so that "ItemNames" also counts.
using FolderFiles = std::map<std::string, fs::path>;

FolderFiles ListFolder(const std::string& folder) {
  FolderFiles files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code type_error;
    if (it->is_regular_file(type_error)) {
      files.emplace(LowerCase(it->path().filename().string()), it->path());
    }
  }
  return files;
}

std::vector<uint8_t> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GameDataError("cannot be opened");
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw GameDataError("cannot be read");
  return bytes;
}

// Runs `use` on the bytes of the file; when it throws GameDataError, adds "<file>: <reason>" to
// `skipped` and returns false.
bool UseFile(const fs::path& path, std::vector<std::string>& skipped,
             const std::function<void(const std::vector<uint8_t>&)>& use) {
  try {
    use(ReadWholeFile(path));
    return true;
  } catch (const GameDataError& error) {
    skipped.push_back(path.filename().string() + ": " + error.what());
    return false;
  }
}

NameList ParseNameFile(const std::vector<uint8_t>& bytes, bool text, std::size_t count) {
  if (!text && (bytes.empty() || bytes.back() != 0)) {
    throw GameDataError("does not end with a zero byte");
  }
  NameList names = text
                       ? SplitNameLines({reinterpret_cast<const char*>(bytes.data()), bytes.size()})
                       : SplitNameList(bytes);
  if (names.size() != count) {
    throw GameDataError("holds " + std::to_string(names.size()) + " names, " +
                        std::to_string(count) + " needed");
  }
  return names;
}

// Replaces `names` by the file `<base>` (zero-terminated entries) or, when that is absent or does
// not fit, by `<base>.txt` (one name per line).
void OverrideNames(const FolderFiles& files, const std::string& base, std::size_t count,
                   NameList& names, std::vector<std::string>& skipped) {
  std::string used;
  for (const bool text : {false, true}) {
    const auto found = files.find(text ? base + ".txt" : base);
    if (found == files.end()) continue;
    const fs::path& path = found->second;
    if (!used.empty()) {
      skipped.push_back(path.filename().string() + ": not used, " + used + " is used instead");
      continue;
    }
    if (UseFile(path, skipped, [&](const std::vector<uint8_t>& bytes) {
          names = ParseNameFile(bytes, text, count);
        })) {
      used = path.filename().string();
    }
  }
}

}  // namespace

GameData LoadGameData(const std::string& override_folder) {
  GameData data;
  data.ItemNames = LoadNameList("itemnames");
  data.PeopleNames = LoadNameList("peoplenames");
  data.ItemIcons = LoadItemIcons();
  if (override_folder.empty()) return data;

  const FolderFiles files = ListFolder(override_folder);
  OverrideNames(files, "itemnames", ITEM_NAME_COUNT, data.ItemNames, data.Skipped);
  OverrideNames(files, "peoplenames", PEOPLE_NAME_COUNT, data.PeopleNames, data.Skipped);
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    const auto found = files.find("item" + std::to_string(id));
    if (found == files.end()) continue;
    UseFile(found->second, data.Skipped, [&](const std::vector<uint8_t>& bytes) {
      data.ItemIcons[id] =
          std::make_shared<const IconBitmap>(SquareIcon(DecodeIcon(bytes, IconBackground)));
    });
  }
  return data;
}

}  // namespace zq8
