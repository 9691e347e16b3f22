// The three bulk actions of the Character page: maximal field plots, villager FP and animal FP.
#pragma once

#include <cstdint>

#include "core/save/save_model.h"

namespace zq8 {

constexpr uint16_t MAX_FP = 65535;
/// The graded value "Max Field Stats" gives: the float nearest 16.9, stored as whole part 15 and
/// fraction byte 229.
constexpr float MAX_GRADED_STAT = 16.9f;

/// Sets every value of all 162 field plots to its largest: the small stats 255 and 63, the five
/// graded stats 16.9 and the scaled stats 8.0, 4.0, 2.0 and 2.0.
void MaxFieldStats(SaveModel& model);

/// Sets the FP of all 25 villagers to 65535.
void MaxPeopleFp(SaveModel& model);

/// Sets the FP of all 200 animal records to 65535, the records without a name included.
void MaxAnimalFp(SaveModel& model);

}  // namespace zq8
