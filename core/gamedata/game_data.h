// The data the editor carries: item and villager names and the decoded item icons.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zq8 {

/// The icon background, RGB #D7E4F2 (the window's background colour).
constexpr uint32_t IconBackground = 0xFFD7E4F2;

/// A picture of opaque pixels, row by row, each 0xFFRRGGBB (the layout of QImage::Format_RGB32).
struct IconBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

/// An icon that never changes once decoded, shared by every item whose icon data is the same.
using SharedIcon = std::shared_ptr<const IconBitmap>;

/// A built-in resource that is missing or a game data file that does not fit its format;
/// what() gives the reason.
class GameDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using NameList = std::vector<std::string>;

struct GameData {
  NameList ItemNames;                 // 1,108 entries, indexed by item id
  NameList PeopleNames;               // 25 entries, indexed by villager number
  std::vector<SharedIcon> ItemIcons;  // 1,083 square icons, indexed by item id, never null
  std::vector<std::string> Skipped;   // override files not used, each with the reason
};

/// The embedded names and icons, each replaced by a fitting file of `override_folder` when that
/// folder exists (see the README); files that do not fit are listed in Skipped.
GameData LoadGameData(const std::string& override_folder);

}  // namespace zq8
