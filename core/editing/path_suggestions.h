// Paths of the model for people who type them: the nearest ones to a path that names nothing, and
// the next step of a path being completed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zq8 {

/// The paths of values or parts nearest to `path`, which names neither, for "did you mean …?":
/// its names corrected by the fewest letters (letter case ignored; at most a third of its length)
/// and its indexes kept. At most `count`, in the model's order; none when nothing is near.
std::vector<std::string> NearestPaths(std::string_view path, std::size_t count = 3);

/// The paths of values that start with `prefix`, each cut after the name or index that follows
/// the prefix ("Backpack[", "Backpack[0].", "Money"), once each, in the model's order.
std::vector<std::string> PathCompletions(std::string_view prefix);

}  // namespace zq8
