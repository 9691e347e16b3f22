// The search over every container, and the words a found slot is listed with.
#include "core/items/find_items.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

#include "core/items/item_rules.h"
#include "core/save/ascii_case.h"

namespace zq8 {

namespace {

// A byte outside well-formed UTF-8 becomes a code point no character has, one per byte.
constexpr char32_t STRAY_BYTE_BASE = 0x110000;

// The next character of `text` from `at`, and where the one after it starts; a stray byte is
// taken alone.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  }
  bool well_formed = length != 0 && at + length <= text.size();
  for (std::size_t i = 1; well_formed && i < length; ++i) {
    well_formed = (byte(at + i) & 0xC0) == 0x80;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  if (!well_formed || code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++at;
    return STRAY_BYTE_BASE + lead;
  }
  at += length;
  return code;
}

// The C library's case mappings of Unicode, from a UTF-8 locale named outright so that the
// user's own locale never changes what matches; ASCII alone where the system has none.
locale_t UnicodeCaseLocale() {
  static const locale_t locale = [] {
    locale_t found = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (found == nullptr)
      found = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
    return found;
  }();
  return locale;
}

// Upper then lower case: the simple case folding of Unicode for all but a few characters
// ("ς" and "σ" fold alike, as "ſ" and "s" do, which lower case alone keeps apart).
char32_t FoldCharacter(char32_t c, locale_t locale) {
  if (c < 0x80) return static_cast<char32_t>(FoldAscii(static_cast<char>(c)));
  if (c >= STRAY_BYTE_BASE || locale == nullptr) return c;
  const auto wide = static_cast<wint_t>(c);
  return static_cast<char32_t>(towlower_l(towupper_l(wide, locale), locale));
}

}  // namespace

std::u32string FoldedName(std::string_view text) {
  const locale_t locale = UnicodeCaseLocale();
  std::u32string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();)
    folded += FoldCharacter(NextCharacter(text, at), locale);
  return folded;
}

bool NameContains(std::string_view name, std::string_view text) {
  return FoldedNameContains(FoldedName(name), FoldedName(text));
}

std::vector<FoundSlot> FindSlots(const SaveModel& model,
                                 const std::function<bool(uint16_t item_id)>& matches) {
  std::vector<FoundSlot> found;
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ConstContainerSlots slots = LocateContainerSlots(model, container);
    for (int i = 0; i < static_cast<int>(slots.full.size()); ++i) {
      const ItemSlot& slot = slots.full[i];
      if (slot.ItemId != 0 && matches(slot.ItemId))
        found.push_back({{container, i}, slot.ItemId, slot.Amount});
    }
    for (int i = 0; i < static_cast<int>(slots.compact.size()); ++i) {
      const CompactSlot& slot = slots.compact[i];
      if (slot.ItemId != 0 && matches(slot.ItemId))
        found.push_back({{container, i}, slot.ItemId, 1});
    }
  }
  return found;
}

std::string FoundSlotText(const FoundSlot& found, std::string_view item_name) {
  std::string text = SlotCaption(found.place) + " \u2014 ";
  text += item_name;
  if (!IsCompactContainer(found.place.container) && IsStackable(found.ItemId))
    text += " \u00D7" + std::to_string(found.Amount);
  return text;
}

std::string SlotPath(const SlotAddress& place) {
  return std::string(CONTAINER_NAMES[place.container].path) + '[' + std::to_string(place.slot) +
         ']';
}

}  // namespace zq8
