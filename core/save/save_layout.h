// The field layout of both save files: one routine moves every model value in both directions.
#pragma once

#include <cstddef>

#include "core/save/packed_fields.h"
#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8 {

/// The main save's bytes that the layout reaches: everything before offset 132764 (0x2069C).
constexpr std::size_t LAYOUT_END = 132764;
/// The system save's bytes that the layout reaches: the Extra Orders flag in byte 9.
constexpr std::size_t SYSTEM_LAYOUT_END = 10;

/// Moves every field between the images and the model, in the direction given. The Extra Orders
/// flag moves only when the system save is loaded. Throws std::length_error, touching nothing,
/// when an image is too short for the layout (ReadSaveFiles never yields one).
void TransferSaveModel(SaveImages& images, SaveModel& model, Direction direction);

// The record operations of TransferSaveModel, for either direction, at the offsets given.

/// A full 28-byte slot at offset. A plain slot holds the levels of its first nine items; the level
/// bytes of further items are never read or written.
template <Direction D>
void TransferItemSlot(const PackedFields<D>& fields, std::size_t offset, ItemSlot& slot);
/// A compact 2-byte slot at offset.
template <Direction D>
void TransferCompactSlot(const PackedFields<D>& fields, std::size_t offset, CompactSlot& slot);
/// An animal: its name and FP record and its statistics block.
template <Direction D>
void TransferAnimal(const PackedFields<D>& fields, std::size_t name_record, std::size_t stats_block,
                    AnimalRecord& animal);
/// A villager: its FP record and its statistics block.
template <Direction D>
void TransferPerson(const PackedFields<D>& fields, std::size_t fp_record, std::size_t stats_block,
                    PersonRecord& person);
/// The slot as the save keeps it: what packing it and reading it back give. A plain slot keeps no
/// level beyond its amount and no quality or rarity, a filled slot's level 0 becomes 1, an empty
/// slot keeps no level; a crafted slot keeps only its first level.
ItemSlot KeptSlot(ItemSlot slot);
CompactSlot KeptSlot(CompactSlot slot);
/// How a field plot stores its values: the layout moves them so, and the field table takes their
/// ranges from here. A scaled stat lies in bits lo..hi of the record's first eight bytes, read as
/// a little-endian word, and spans 0 to `scale`, or -`scale` to `scale` when signed.
struct ScaledStatFormat {
  unsigned lo;
  unsigned hi;
  RealSign sign;
  float scale;

  constexpr float Lowest() const { return sign == RealSign::Signed ? -scale : 0.0f; }
};
constexpr ScaledStatFormat SCALED_STAT_A{4, 10, RealSign::Unsigned, 8};  // u16 +0, bits 4..10
constexpr ScaledStatFormat SCALED_STAT_B{11, 21, RealSign::Signed, 4};   // u16 +1, bits 3..13
constexpr ScaledStatFormat SCALED_STAT_C{22, 31, RealSign::Signed, 2};   // u16 +2, bits 6..15
constexpr ScaledStatFormat SCALED_STAT_D{32, 41, RealSign::Signed, 2};   // u16 +4, bits 0..9
/// The small stats: byte +6 whole, and bits 2..7 of byte +5.
constexpr unsigned SMALL_STAT_A_BITS = 8;
constexpr unsigned SMALL_STAT_B_BITS = 6;
/// A graded value is a whole part of four bits and a fraction of eight: 1.0 up to 17.0.
constexpr float SMALLEST_GRADED = 1.0f;
constexpr float LARGEST_GRADED = 17.0f;

/// A field plot's 16-byte record. Graded values outside 1.0 up to 17.0 are held at the nearest
/// stored form: NaN and below 1.0 store 1.0, 17.0 and above store the largest (17.0).
template <Direction D>
void TransferFieldPlot(const PackedFields<D>& fields, std::size_t offset, FieldPlot& plot);

}  // namespace zq8
