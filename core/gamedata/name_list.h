// The item and villager name lists: zero-terminated UTF-8 entries, or one name per text line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/gamedata/game_data.h"

namespace zq8 {

constexpr std::size_t ITEM_NAME_COUNT = 1108;  // ids 0..1082 shown, 1083..1107 kept unused
constexpr std::size_t PEOPLE_NAME_COUNT = 25;  // indexed like SaveModel::People

/// The entries of a name list resource: its last byte (the last entry's terminator) dropped and
/// the rest split at every zero byte, each piece kept byte for byte. Empty bytes give no entry.
NameList SplitNameList(std::span<const uint8_t> bytes);

/// The lines of a UTF-8 text, one name each: a leading byte order mark and the '\r' of "\r\n"
/// line ends are dropped, and a line end after the last line gives no extra entry.
NameList SplitNameLines(std::string_view text);

/// True when `text` is well-formed UTF-8: no overlong forms, surrogates or code points above
/// U+10FFFF.
bool IsValidUtf8(std::string_view text);

/// The entries of the built-in resource `resource_name`, in resource order. Throws GameDataError
/// when there is no such resource.
NameList LoadNameList(std::string_view resource_name);

}  // namespace zq8
