// Classifying the keys and indexes of an edits document against the field table.
#include "cli/edit_paths.h"

#include <algorithm>
#include <optional>

#include "cli/model_json.h"

namespace zq8 {
namespace {

// The index an index key names, written as paths write it: "0", or digits without a leading zero.
std::optional<std::size_t> IndexOfKey(std::string_view key) {
  // Nine digits give at most 999999999, which fits even a 32-bit std::size_t, so the loop below
  // cannot overflow. "0" and "12" pass, while "07" and any key of ten digits name no element.
  if (!IsIndexKey(key) || key.size() > 9 || (key.size() > 1 && key.front() == '0')) {
    return std::nullopt;
  }
  std::size_t index = 0;
  // For "305" the index grows 3, 30, 305.
  for (const char digit : key) index = index * 10 + static_cast<std::size_t>(digit - '0');
  return index;
}

// "ItemName" beside a slot's "ItemId", or "Name" in a villager record, as dump --names adds them.
bool IsShownName(const FieldPlace& record, std::string_view key) {
  if (record.kind != FieldPlace::Kind::Record) return false;
  return (key == ITEM_NAME_KEY && record.id.group == FieldGroup::Container) ||
         (key == PERSON_NAME_KEY && record.id.group == FieldGroup::People);
}

}  // namespace

bool IsIndexKey(std::string_view key) {
  return !key.empty() &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsNameKey(std::string_view key) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  return !key.empty() && letter(key.front()) && std::all_of(key.begin(), key.end(), [&](char c) {
    return letter(c) || (c >= '0' && c <= '9');
  });
}

PathKind ClassifyKey(const FieldPlace& parent, bool root, std::string_view key, FieldPlace& place) {
  if (root || !IsIndexKey(key)) {
    // IsNameKey wants a leading letter, so at the root a key such as "3" becomes Kind::None, as do
    // "" and "Skills[3]" at any level. StepByName is given nothing but well-formed names.
    place = IsNameKey(key) ? StepByName(parent, key) : FieldPlace{FieldPlace::Kind::None};
  } else {
    const std::optional<std::size_t> index = IndexOfKey(key);
    place = index ? StepByIndex(parent, *index) : FieldPlace{FieldPlace::Kind::None};
  }
  switch (place.kind) {
    case FieldPlace::Kind::Field:
      return PathKind::Value;
    case FieldPlace::Kind::None:
      // The field table has been asked first, so a shown name is considered just for a key the
      // table does not know. Either way the caller gets a place of Kind::None.
      return IsShownName(parent, key) ? PathKind::ShownName : PathKind::Unknown;
    default:
      return PathKind::Part;
  }
}

PathKind ClassifyIndex(const FieldPlace& parent, std::size_t index, FieldPlace& place) {
  place = StepByIndex(parent, index);
  if (place.kind == FieldPlace::Kind::Field) return PathKind::Value;
  return place.kind == FieldPlace::Kind::None ? PathKind::Unknown : PathKind::Part;
}

PathKind KeyCache::Classify(const FieldPlace& parent, bool root, std::string_view key,
                            FieldPlace& place) {
  // The cache key is group, container and member name, which is meaningful for records alone;
  // other parents go straight to ClassifyKey.
  if (root || parent.kind != FieldPlace::Kind::Record) {
    return ClassifyKey(parent, root, key, place);
  }
  const auto matches = [&](const KnownKey& known) {
    return known.group == parent.id.group && known.container == parent.id.container &&
           known.key == key;
  };
  // The hint can equal the size after the last known key, hence the bounds test before the access.
  // With A, B, C known, the A after a C misses the hint, is found by the search from the front,
  // and B and C then hit again.
  std::size_t found = m_hint < m_known.size() && matches(m_known[m_hint]) ? m_hint : m_known.size();
  if (found == m_known.size()) {
    found = static_cast<std::size_t>(std::find_if(m_known.begin(), m_known.end(), matches) -
                                     m_known.begin());
  }
  if (found == m_known.size()) {
    const PathKind kind = ClassifyKey(parent, root, key, place);
    // Unknown and shown names are stored too, so a repeated one costs no second lookup. The stored
    // place still carries the index of the record that was asked about first.
    m_known.push_back({parent.id.group, parent.id.container, key, kind, place});
  }
  m_hint = found + 1;
  const KnownKey& known = m_known[found];
  place = known.place;
  // Replaces that first record's index with the current one: a member first met in record 0 and
  // asked for again in record 7 comes back with index 7. A place of Kind::None names nothing and
  // is left alone.
  if (place.kind != FieldPlace::Kind::None) place.id.index = parent.id.index;
  return known.kind;
}

}  // namespace zq8
