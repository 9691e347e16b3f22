// Case-blind name lookup over the item names 0..1082, with the shared-name and unknown-id rules.
#include "core/items/item_names.h"

#include <algorithm>

#include "core/items/item_catalogue.h"
#include "core/save/ascii_case.h"

namespace zq8 {

// Resolves names through a map from folded name to the lowest id bearing it, built once by the
// constructor. A second table gives that lowest id for each id, so RowOf can compare numbers
// instead of folding every listed name.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return EqualIgnoringAsciiCase(a, b);
}

ItemNameIndex::ItemNameIndex(const NameList& item_names) {
  const std::size_t count = std::min<std::size_t>(item_names.size(), ITEM_ID_COUNT);
  m_names.assign(item_names.begin(), item_names.begin() + count);
  m_first_of_name.resize(count);
  for (std::size_t id = 0; id < count; ++id) {
    // Ids come in ascending order and try_emplace leaves an existing entry alone, so the lowest id
    // wins and later ids of the same name receive it too.
    m_first_of_name[id] = m_id_of_folded.try_emplace(FoldedAscii(m_names[id]), id).first->second;
  }
}

std::string ItemNameIndex::NameOf(uint16_t item_id) const {
  if (item_id < m_names.size()) return m_names[item_id];
  return "Unknown item " + std::to_string(item_id);
}

std::optional<uint16_t> ItemNameIndex::FirstIdOf(std::string_view name) const {
  const auto it = m_id_of_folded.find(FoldedAscii(name));
  if (it == m_id_of_folded.end()) return std::nullopt;
  return it->second;
}

std::optional<uint16_t> ItemNameIndex::ResolvePick(std::string_view shown, uint16_t current) const {
  // The slot's own name is tried first: if ids 5 and 9 share a name, a slot holding 9 keeps 9
  // instead of turning into 5.
  if (SameNameIgnoringCase(shown, NameOf(current))) return current;
  return FirstIdOf(shown);
}

std::optional<int> ItemNameIndex::RowOf(std::span<const uint16_t> list_ids,
                                        std::string_view name) const {
  const std::optional<uint16_t> first = FirstIdOf(name);
  if (!first) return std::nullopt;
  for (std::size_t row = 0; row < list_ids.size(); ++row) {
    const uint16_t id = list_ids[row];
    if (id < m_first_of_name.size() && m_first_of_name[id] == *first) return static_cast<int>(row);
  }
  return std::nullopt;
}

}  // namespace zq8
