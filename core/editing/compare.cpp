// Reading another save for a comparison, and copying its values field by field.
#include "core/editing/compare.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/editing/field_members.h"
#include "core/save/save_layout.h"

namespace zq8 {

namespace {

using field_members::RecordMember;

// One bit per byte in which the `size` bytes at `a` and `b` differ, byte 0 lowest; at most 64.
template <std::size_t size>
uint64_t DifferingBytes(const uint8_t* a, const uint8_t* b) {
  static_assert(size <= 64, "a record is compared in at most 64 bytes");
  uint64_t differing = 0;
#if defined(__SSE2__)
  for (std::size_t k = 0; k < size; k += 16) {
    const std::size_t n = std::min<std::size_t>(16, size - k);
    __m128i xa = _mm_setzero_si128();
    __m128i xb = _mm_setzero_si128();
    std::memcpy(&xa, a + k, n);
    std::memcpy(&xb, b + k, n);
    const auto equal = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(xa, xb)));
    differing |= uint64_t{~equal & 0xFFFF} << k;
  }
#else
  for (std::size_t k = 0; k < size; k += 8) {
    const std::size_t n = std::min<std::size_t>(8, size - k);
    uint64_t wa = 0;
    uint64_t wb = 0;
    std::memcpy(&wa, a + k, n);
    std::memcpy(&wb, b + k, n);
    uint64_t x = wa ^ wb;  // each differing byte gets its lowest bit set
    x |= x >> 4;
    x |= x >> 2;
    x |= x >> 1;
    x &= 0x0101010101010101;
    differing |= ((x * 0x0102040810204080) >> 56) << k;  // the lowest bits gathered
  }
#endif
  return differing;
}

// Two records are compared by their bytes: the bytes that differ, eight at a time, give an index
// into a table of the members lying in them. Reals and names differ as values only where their
// bytes do, and are then read as values.
template <typename Record>
struct RecordBytes {
  static constexpr std::size_t WORDS = (sizeof(Record) + 7) / 8;

  /// The members lying in the differing bytes of each eight.
  std::array<std::array<uint16_t, 256>, WORDS> members{};
  /// The reals and the names, and where each member starts.
  uint16_t reals = 0;
  uint16_t names = 0;
  std::array<uint8_t, FieldSet::MAX_MEMBERS> offsets{};

  explicit RecordBytes(std::span<const RecordMember<Record>> table, const Record& any) {
    const auto* base = reinterpret_cast<const uint8_t*>(&any);
    for (std::size_t m = 0; m < table.size(); ++m) {
      field_members::VisitMember<void>(any, table[m], [&](const auto& value) {
        using Value = std::remove_cvref_t<decltype(value)>;
        const auto offset =
            static_cast<std::size_t>(reinterpret_cast<const uint8_t*>(&value) - base);
        offsets[m] = static_cast<uint8_t>(offset);
        for (std::size_t byte = offset; byte < offset + sizeof(Value); ++byte) {
          for (std::size_t differing = 0; differing < 256; ++differing) {
            if ((differing >> (byte % 8) & 1) != 0) {
              members[byte / 8][differing] |= uint16_t{1} << m;
            }
          }
        }
        if constexpr (std::is_same_v<Value, float>) reals |= uint16_t{1} << m;
        if constexpr (std::is_same_v<Value, field_members::NameBytes>) names |= uint16_t{1} << m;
      });
    }
  }

  /// The members of `a` and `b` whose values differ.
  uint16_t Differing(const Record& a, const Record& b) const {
    const auto* pa = reinterpret_cast<const uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const uint8_t*>(&b);
    const uint64_t bytes = DifferingBytes<sizeof(Record)>(pa, pb);
    if (bytes == 0) return 0;
    uint16_t differing = 0;
    for (std::size_t w = 0; w < WORDS; ++w) differing |= members[w][bytes >> (w * 8) & 0xFF];
    for (uint16_t values = differing & reals; values != 0; values &= values - 1) {
      const int m = std::countr_zero(values);
      if (BothNotANumber(pa + offsets[m], pb + offsets[m])) differing &= ~(uint16_t{1} << m);
    }
    for (uint16_t values = differing & names; values != 0; values &= values - 1) {
      const int m = std::countr_zero(values);
      if (!NamesDiffer(pa + offsets[m], pb + offsets[m])) differing &= ~(uint16_t{1} << m);
    }
    return differing;
  }

  // Two reals that are not a number are alike.
  static bool BothNotANumber(const uint8_t* a, const uint8_t* b) {
    uint32_t x = 0;
    uint32_t y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    constexpr uint32_t INFINITY_BITS = 0x7F800000;  // above it, without the sign: not a number
    return (x & 0x7FFFFFFF) > INFINITY_BITS && (y & 0x7FFFFFFF) > INFINITY_BITS;
  }

  // A name is read up to its first zero.
  static bool NamesDiffer(const uint8_t* a, const uint8_t* b) {
    for (std::size_t i = 0; i < sizeof(field_members::NameBytes); ++i) {
      if (a[i] != b[i]) return true;
      if (a[i] == 0) return false;  // both end here
    }
    return false;
  }
};

