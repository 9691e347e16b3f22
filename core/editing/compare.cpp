// Reading another save for a comparison, and copying its values field by field.
#include "core/editing/compare.h"

#include <algorithm>

#include "core/save/save_layout.h"

namespace zq8 {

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
