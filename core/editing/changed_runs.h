// The stretches in which two byte ranges differ: for the undo steps and for the kept edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace zq8 {

/// Calls on_run(first, length) for each stretch in which `a` and `b` (both `size` bytes long)
/// differ, in order. Stretches fewer than `join_gap` equal bytes apart become one, which starts
/// and ends with a differing byte; none is longer than `max_run`.
template <typename OnRun>
void ForEachChangedRun(const uint8_t* a, const uint8_t* b, std::size_t size, std::size_t join_gap,
                       OnRun on_run,
                       std::size_t max_run = std::numeric_limits<std::size_t>::max()) {
  std::size_t at = 0;
  while (at < size) {
    if (a[at] == b[at]) {
      ++at;
      continue;
    }
    const std::size_t first = at;
    std::size_t last = at;  // the last differing byte
    while (at < size && at - last <= join_gap && at - first < max_run) {
      if (a[at] != b[at]) last = at;
      ++at;
    }
    on_run(first, last - first + 1);
    at = last + 1;
  }
}

}  // namespace zq8
