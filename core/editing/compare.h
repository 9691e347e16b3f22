// Comparing the open save with another one, and taking chosen values of the other into it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/editing/field_access.h"
#include "core/editing/field_set.h"
#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8 {

/// The other save of a comparison: the model its images give, unpacked over a copy of `open`, so
/// that a value it does not hold (the Extra Orders flag without its system save) reads as the
/// open save's. Throws std::length_error for images too short for the layout.
std::unique_ptr<SaveModel> UnpackOver(const SaveImages& images, const SaveModel& open);

/// The fields whose values differ between the two models, found by reading as values only the
/// members whose bytes differ. Reals differ in sign as well (0.0 and -0.0); any two that are not
/// a number are alike; a name is read up to its first zero.
FieldSet ChangedFields(const SaveModel& a, const SaveModel& b, bool system_save_loaded);

/// What copying values did: how many were stored, or the refusal of the first that could not be
/// ("Amount of Backpack slot 4: refused, out of range (1 to 9)"); then nothing was stored.
struct CopyOutcome {
  int stored = 0;
  std::string refusal;

  bool Refused() const { return !refusal.empty(); }
};

/// Takes the values of `fields` from `source` into `target` by the rules of SetField, in the
/// model's order, all or none; a spell put into an empty slot gets level 1 as in the editor. An
/// animal's name and the Extra Orders flag without a system save are refused.
CopyOutcome CopyFields(SaveModel& target, const SaveModel& source,
                       const std::vector<FieldId>& fields, bool system_save_loaded);

/// Takes the values of `fields` that the rules allow, as CopyFields does, and passes over the
/// others, adding the refusal of each to `refusals`. Returns how many values were stored.
int CopyAllowedFields(SaveModel& target, const SaveModel& source,
                      const std::vector<FieldId>& fields, bool system_save_loaded,
                      std::vector<std::string>& refusals);

}  // namespace zq8
