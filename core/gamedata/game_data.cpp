// The built-in game data, with single files replaced by the fitting files of `gamedata` folders.
#include "core/gamedata/game_data.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>

#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/game_data_files.h"
#include "core/gamedata/icon_decoder.h"
#include "core/gamedata/name_list.h"
#include "core/save/ascii_case.h"

namespace zq8 {
namespace {

namespace fs = std::filesystem;

constexpr const char* USER_GAMEDATA = "zq8-save-editor/gamedata";

// The entries of one override folder by lower-case name, so that "ItemNames" also counts. Every
// kind of entry is listed: one that is not a file is reported when its name is one in use.
using FolderFiles = std::map<std::string, fs::path>;

FolderFiles ListFolder(const std::string& folder) {
  FolderFiles files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    files.emplace(FoldedAscii(it->path().filename().string()), it->path());
  }
  return files;
}

std::vector<FolderFiles> ListFolders(const std::vector<std::string>& folders) {
  std::vector<FolderFiles> listed;
  for (const std::string& folder : folders) {
    if (!folder.empty()) listed.push_back(ListFolder(folder));
  }
  return listed;
}

// Reads the file and runs `use` on its bytes; when either throws GameDataError (or the bytes do
// not fit in memory), adds "<path>: <reason>" to `skipped` and returns false.
bool UseFile(const fs::path& path, std::size_t max_size, std::vector<std::string>& skipped,
             const std::function<void(const std::vector<uint8_t>&)>& use) {
  try {
    use(ReadGameDataFile(path, max_size));
    return true;
  } catch (const GameDataError& error) {
    skipped.push_back(path.string() + ": " + error.what());
  } catch (const std::bad_alloc&) {
    skipped.push_back(path.string() + ": too large to hold in memory");
  }
  return false;
}

// Every entry present, none empty and each valid UTF-8, so that any list shows as text.
void RequireShowableNames(const NameList& names) {
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (names[k].empty()) {
      throw GameDataError("the name at index " + std::to_string(k) + " is empty");
    }
    if (!IsValidUtf8(names[k])) {
      throw GameDataError("the name at index " + std::to_string(k) + " is not valid UTF-8");
    }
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
  RequireShowableNames(names);
  return names;
}

// Replaces `names` by the file `<base>` (zero-terminated entries) or, when that is absent or does
// not fit, by `<base>.txt` (one name per line) of the first folder that has a fitting one.
void OverrideNames(const std::vector<FolderFiles>& folders, const std::string& base,
                   std::size_t count, NameList& names, std::vector<std::string>& skipped) {
  for (const FolderFiles& files : folders) {
    std::string used;
    for (const bool text : {false, true}) {
      const auto found = files.find(text ? base + ".txt" : base);
      if (found == files.end()) continue;
      const fs::path& path = found->second;
      if (!used.empty()) {
        skipped.push_back(path.string() + ": not used, " + used + " is used instead");
        continue;
      }
      if (UseFile(path, MAX_NAME_LIST_FILE_SIZE, skipped, [&](const std::vector<uint8_t>& bytes) {
            names = ParseNameFile(bytes, text, count);
          })) {
        used = path.filename().string();
      }
    }
    if (!used.empty()) return;
  }
}

void OverrideAllNames(const std::vector<FolderFiles>& folders, GameData& data) {
  OverrideNames(folders, "itemnames", ITEM_NAME_COUNT, data.ItemNames, data.Skipped);
  OverrideNames(folders, "peoplenames", PEOPLE_NAME_COUNT, data.PeopleNames, data.Skipped);
}

// Replaces the icon of each item by the first fitting file "item<id>" of the folders.
void OverrideIcons(const std::vector<FolderFiles>& folders, GameData& data) {
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    for (const FolderFiles& files : folders) {
      const auto found = files.find("item" + std::to_string(id));
      if (found == files.end()) continue;
      if (UseFile(found->second, MAX_ICON_FILE_SIZE, data.Skipped,
                  [&](const std::vector<uint8_t>& bytes) {
                    data.ItemIcons.Replace(id, std::make_shared<const IconBitmap>(
                                                   SquareIcon(DecodeIcon(bytes, IconBackground))));
                  })) {
        break;
      }
    }
  }
}

// An absolute path from the environment, or "" when the variable is unset, empty or relative.
std::string AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::vector<std::string> GameDataFolders(const std::string& program_folder) {
  std::vector<std::string> folders;
  if (!program_folder.empty()) folders.push_back(program_folder + "/gamedata");
  std::string data_home = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (data_home.empty()) {
    const std::string home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) data_home = home + "/.local/share";
  }
  if (!data_home.empty()) {
    const std::string user = data_home + "/" + USER_GAMEDATA;
    if (folders.empty() ||
        fs::path(folders[0]).lexically_normal() != fs::path(user).lexically_normal()) {
      folders.push_back(user);
    }
  }
  return folders;
}

GameData LoadGameData(const std::vector<std::string>& folders) {
  GameData data;
  data.ItemNames = LoadNameList("itemnames");
  data.PeopleNames = LoadNameList("peoplenames");
  data.ItemIcons = ItemIconList::BuiltIn();
  const std::vector<FolderFiles> listed = ListFolders(folders);
  OverrideAllNames(listed, data);
  OverrideIcons(listed, data);
  return data;
}

GameData LoadGameNames(const std::vector<std::string>& folders) {
  GameData data;
  data.ItemNames = LoadNameList("itemnames");
  data.PeopleNames = LoadNameList("peoplenames");
  OverrideAllNames(ListFolders(folders), data);
  return data;
}

}  // namespace zq8
