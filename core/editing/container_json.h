// Item sets: one container's slots as JSON text in the form `zq8-save dump` prints them, read back
// into a container all or nothing, and the files that hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/save/save_model.h"

namespace zq8 {

/// The largest item set file read: a whole dump with names takes about 3 MB.
constexpr std::size_t MAX_ITEM_SET_FILE_SIZE = 16 << 20;

/// The slots of `container` as a save of the model keeps them, in the text `zq8-save dump` prints
/// for that container: {"Backpack": [...]}, one slot per line, ending with a line break.
std::string ContainerJson(const SaveModel& model, int container);

/// What an import did: the container the file named and how many slots it held, or why nothing
/// was imported.
struct ContainerImport {
  std::string refusal;  // "" when imported
  int file_container = -1;
  int slot_count = 0;
};

/// Reads an item set (as ContainerJson writes it; "ItemName" members are passed over) into the
/// first slots of `container`, whose other slots stay as they are. The file names one container
/// of the same kind (full or two-byte slots) and at most as many slots. Each slot must be one the
/// item editor could make and the save keeps as it is, or the one the target slot holds now. All
/// or nothing: a refusal names the slot and the rule ("Backpack slot 4: Amount 12 refused (1 to 9
/// for an item that stacks, 1 for any other item, 0 to 9 in an empty slot)") and changes nothing.
ContainerImport ImportContainerJson(SaveModel& model, int container, std::string_view text);

/// Writes `text` to `path` through a flushed temporary file renamed over it, keeping a backup of
/// the file it replaces (see StageBackup). Throws SaveFileError, leaving the file as it was.
void WriteItemSetFile(const std::string& path, const std::string& text);

/// The text of the item set file at `path`: a regular file of at most MAX_ITEM_SET_FILE_SIZE.
/// Throws SaveFileError.
std::string ReadItemSetFile(const std::string& path);

}  // namespace zq8
