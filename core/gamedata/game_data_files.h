// Reading one file of a `gamedata` folder without trusting it: its kind and size are checked
// before a byte is read, and a FIFO or device is never opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace zq8 {

constexpr std::size_t MAX_NAME_LIST_FILE_SIZE = 1 << 20;  // 1 MiB; the game's lists hold 14 KB
/// The largest texture (256 x 256 texels, one byte each) four times over, headers included.
constexpr std::size_t MAX_ICON_FILE_SIZE = 4 * 256 * 256;

/// The bytes of the regular file at `path` (a link is followed). Throws GameDataError, reading
/// nothing, for a folder, a link to nothing, anything else that is not a regular file, and a
/// file longer than `max_size` bytes. The bytes have room for `room` more (see ReadBoundedFile).
std::vector<uint8_t> ReadGameDataFile(const std::filesystem::path& path, std::size_t max_size,
                                      std::size_t room = 0);

}  // namespace zq8
