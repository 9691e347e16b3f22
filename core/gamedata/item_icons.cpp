// The item icon list: built-in icons found at load and decoded when first asked for.
#include "core/gamedata/item_icons.h"

#include <string>
#include <unordered_map>

#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/game_data_types.h"
#include "core/gamedata/icon_decoder.h"

namespace zq8 {

ItemIconList ItemIconList::BuiltIn() {
  ItemIconList list;
  State& state = list.Own();
  // Identical icon files are built in once (see resources/CMakeLists.txt), so the same bytes
  // mean the same icon, decoded once for all the items that use it.
  std::unordered_map<const uint8_t*, uint32_t> source_at;
  state.source_of.reserve(ITEM_ID_COUNT);
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    const std::span<const uint8_t> bytes = EmbeddedResource("item" + std::to_string(id));
    const auto [found, added] =
        source_at.try_emplace(bytes.data(), static_cast<uint32_t>(state.sources.size()));
    if (added) state.sources.push_back(bytes);
    state.source_of.push_back(found->second);
  }
  state.decoded.resize(state.sources.size());
  state.icons.resize(ITEM_ID_COUNT);
  return list;
}

SharedIcon ItemIconList::operator[](std::size_t id) const {
  State& state = *m_state;
  SharedIcon& icon = state.icons[id];
  if (!icon) {
    SharedIcon& decoded = state.decoded[state.source_of[id]];
    if (!decoded) {
      decoded = std::make_shared<const IconBitmap>(
          SquareIcon(DecodeIcon(state.sources[state.source_of[id]], IconBackground)));
    }
    icon = decoded;
  }
  return icon;
}

void ItemIconList::push_back(SharedIcon icon) {
  State& state = Own();
  state.source_of.push_back(OWN_ICON);
  state.icons.push_back(std::move(icon));
}

void ItemIconList::Replace(std::size_t id, SharedIcon icon) {
  State& state = Own();
  state.source_of[id] = OWN_ICON;
  state.icons[id] = std::move(icon);
}

ItemIconList::State& ItemIconList::Own() {
  if (!m_state) {
    m_state = std::make_shared<State>();
  } else if (m_state.use_count() > 1) {
    m_state = std::make_shared<State>(*m_state);
  }
  return *m_state;
}

}  // namespace zq8