// Adds the differing fields of the records of a group to `changed`.
template <typename Record>
void CompareRecords(std::span<const Record> ra, std::span<const Record> rb,
                    std::span<const RecordMember<Record>> table, FieldGroup group, int container,
                    FieldSet& changed) {
  static const RecordBytes<Record> layout(table, ra.front());
  if (std::memcmp(ra.data(), rb.data(), ra.size_bytes()) == 0) return;
  const std::size_t first = RecordOrdinal({group, static_cast<uint8_t>(container), 0, 0});
  for (std::size_t i = 0; i < ra.size(); ++i) {
    changed.InsertMembers(first + i, layout.Differing(ra[i], rb[i]));
  }
}

// Adds the differing fields among the character's values or the system save's to `changed`.
void CompareModelMembers(const SaveModel& a, const SaveModel& b, FieldGroup group,
                         bool system_save_loaded, FieldSet& changed) {
  for (int member = 0; member < MemberCount(group); ++member) {
    const FieldId id{group, 0, 0, static_cast<uint8_t>(member)};
    if (GetField(a, id, system_save_loaded) != GetField(b, id, system_save_loaded)) {
      changed.Insert(id);
    }
  }
}

}  // namespace

FieldSet ChangedFields(const SaveModel& a, const SaveModel& b, bool system_save_loaded) {
  namespace members = field_members;
  FieldSet changed;
  CompareModelMembers(a, b, FieldGroup::Character, system_save_loaded, changed);
  CompareRecords<SkillEntry>(a.Skills, b.Skills, members::SkillMembers(), FieldGroup::Skills, 0,
                             changed);
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ConstContainerSlots sa = LocateContainerSlots(a, container);
    const ConstContainerSlots sb = LocateContainerSlots(b, container);
    if (sa.IsCompact()) {
      CompareRecords(sa.compact, sb.compact, members::CompactSlotMembers(), FieldGroup::Container,
                     container, changed);
    } else {
      CompareRecords(sa.full, sb.full, members::ItemSlotMembers(), FieldGroup::Container, container,
                     changed);
    }
  }
  CompareRecords<AnimalRecord>(a.Animals, b.Animals, members::AnimalMembers(), FieldGroup::Animals,
                               0, changed);
  CompareRecords<PersonRecord>(a.People, b.People, members::PersonMembers(), FieldGroup::People, 0,
                               changed);
  CompareRecords<FieldPlot>(a.FieldPlots, b.FieldPlots, members::FieldPlotMembers(),
                            FieldGroup::FieldPlots, 0, changed);
  CompareModelMembers(a, b, FieldGroup::SystemSave, system_save_loaded, changed);
  return changed;
}

std::unique_ptr<SaveModel> UnpackOver(const SaveImages& images, const SaveModel& open) {
  auto model = std::make_unique<SaveModel>(open);
  SaveImages copy = images;  // the transfer takes mutable images; unpacking only reads them
  TransferSaveModel(copy, *model, Direction::Unpack);
  return model;
}

namespace {

// Copies in the model's order; a refusal ends the copy with nothing stored, or, with
// `passed_over`, is recorded there and the copy goes on without that value.
CopyOutcome CopyInOrder(SaveModel& target, const SaveModel& source,
                        const std::vector<FieldId>& fields, bool system_save_loaded,
                        std::vector<std::string>* passed_over) {
  std::vector<FieldId> ordered = fields;
  std::sort(ordered.begin(), ordered.end());  // an item before its amount and levels
  auto result = std::make_unique<SaveModel>(target);
  CopyOutcome outcome;
  for (const FieldId id : ordered) {
    const FieldValue value = GetField(source, id, system_save_loaded);
    EditOutcome edit;
    if (const auto* number = std::get_if<uint32_t>(&value)) {
      edit = SetField(*result, id, *number, system_save_loaded);
    } else if (const auto* real = std::get_if<float>(&value)) {
      edit = SetField(*result, id, *real, system_save_loaded);
    } else {
      edit = {EditOutcome::Kind::Refused, std::holds_alternative<std::string>(value)
                                              ? "an animal's name is not editable"
                                              : "no system save is loaded"};
    }
    if (edit.Refused()) {
      std::string refusal = FieldCaption(id) + ": " + edit.refusal;
      if (passed_over == nullptr) return {0, std::move(refusal)};
      passed_over->push_back(std::move(refusal));
      continue;
    }
    outcome.stored += edit.Stored();
  }
  SettleSpellLevels(*result);
  target = *result;
  return outcome;
}

}  // namespace

CopyOutcome CopyFields(SaveModel& target, const SaveModel& source,
                       const std::vector<FieldId>& fields, bool system_save_loaded) {
  return CopyInOrder(target, source, fields, system_save_loaded, nullptr);
}

int CopyAllowedFields(SaveModel& target, const SaveModel& source,
                      const std::vector<FieldId>& fields, bool system_save_loaded,
                      std::vector<std::string>& refusals) {
  return CopyInOrder(target, source, fields, system_save_loaded, &refusals).stored;
}

}  // namespace zq8
