// zq8-save find: where the items of a save lie.
#pragma once

#include <string>

#include "cli/model_json.h"

namespace zq8 {

/// Prints every slot of the save holding an item whose name contains `text`, letter case ignored
/// (every item for an empty text): a line each, "Storage slot 12 — Fish 2 ×5", or with `json` one
/// array of objects with the slot's path, caption, item and amount. Returns 0 when something was
/// found, 1 when nothing.
int FindCommand(const std::string& save, const std::string& text, bool json,
                const ShownNames& names);

}  // namespace zq8
