// The field layout of both save files: one routine moves every model value in both directions.
#pragma once

#include "core/save/save_files.h"
#include "core/save/save_model.h"

namespace zq8 {

/// Moves every field between the images and the model, in the direction given. The Extra Orders
/// flag moves only when the system save is loaded. Expects images of at least the minimum sizes.
void TransferSaveModel(SaveImages& images, SaveModel& model, Direction direction);

}  // namespace zq8
