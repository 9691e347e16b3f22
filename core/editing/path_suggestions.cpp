// Suggestions work on the shapes of paths, their indexes left out ("Backpack[].Levels[]"): a
// hundred shapes stand for the tens of thousands of paths, and a typo is in a name, not a number.
#include "core/editing/path_suggestions.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "core/editing/field_table.h"

namespace zq8 {

namespace {

struct Shape {
  std::string names;                 // the path with the digits of its indexes left out
  std::vector<std::string> indexes;  // the digits left out, in order
};

Shape ShapeOf(std::string_view path) {
  Shape shape;
  bool in_index = false;
  for (const char c : path) {
    if (c == '[') {
      in_index = true;
      shape.indexes.emplace_back();
      shape.names += c;
    } else if (c == ']') {
      in_index = false;
      shape.names += c;
    } else if (in_index) {
      shape.indexes.back() += c;
    } else {
      shape.names += c;
    }
  }
  return shape;
}

// The shapes of every value and part path, in the model's order.
std::vector<std::string> AllShapes() {
  std::vector<std::string> shapes;
  std::set<std::string> seen;
  const auto add = [&](std::string names) {
    if (seen.insert(names).second) shapes.push_back(std::move(names));
  };
  ForEachField([&](FieldId id) {
    const std::string names = ShapeOf(FieldPath(id)).names;
    // The parts above the value: "Backpack", "Backpack[]", "Backpack[].Levels".
    for (std::size_t at = 0; at < names.size(); ++at) {
      if (names[at] == '[' || names[at] == '.') add(names.substr(0, at));
      if (names[at] == ']') add(names.substr(0, at + 1));
    }
    add(names);
  });
  return shapes;
}

// Edits (insert, delete, change, swap of neighbours) between two texts, letter case ignored.
std::size_t Distance(std::string_view a, std::string_view b) {
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  };
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The shape `names` with the typed indexes put back, "0" where the path typed fewer.
std::string WithIndexes(std::string_view names, const std::vector<std::string>& indexes) {
  std::string path;
  std::size_t next = 0;
  for (const char c : names) {
    path += c;
    if (c != '[') continue;
    path += next < indexes.size() && !indexes[next].empty() ? indexes[next] : "0";
    ++next;
  }
  return path;
}

}  // namespace

std::vector<std::string> NearestPaths(std::string_view path, std::size_t count) {
  const Shape typed = ShapeOf(path);
  const std::size_t most = std::max<std::size_t>(1, typed.names.size() / 3);
  std::size_t best = most + 1;
  std::vector<std::string> nearest;
  for (const std::string& names : AllShapes()) {
    const std::size_t distance = Distance(typed.names, names);
    if (distance > most || distance > best) continue;
    const std::string candidate = WithIndexes(names, typed.indexes);
    if (candidate == path || (!FindField(candidate) && !IsFieldPart(candidate))) continue;
    if (distance < best) {
      best = distance;
      nearest.clear();
    }
    if (nearest.size() < count) nearest.push_back(candidate);
  }
  return nearest;
}

std::vector<std::string> PathCompletions(std::string_view prefix) {
  std::vector<std::string> completions;
  std::set<std::string> seen;
  ForEachField([&](FieldId id) {
    const std::string path = FieldPath(id);
    if (!path.starts_with(prefix)) return;
    const std::size_t cut = path.find_first_of("[.", prefix.size());
    std::string completion = path.substr(0, cut == std::string::npos ? cut : cut + 1);
    if (seen.insert(completion).second) completions.push_back(std::move(completion));
  });
  return completions;
}

}  // namespace zq8
