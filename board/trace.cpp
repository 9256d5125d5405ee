// Trace texts to standard output, through its one buffered stream.
#include "trace.h"

#include <stdarg.h>
#include <stdio.h>

static int enabled = 1;

void trace(const char *format, ...) {
  if (!enabled) return;
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}

void set_trace_enabled(int value) { enabled = value != 0; }
int trace_enabled() { return enabled; }
