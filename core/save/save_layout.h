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
/// A field plot's 16-byte record. Graded values outside 1.0 up to 17.0 are held at the nearest
/// stored form: NaN and below 1.0 store 1.0, 17.0 and above store the largest (17.0).
template <Direction D>
void TransferFieldPlot(const PackedFields<D>& fields, std::size_t offset, FieldPlot& plot);

}  // namespace zq8
