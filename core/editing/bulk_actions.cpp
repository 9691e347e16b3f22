// The bulk actions change only the model; their values reach the file with the next save.
#include "core/editing/bulk_actions.h"

#include "core/save/save_layout.h"

namespace zq8 {

void MaxFieldStats(SaveModel& model) {
  for (FieldPlot& plot : model.FieldPlots) {
    plot.SmallStatA = static_cast<uint8_t>((1u << SMALL_STAT_A_BITS) - 1);
    plot.SmallStatB = static_cast<uint8_t>((1u << SMALL_STAT_B_BITS) - 1);
    plot.GradedStats.fill(MAX_GRADED_STAT);
    // Each scaled stat at its full scale: the largest magnitude its bits hold, sign clear.
    plot.ScaledStatA = SCALED_STAT_A.scale;
    plot.ScaledStatB = SCALED_STAT_B.scale;
    plot.ScaledStatC = SCALED_STAT_C.scale;
    plot.ScaledStatD = SCALED_STAT_D.scale;
  }
}

void MaxPeopleFp(SaveModel& model) {
  for (PersonRecord& person : model.People) person.Fp = MAX_FP;
}

void MaxAnimalFp(SaveModel& model) {
  for (AnimalRecord& animal : model.Animals) animal.Fp = MAX_FP;
}

}  // namespace zq8
