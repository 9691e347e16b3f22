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

NameList LoadNameList(std::string_view resource_name) {
  return SplitNameList(EmbeddedResource(resource_name));
}

}  // namespace zq8
