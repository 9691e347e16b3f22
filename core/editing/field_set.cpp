// The records of the model numbered in the order in which the field table lists them.
#include "core/editing/field_set.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace zq8 {
namespace {

// A run of records of one group (and container) in the model's order.
struct Section {
  FieldGroup group = FieldGroup::Character;
  uint8_t container = 0;
  std::size_t first = 0;  // the ordinal of its first record
  std::size_t records = 0;
};

constexpr std::size_t SECTION_COUNT = 6 + CONTAINER_COUNT;

struct Sections {
  std::array<Section, SECTION_COUNT> sections{};
  std::size_t record_count = 0;
  // The section of each group; a container's is the first container's plus its number.
  std::array<std::size_t, 7> of_group{};
};

// The sections as the field table lists its fields: a new one wherever the group or the
// container changes.
const Sections& TheSections() {
  static const Sections table = [] {
    Sections t;
    std::size_t n = 0;
    ForEachField([&](FieldId id) {
      if (id.member != 0) return;
      if (n == 0 || t.sections[n - 1].group != id.group ||
          t.sections[n - 1].container != id.container) {
        if (MemberCount(id.group, id.container) > FieldSet::MAX_MEMBERS) {
          throw std::logic_error("a record has more members than a field set holds");
        }
        if (id.group != FieldGroup::Container || id.container == 0) {
          t.of_group[static_cast<std::size_t>(id.group)] = n;
        }
        t.sections.at(n++) = {id.group, id.container, t.record_count, 0};
      }
      ++t.sections[n - 1].records;
      ++t.record_count;
    });
    return t;
  }();
  return table;
}

}  // namespace

std::size_t RecordOrdinalCount() {
  return TheSections().record_count;
}

std::size_t RecordOrdinal(FieldId id) {
  const Sections& t = TheSections();
  const std::size_t section = t.of_group[static_cast<std::size_t>(id.group)] +
                              (id.group == FieldGroup::Container ? id.container : 0);
  return t.sections[section].first + id.index;
}

FieldId FieldSet::FirstFieldOf(std::size_t record) {
  const auto& sections = TheSections().sections;
  const Section& s = *std::prev(
      std::upper_bound(sections.begin(), sections.end(), record,
                       [](std::size_t n, const Section& section) { return n < section.first; }));
  return {s.group, s.container, static_cast<uint16_t>(record - s.first), 0};
}

FieldSet::FieldSet() : m_members(RecordOrdinalCount()) {}

void FieldSet::Insert(FieldId id) {
  InsertMembers(RecordOrdinal(id), static_cast<uint16_t>(1u << id.member));
}

bool FieldSet::Contains(FieldId id) const {
  return (m_members[RecordOrdinal(id)] >> id.member & 1) != 0;
}

// Built twice, the processor's bit count chosen at load where it has one: the default x86-64
// target lacks it, and std::popcount would call a library function for each word. The test
// holds it to a count of Contains over every field.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target_clones("popcnt", "default")]]
#endif
std::size_t
FieldSet::Size() const {
  // Four records at a time.
  std::size_t size = 0;
  std::size_t record = 0;
  for (; record + 4 <= m_members.size(); record += 4) {
    uint64_t four = 0;
    std::memcpy(&four, &m_members[record], sizeof four);
    size += static_cast<std::size_t>(std::popcount(four));
  }
  for (; record < m_members.size(); ++record) {
    size += static_cast<std::size_t>(std::popcount(m_members[record]));
  }
  return size;
}

bool FieldSet::Empty() const {
  return std::all_of(m_members.begin(), m_members.end(),
                     [](uint16_t members) { return members == 0; });
}

std::vector<FieldId> FieldSet::Ids() const {
  std::vector<FieldId> ids;
  ids.reserve(Size());
  ForEach([&](FieldId id) { ids.push_back(id); });
  return ids;
}

}  // namespace zq8
