// The item icon list: built-in icons found at load and decoded when first asked for.
#include "core/gamedata/item_icons.h"

#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/gamedata/embedded_resources.h"
#include "core/gamedata/game_data.h"
#include "core/gamedata/game_data_types.h"
#include "core/gamedata/icon_decoder.h"
#include "core/save/ascii_case.h"

namespace zq8 {

namespace {

/// The item id of the built-in icon file `name` ("item42", letter case ignored), if it names one.
std::optional<int> IconFileId(std::string_view name) {
  constexpr std::string_view PREFIX = "item";
  if (name.size() <= PREFIX.size() ||
      !EqualIgnoringAsciiCase(name.substr(0, PREFIX.size()), PREFIX))
    return std::nullopt;
  const std::string_view digits = name.substr(PREFIX.size());
  // As the id is written: no sign, no leading zero.
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size() || id < 0 || id >= ITEM_ID_COUNT)
    return std::nullopt;
  return id;
}

}  // namespace

ItemIconList ItemIconList::BuiltIn() {
  ItemIconList list;
  State& state = list.Own();
  // Identical icon files are built in once (see resources/CMakeLists.txt), so the same bytes
  // mean the same icon, decoded once for all the items that use it. One walk over the built-in
  // files finds them all; where two names differ only in case, the first counts.
  std::unordered_map<const uint8_t*, uint32_t> source_at;
  state.source_of.assign(ITEM_ID_COUNT, OWN_ICON);
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    const std::optional<int> id = IconFileId(file.name);
    if (!id || state.source_of[*id] != OWN_ICON) continue;
    const auto [found, added] =
        source_at.try_emplace(file.bytes.data(), static_cast<uint32_t>(state.sources.size()));
    if (added) state.sources.push_back(file.bytes);
    state.source_of[*id] = found->second;
  }
  for (int id = 0; id < ITEM_ID_COUNT; ++id) {
    if (state.source_of[id] == OWN_ICON)
      throw GameDataError("no built-in resource item" + std::to_string(id));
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
