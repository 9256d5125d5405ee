// The backends built into this program, and the choice among them: NUMPLACE_BACKEND=gtk or
// headless when running, else the first in the list (gtk when built in). The headless one is
// never chosen by default where a real window is possible, so a GUI program without a display
// fails clearly instead of running invisibly.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "backends/backend.h"

#ifdef NUMPLACE_HAVE_GTK
extern const Backend gtk_backend;
#endif
extern const Backend headless_backend;

namespace {

const Backend *const built_in[] = {
#ifdef NUMPLACE_HAVE_GTK
    &gtk_backend,
#endif
    &headless_backend,
};

const Backend *current;

}  // namespace

const Backend *backend_find(const char *name) {
  if (!name || !*name) return built_in[0];
  for (const Backend *b : built_in)
    if (strcmp(b->name, name) == 0) return b;
  return nullptr;
}

const Backend *backend_start(const char *name) {
  const Backend *b = backend_find(name);
  if (!b) {
    fprintf(stderr, "win32 backends: unknown backend \"%s\" in NUMPLACE_BACKEND (built in:", name);
    for (const Backend *k : built_in) fprintf(stderr, " %s", k->name);
    fprintf(stderr, ")\n");
    exit(1);
  }
  if (b->init() != 0) exit(1);
  return b;
}

const Backend *backend_current(void) {
  if (!current) current = backend_start(getenv("NUMPLACE_BACKEND"));
  return current;
}

int backend_select(const char *name) {
  if (!name) return -1;
  if (!current) current = backend_start(name);
  return strcmp(current->name, name) == 0 ? 0 : -1;
}
