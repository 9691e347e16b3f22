// Reading another save for a comparison, and copying its values field by field.
#include "core/editing/compare.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/save/save_layout.h"

namespace zq8 {

namespace {

// Adds the differing fields of record `index` of a group to `changed`.
void CompareMembers(const SaveModel& a, const SaveModel& b, FieldGroup group, int container,
                    int index, bool system_save_loaded, std::vector<FieldId>& changed) {
  for (int member = 0; member < MemberCount(group, container); ++member) {
    const FieldId id{group, static_cast<uint8_t>(container), static_cast<uint16_t>(index),
                     static_cast<uint8_t>(member)};
    if (GetField(a, id, system_save_loaded) != GetField(b, id, system_save_loaded)) {
      changed.push_back(id);
    }
  }
}

// The records of two models whose bytes differ have their fields compared; equal bytes hold
// equal values.
template <typename Record>
void CompareRecords(const SaveModel& a, const SaveModel& b, std::span<const Record> ra,
                    std::span<const Record> rb, FieldGroup group, int container,
                    bool system_save_loaded, std::vector<FieldId>& changed) {
  for (std::size_t i = 0; i < ra.size(); ++i) {
    if (std::memcmp(&ra[i], &rb[i], sizeof(Record)) != 0) {
      CompareMembers(a, b, group, container, static_cast<int>(i), system_save_loaded, changed);
    }
  }
}

}  // namespace

std::vector<FieldId> ChangedFields(const SaveModel& a, const SaveModel& b,
                                   bool system_save_loaded) {
  std::vector<FieldId> changed;
  CompareMembers(a, b, FieldGroup::Character, 0, 0, system_save_loaded, changed);
  CompareRecords<SkillEntry>(a, b, a.Skills, b.Skills, FieldGroup::Skills, 0, system_save_loaded,
                             changed);
  for (int container = 0; container < CONTAINER_COUNT; ++container) {
    const ConstContainerSlots sa = LocateContainerSlots(a, container);
    const ConstContainerSlots sb = LocateContainerSlots(b, container);
    if (sa.IsCompact()) {
      CompareRecords(a, b, sa.compact, sb.compact, FieldGroup::Container, container,
                     system_save_loaded, changed);
    } else {
      CompareRecords(a, b, sa.full, sb.full, FieldGroup::Container, container, system_save_loaded,
                     changed);
    }
  }
  CompareRecords<AnimalRecord>(a, b, a.Animals, b.Animals, FieldGroup::Animals, 0,
                               system_save_loaded, changed);
  CompareRecords<PersonRecord>(a, b, a.People, b.People, FieldGroup::People, 0, system_save_loaded,
                               changed);
  CompareRecords<FieldPlot>(a, b, a.FieldPlots, b.FieldPlots, FieldGroup::FieldPlots, 0,
                            system_save_loaded, changed);
  CompareMembers(a, b, FieldGroup::SystemSave, 0, 0, system_save_loaded, changed);
  return changed;
}

std::unique_ptr<SaveModel> UnpackOver(const SaveImages& images, const SaveModel& open) {
  auto model = std::make_unique<SaveModel>(open);
  SaveImages copy = images;  // the transfer takes mutable images; unpacking only reads them
  TransferSaveModel(copy, *model, Direction::Unpack);
  return model;
}

CopyOutcome CopyFields(SaveModel& target, const SaveModel& source,
                       const std::vector<FieldId>& fields, bool system_save_loaded) {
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
    if (edit.Refused()) return {0, FieldCaption(id) + ": " + edit.refusal};
    outcome.stored += edit.Stored();
  }
  SettleSpellLevels(*result);
  target = *result;
  return outcome;
}

}  // namespace zq8
