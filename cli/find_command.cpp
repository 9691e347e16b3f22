// Lists the found slots as lines or as JSON records.
#include "cli/find_command.h"

#include <iostream>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "core/items/find_items.h"

namespace zq8 {

int FindCommand(const std::string& save, const std::string& text, bool json,
                const ShownNames& names) {
  const auto document = LoadDocumentToRead(save);
  // Folded once here because the callback below needs it for each item it is asked about; both
  // sides must be folded for letter case not to matter.
  const std::u32string folded_text = FoldedName(text);
  const std::vector<FoundSlot> found = FindSlots(document->Model(), [&](uint16_t item_id) {
    return FoldedNameContains(FoldedName(names.ItemName(item_id)), folded_text);
  });
  std::string out;
  if (json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FoundSlot& slot : found) {
      list.push_back({{"Path", SlotPath(slot.place)},
                      {"Caption", SlotCaption(slot.place)},
                      {"ItemId", slot.ItemId},
                      {std::string(ITEM_NAME_KEY), names.ItemName(slot.ItemId)},
                      {"Amount", slot.Amount}});
    }
    // The list holds objects, so JsonBlock breaks it into one line per slot; an empty list prints
    // as "[]".
    out = JsonBlock(list) + '\n';
  } else {
    for (const FoundSlot& slot : found)
      out += FoundSlotText(slot, names.ItemName(slot.ItemId)) + '\n';
  }
  // The text is complete before any of it is printed, so an exception while building it leaves
  // standard output empty.
  std::cout << out;
  return found.empty() ? 1 : 0;
}

}  // namespace zq8
