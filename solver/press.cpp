// One press of the step button: the tasks that turn out not to apply are passed over, so that
// every press shows a step that did something (or says solved or stuck).
#include "solver.h"

int solver_press() {
  int result;
  do {
    result = solver_step();
  } while (result == STEP_SKIPPED);
  return result;
}
