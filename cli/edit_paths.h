// Where the keys and indexes of an edits document lead in the model's tree of paths, shared by
// both readers of the document.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/editing/field_table.h"

namespace zq8 {

/// What a key or index of an edits document names: a value, a part holding values, a name that
/// `dump --names` shows beside the values (passed over), or nothing the model has.
enum class PathKind { Value, Part, ShownName, Unknown };

/// Whether every character of `key` is a decimal digit.
bool IsIndexKey(std::string_view key);
/// Whether `key` is a letter followed by letters and digits, as the names in paths are.
bool IsNameKey(std::string_view key);

/// What the member `key` of an object at `parent` names (`root`: the document's object, which
/// takes index keys as names), and its place.
PathKind ClassifyKey(const FieldPlace& parent, bool root, std::string_view key, FieldPlace& place);
/// What element `index` of an array at `parent` names, and its place.
PathKind ClassifyIndex(const FieldPlace& parent, std::size_t index, FieldPlace& place);

/// ClassifyKey with the answers for the members of records remembered: the records of a group
/// (or of a container) share their member names, so each is looked up in the field table once.
/// The keys are kept as views, so the text they point into must outlive the cache.
class KeyCache {
 public:
  PathKind Classify(const FieldPlace& parent, bool root, std::string_view key, FieldPlace& place);

 private:
  struct KnownKey {
    FieldGroup group;
    uint8_t container;
    std::string_view key;
    PathKind kind;
    FieldPlace place;
  };

  std::vector<KnownKey> m_known;
  std::size_t m_hint = 0;  // records list their members in the same order: the next one is tried
};

}  // namespace zq8
