// Splitting name list resources and text files into their entries.
#include "core/gamedata/name_list.h"

#include "core/gamedata/embedded_resources.h"

namespace zq8 {
namespace {

// The pieces between the separators: always one more than there are separators.
NameList SplitAt(std::string_view text, char separator) {
  NameList pieces;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

NameList SplitNameList(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return {};
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
  return SplitAt(text, '\0');
}

NameList SplitNameLines(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  if (text.empty()) return {};
  NameList names = SplitAt(text, '\n');
  if (text.ends_with('\n')) names.pop_back();
  for (std::string& name : names) {
    if (name.ends_with('\r')) name.pop_back();
  }
  return names;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes, and the range of the first of them (which rules out
    // overlong forms, surrogates and code points beyond U+10FFFF).
    std::size_t follow = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      follow = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      follow = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      follow = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (text.size() - i <= follow) return false;
    for (std::size_t k = 1; k <= follow; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
    }
    i += follow + 1;
  }
  return true;
}

NameList LoadNameList(std::string_view resource_name) {
  return SplitNameList(EmbeddedResource(resource_name));
}

}  // namespace zq8
