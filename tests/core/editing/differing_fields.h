// The fields in which two models differ, found the slow and plain way: every field of the table
// read from both. The measure the editor's own comparison is checked against.
#pragma once

#include <cmath>
#include <vector>

#include "core/editing/field_access.h"
#include "core/editing/field_table.h"

namespace zq8::test {

/// The fields whose values differ between the two models, in the model's order. Reals differ in
/// sign as well (0.0 and -0.0); any two that are not a number are alike.
inline std::vector<FieldId> DifferingFields(const SaveModel& a, const SaveModel& b,
                                            bool system_save_loaded) {
  const auto alike = [](const FieldValue& x, const FieldValue& y) {
    const float* real_x = std::get_if<float>(&x);
    const float* real_y = std::get_if<float>(&y);
    if (real_x == nullptr || real_y == nullptr) return x == y;
    if (std::isnan(*real_x) || std::isnan(*real_y)) {
      return std::isnan(*real_x) == std::isnan(*real_y);
    }
    return *real_x == *real_y && std::signbit(*real_x) == std::signbit(*real_y);
  };
  std::vector<FieldId> differing;
  ForEachField([&](FieldId id) {
    if (!alike(GetField(a, id, system_save_loaded), GetField(b, id, system_save_loaded))) {
      differing.push_back(id);
    }
  });
  return differing;
}

}  // namespace zq8::test
