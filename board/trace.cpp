// Trace texts to standard output, through its one buffered stream.
#include "trace.h"

#include <stdarg.h>
#include <stdio.h>

int trace_on = 1;

void trace_write(const char *format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}

void set_trace_enabled(int enabled) { trace_on = enabled != 0; }
int trace_enabled() { return trace_on; }
