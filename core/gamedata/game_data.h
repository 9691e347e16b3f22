// The data the editor carries: item and villager names and the decoded item icons.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/gamedata/game_data_types.h"
#include "core/gamedata/item_icons.h"

namespace zq8 {

/// A built-in resource that is missing or a game data file that does not fit its format;
/// what() gives the reason.
class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameData {
  NameList ItemNames;                // 1,108 entries, indexed by item id
  NameList PeopleNames;              // 25 entries, indexed by villager number
  ItemIconList ItemIcons;            // 1,083 square icons, indexed by item id, never null
  std::vector<std::string> Skipped;  // override files not used: "<path>: <reason>"
};

/// The `gamedata` folders to look in, first the one that wins: the folder beside the program
/// (`program_folder`/gamedata, left out when `program_folder` is empty), then the user's
/// ($XDG_DATA_HOME, or ~/.local/share, then zq8-save-editor/gamedata).
std::vector<std::string> GameDataFolders(const std::string& program_folder);

/// The embedded names and icons, each replaced by a fitting file of the first of `folders` that
/// holds one (see the README). Files that do not fit are listed in Skipped, and the same file of
/// the next folder is tried; folders that do not exist are passed over.
GameData LoadGameData(const std::vector<std::string>& folders);

/// As LoadGameData for the two name lists only: ItemIcons stays empty and no icon is read.
GameData LoadGameNames(const std::vector<std::string>& folders);

}  // namespace zq8
