// The solver's check for internal impossibilities.
#include "solver_internal.h"

#include <stdio.h>
#include <stdlib.h>

void solver_assert(int condition, const char *file, int line) {
  if (condition) return;
  fflush(stdout);  // keep the trace up to the failure
  fprintf(stderr, "assertion failed: %s, line %d\n", file, line);
  abort();
}
