// A set of fields held as one bit per member of each record, records in the model's order: small
// enough to hold every field of a save, and quick to fill record by record.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "core/editing/field_table.h"

namespace zq8 {

/// The number of records of the table in the model's order: the character's values, each skill,
/// each slot of each container, each animal, villager and field plot, and the system save.
std::size_t RecordOrdinalCount();
/// The place of the record holding `id` among them; `id` must be valid.
std::size_t RecordOrdinal(FieldId id);

class FieldSet {
 public:
  /// A record has at most this many members.
  static constexpr int MAX_MEMBERS = 16;

  FieldSet();

  void Insert(FieldId id);
  /// Inserts members of the record at `record` (a RecordOrdinal): bit m for its member m.
  void InsertMembers(std::size_t record, uint16_t members) { m_members[record] |= members; }
  bool Contains(FieldId id) const;

  std::size_t Size() const;
  bool Empty() const;

  /// The fields in the model's order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (std::size_t record = 0; record < m_members.size(); ++record) {
      if (m_members[record] == 0) continue;
      FieldId id = FirstFieldOf(record);
      for (unsigned members = m_members[record]; members != 0; members &= members - 1) {
        id.member = static_cast<uint8_t>(std::countr_zero(members));
        visit(id);
      }
    }
  }
  std::vector<FieldId> Ids() const;

  bool operator==(const FieldSet&) const = default;

 private:
  static FieldId FirstFieldOf(std::size_t record);

  std::vector<uint16_t> m_members;  // one per record
};

}  // namespace zq8
