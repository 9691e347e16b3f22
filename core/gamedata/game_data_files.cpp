// Checked reads of game data files: the kind and length first, then at most the allowed bytes.
#include "core/gamedata/game_data_files.h"

#include <cstring>
#include <string>

#include "core/gamedata/game_data.h"
#include "core/save/bounded_read.h"

namespace zq8 {
namespace {

// The reason a game data file was refused, worded to follow its path ("PATH: reason").
std::string Reason(const BoundedRead& read, std::size_t max_size) {
  const auto system = [&](const char* action) {
    return std::string(action) + ": " + std::strerror(read.error);
  };
  switch (read.refusal) {
    case ReadRefusal::None:
      break;
    case ReadRefusal::ExamineFailed:
      return system("cannot be examined");
    case ReadRefusal::LinkToNothing:
      return "is a link to nothing";
    case ReadRefusal::Folder:
      return "is a folder, not a file";
    case ReadRefusal::NotRegular:
      return "is not a regular file";
    case ReadRefusal::TooLong:
      return "is " + std::to_string(read.size) + " bytes long; at most " +
             std::to_string(max_size) + " bytes fit this file";
    case ReadRefusal::OpenFailed:
      return system("cannot be opened");
    case ReadRefusal::ReadFailed:
      return system("cannot be read");
    case ReadRefusal::Grew:
      return "grew beyond " + std::to_string(max_size) + " bytes while being read";
  }
  return {};
}

}  // namespace

std::vector<uint8_t> ReadGameDataFile(const std::filesystem::path& path, std::size_t max_size,
                                      std::size_t room) {
  BoundedRead read = ReadBoundedFile(path.string(), max_size, room);
  if (read.refusal != ReadRefusal::None) throw GameDataError(Reason(read, max_size));
  return std::move(read.bytes);
}

}  // namespace zq8
