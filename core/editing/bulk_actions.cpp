// The bulk actions change only the model; their values reach the file with the next save.
#include "core/editing/bulk_actions.h"

namespace zq8 {

void MaxFieldStats(SaveModel& model) {
  for (FieldPlot& plot : model.FieldPlots) {
    plot.SmallStatA = 255;
    plot.SmallStatB = 63;
    plot.GradedStats.fill(MAX_GRADED_STAT);
    // Each scaled stat at its full scale: the largest magnitude its bits hold, sign clear.
    plot.ScaledStatA = 8.0f;
    plot.ScaledStatB = 4.0f;
    plot.ScaledStatC = 2.0f;
    plot.ScaledStatD = 2.0f;
  }
}

void MaxPeopleFp(SaveModel& model) {
  for (PersonRecord& person : model.People) person.Fp = MAX_FP;
}

void MaxAnimalFp(SaveModel& model) {
  for (AnimalRecord& animal : model.Animals) animal.Fp = MAX_FP;
}

}  // namespace zq8
