// Writes JSON with reals printed at float precision and a record per line.
#include "cli/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zq8 {
namespace {

using Json = nlohmann::ordered_json;

// std::to_chars on a float gives the fewest digits that read back to the same float.
std::string RealText(double value) {
  std::array<char, 32> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<float>(value));
  return std::string(buffer.data(), result.ptr);
}

// A record or a list of plain values: written on one line.
bool IsFlat(const Json& value) {
  return std::all_of(value.begin(), value.end(), [](const Json& child) {
    return child.is_primitive() ||
           (child.is_array() && std::all_of(child.begin(), child.end(),
                                            [](const Json& v) { return v.is_primitive(); }));
  });
}

void Write(const Json& value, bool one_line, const std::string& indent, std::string& out) {
  if (value.is_number_float()) {
    out += RealText(value.get<double>());
    return;
  }
  if (value.is_primitive()) {
    out += value.dump();
    return;
  }
  const bool object = value.is_object();
  const bool flat = one_line || IsFlat(value);
  const std::string inner = indent + "  ";
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += first ? "" : ",";
    out += flat ? (first ? "" : " ") : "\n" + inner;
    if (object) {
      out += Json(it.key()).dump() + ": ";
    }
    Write(it.value(), flat, inner, out);
    first = false;
  }
  if (!flat && !first) {
    out += "\n" + indent;
  }
  out += object ? '}' : ']';
}

}  // namespace

std::string JsonLine(const Json& value) {
  std::string out;
  Write(value, true, "", out);
  return out;
}

std::string JsonBlock(const Json& value) {
  std::string out;
  Write(value, false, "", out);
  return out;
}

}  // namespace zq8
