// The receiver of an edits document's values, which both readers of the document feed.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/editing/field_table.h"

namespace zq8 {

/// Takes the values of an edits document as they are read.
class EditSink {
 public:
  virtual ~EditSink() = default;
  /// One value and the field it names, in document order.
  virtual void Take(FieldId field, const nlohmann::ordered_json& value) = 0;
  /// Take for a non-negative whole number, the usual value, given without its JSON.
  virtual void TakeWhole(FieldId field, uint64_t value) { Take(field, value); }
  /// Take for any other number, given as written in the document ("-0", "5.0", "1e2"), so that
  /// it is read by the same rules as the text of `set`.
  virtual void TakeNumber(FieldId field, std::string_view text) = 0;
  /// The document is read again from its start: every value taken so far is to be forgotten.
  virtual void Restart() = 0;
};

}  // namespace zq8
